#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/widgets/CustomEase.h"

namespace XGUI {

/// Pops its rect transform's local scale from `startValue` to `endValue`, after an optional delay, without any script.
/// A disabled pop jumps to `endValue`.
class XScaleTween : public Engine::Behaviour {
public:
    STORED Engine::Vector3 startValue = {0.8f, 0.8f, 0.8f};
    STORED Engine::Vector3 endValue = {1, 1, 1};
    STORED float duration = 1;
    STORED float delay = 0;
    STORED bool playAutomatically = false;
    STORED bool useCustomCurve = false;
    STORED Engine::Curve animationCurve = DefaultEaseCurve();
    STORED Engine::Ease m_ease = Engine::Ease::InOutBack;
    /// 0 and 1 play once; a negative count loops for ever.
    STORED int loops = 0;
    STORED Engine::LoopType loopType = Engine::LoopType::Restart;

    /// From `startValue`, after `delay`. Nothing on an object without a rectangle.
    void Play();
    /// The pop itself, from `startValue`.
    void DoPlay();
    /// Cancels a waiting start and goes back to `startValue`.
    void ResetEx();
    void Stop();
    /// The pivot becomes (width / fx, height / fy) of the present size.
    void SetPivot(float fx, float fy);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<Engine::Transform> m_rectTransform;
};

} // namespace XGUI
