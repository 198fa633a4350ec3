#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

class MMOCamera;

namespace RUdar::Fight {

/// The map fight's frame: each frame it sets the fight clock, pumps the fight call queues and calls the scripts'
/// "Fight_Update"; late in the frame "Fight_LateUpdate" and the camera rig; at each fixed step "Fight_FixedUpdate".
/// A failure in a step ends that step for the frame; the next frame runs normally.
class FightProgram : public Engine::Behaviour {
public:
    using LuaUpFun = Engine::Callback<void(float deltaTime, float unscaledDeltaTime)>;
    using LuaFixUpFun = Engine::Callback<void(float fixedDeltaTime)>;
    using LuaLateUpFun = Engine::Callback<void()>;

    /// While set, the per-frame and late steps do nothing at all; the fixed step goes on.
    bool LockTick = false;
    /// The fight debug log appends to its file only while set.
    bool writeOutBroascat = false;
    /// Switches that the scripts read.
    bool log = false;
    bool buffLog = false;
    bool slog = false;
    bool closeEffect = false;
    bool closeAutoFight = false;
    bool closeRecommend = false;
    bool roleHurtArea = false;
    bool bossHurtArea = false;
    bool showPathCorner = false;
    bool showEffectLine = false;
    /// The period, in frames, of the reset of the shared on-screen trigger flag; doubled while the frame rate is low.
    /// Below 1 it counts as 1.
    int bundframeCount = 1;
    /// The frame rate last read from the watchdog.
    float frame = 0;

    /// Binds the script globals "Fight_Update", "Fight_FixedUpdate" and "Fight_LateUpdate" anew; an absent one is
    /// skipped every frame.
    void AwakeUpdate();
    /// The driver's late step moves this rig from now on, in place of the rig's own.
    void AwakeMMCamera(const Ref<MMOCamera>& camere);

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

    void ResetTriggerFlag();

    LuaUpFun luaUpdate;
    LuaFixUpFun luaFixedUpdate;
    LuaLateUpFun luaLateUpdate;
    Ref<MMOCamera> m_camera;
};

} // namespace RUdar::Fight
