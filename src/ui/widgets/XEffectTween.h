#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/widgets/CustomEase.h"

namespace XGUI {

/// Rocks its rect transform between two local rotations, or slides it between two anchored positions, without any
/// script. A disabled effect jumps to its end pose.
class XEffectTween : public Engine::Behaviour {
public:
    enum class EaseType { tweenEase = 1, animCurve = 2 };
    enum class EffectType { rock = 0, translate = 1 };

    STORED EffectType effectType = EffectType::rock;
    /// Euler angles for a rock; x and y of an anchored position for a slide.
    STORED Engine::Vector3 startVect;
    STORED Engine::Vector3 endVect;
    STORED float duration = 1;
    STORED float delay = 0;
    STORED bool playAutomatically = false;
    STORED EaseType easeType = EaseType::tweenEase;
    STORED Engine::Ease ease = Engine::Ease::OutQuad;
    STORED Engine::Curve animCurve = DefaultEaseCurve();
    /// 0 and 1 play once; a negative count loops for ever.
    STORED int loops = 0;
    STORED Engine::LoopType loopType = Engine::LoopType::Restart;

    /// After `delay`; `onCompleFun` runs when the effect completes. Nothing on an object without a rectangle.
    void Play(Engine::Callback<void()> onCompleFun = nullptr);
    /// Puts the start pose and starts the effect at once. None for an unknown type.
    Ref<Engine::Tween> GetEffect();
    Ref<Engine::Tween> RockEffect();
    Ref<Engine::Tween> TranslateEffect();
    void Stop();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine PlayLater(float wait, Engine::Callback<void()> onCompleFun);
    void PlayNow(const Engine::Callback<void()>& onCompleFun);
    Ref<Engine::Tween> Eased(const Ref<Engine::Tween>& tween) const;

    Ref<Engine::Transform> effectRect;
};

} // namespace XGUI
