/*
 * Drives the fight from the engine's frame steps. The update step sets the fight clock first, then
 * runs the call queues, the HUD texts and the script hook, and last the late queue and the trigger
 * flag reset. The late step runs its script hook, then the camera and the heads. The hooks are
 * empty until AwakeUpdate binds them, and each is tested before its call.
 */
#include "mapfight/FightProgram.h"

#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "mapfight/FightCallUtil.h"
#include "mapfight/FightDelayCall.h"
#include "mapfight/FtTime.h"
#include "mapfight/agents/ETBoundAgent.h"
#include "mapfight/hud/EntityHead.h"
#include "mapfight/hud/Ft_HUDText.h"
#include "render/FDeltaFPS.h"
#include "render/camera/MMOCamera.h"
#include "scene/triggers/Triggers.h"
#include "script/LuaEnvironment.h"

using Engine::Time;

namespace RUdar::Fight {

namespace {

// The clock is static and would otherwise keep its last values after the game stage has shut down.
const Engine::ShutdownTask s_Reset(Engine::ShutdownStage::Game, [] {
    Util::FtTime::time = 0;
    Util::FtTime::deltaTime = 0;
    Util::FtTime::frameCount = 0;
});

} // namespace

void FightProgram::AwakeUpdate() {
    const Ref<Engine::LuaRuntime> runtime = LuaEnvironment::LuaEnv();
    if (!runtime) Engine::Fail("FightProgram.AwakeUpdate: the script host has no runtime");
    const auto globals = runtime->globals();
    luaUpdate = globals->Get<LuaUpFun>("Fight_Update");
    luaFixedUpdate = globals->Get<LuaFixUpFun>("Fight_FixedUpdate");
    luaLateUpdate = globals->Get<LuaLateUpFun>("Fight_LateUpdate");
}

void FightProgram::AwakeMMCamera(const Ref<MMOCamera>& camere) {
    // The rig's own update is switched off so that it does not run twice a frame. Null leaves the
    // late step without a camera.
    if (camere) camere->internalCallUpdate = false;
    m_camera = camere;
}

void FightProgram::OnUpdate() {
    if (LockTick) return;
    // A slowed engine slows the fight; a sped-up one does not speed it.
    const bool fast = Time::timeScale() > 1;
    // At time scale 2 and a real step of 0.02 s the fight gets 0.02, not 0.04; at scale 0.5 it
    // gets 0.01. The script hook below is handed the engine's own two steps instead.
    const float time = fast ? Time::unscaledTime() : Time::time();
    const float dt = fast ? Time::unscaledDeltaTime() : Time::deltaTime();
    Util::FtTime::time = time;
    Util::FtTime::deltaTime = dt;
    Util::FtTime::frameCount = Time::frameCount();

    Util::FightFrameUtil::instance()->Update(dt, time);
    Util::FightDelayCall::Update(time);
    if (const Ref<Ft_HUDTextManager> texts = Ft_HUDTextManager::instance()) texts->UpdateEx(dt, time);
    if (luaUpdate) luaUpdate(Time::deltaTime(), Time::unscaledDeltaTime());
    Util::FightLateFrame::instance()->Update(dt, time);
    ResetTriggerFlag();
}

void FightProgram::ResetTriggerFlag() {
    const Ref<FDeltaFPS> watchdog = FDeltaFPS::Instance();
    frame = watchdog->Fps;
    // 64 bits keep the doubling from overflowing. A count of 3 clears the flag on frames divisible
    // by 3, or by 6 while the rate is at or below LowFrame.
    int64_t period = std::max(bundframeCount, 1);
    if (watchdog->Fps <= float(watchdog->LowFrame)) period *= 2;
    if (Time::frameCount() % period == 0) Scene::ETBoundAgent::istriggered = false;
}

void FightProgram::OnLateUpdate() {
    if (LockTick) return;
    if (luaLateUpdate) luaLateUpdate();
    if (m_camera) m_camera->UpdateFunc(Time::deltaTime(), Time::time());
    Scene::EntityHeadManager::instance()->UpdateEx(Time::deltaTime(), Time::time());
}

void FightProgram::OnFixedUpdate() {
    if (luaFixedUpdate) luaFixedUpdate(Time::fixedDeltaTime());
}

void FightProgram::OnDestroy() {
    luaUpdate = nullptr;
    luaFixedUpdate = nullptr;
    luaLateUpdate = nullptr;
    // These two are static and would outlive the driver, so they are emptied here.
    CameraRotateFarTrigger::GameCamera = nullptr;
    CameraRotateFarTrigger::SetGameCameraRotate.Clear();
}

} // namespace RUdar::Fight
