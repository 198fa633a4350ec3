#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace XGUI {

/// Pops its own object in and out, grow, settle and shrink away, and then calls back after a pause of real time.
class XPointMagic : public Engine::Behaviour {
public:
    float bigduration = 0.2f;
    float norduration = 0.1f;
    float minayduration = 0.15f;
    float delayduration = 0.6f;
    /// Real time, which the game's time scale does not slow.
    float callduration = 0.15f;
    Engine::Vector3 maxVector3 = {1.3f, 1.3f, 1.3f};
    Engine::Vector3 norVector3 = {1, 1, 1};
    Engine::Vector3 minVector3;

    /// `action` runs at the end, once the object has shrunk away and been deactivated.
    void PlayMagicAnim(Engine::Callback<void()> action = nullptr);

protected:
    void OnDestroy() override;

private:
    void Settle(Engine::Callback<void()> action);
    void ShrinkAway(Engine::Callback<void()> action);

    Ref<Engine::Tween> callTween;
};

} // namespace XGUI
