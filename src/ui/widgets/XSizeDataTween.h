#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

namespace XGUI {

/// Grows its rect transform from one size to another when it is enabled, without any script.
class XSizeDataTween : public Engine::Behaviour {
public:
    STORED Engine::Vector2 startValue = {0, 416};
    STORED Engine::Vector2 endValue = {740, 416};
    STORED float duration = 1;
    STORED bool playAutomatically = true;
    STORED Engine::Ease m_ease = Engine::Ease::InOutBack;

    /// From `startValue`. Nothing on an object without a rectangle.
    void Play();
    /// At `startValue`, without the change.
    void ResetEx();
    /// At `endValue`, without the change; the position stays.
    void Stop();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Ref<Engine::Transform> m_rectTransform;
};

} // namespace XGUI
