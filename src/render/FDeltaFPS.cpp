/*
 * Averages the frames' rates over each interval, fed by a hook after the timer pass, and times how
 * long the result stays under the limit.
 */
#include "render/FDeltaFPS.h"

#include "core/CoreHooks.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace {

constexpr double kLowSeconds = 8;

GameStatic<Ref<FDeltaFPS>> s_Instance;

const bool s_Hooked = [] {
    CoreHooks::afterTimerPass = [](float deltaTime) { FDeltaFPS::Instance()->UpdateEx(deltaTime); };
    return true;
}();

} // namespace

Ref<FDeltaFPS> FDeltaFPS::Instance() {
    if (!*s_Instance) *s_Instance = New<FDeltaFPS>();
    return *s_Instance;
}

void FDeltaFPS::UpdateEx(float deltaTime) {
    if (!(deltaTime > 0)) return;
    Timeleft -= deltaTime;
    // Multiplying by the scale gives the real rate: at scale 2, a step of 0.04 took 0.02 real
    // seconds, and 2 / 0.04 = 50.
    Accum += Time::timeScale() / deltaTime;
    ++Frames;
    if (Timeleft <= 0) {
        Fps = std::floor(Accum / float(Frames));
        Reset();
    }

    if (Fps >= float(LowFrame)) return m_FrameLowTime.reset();
    const double now = Time::unscaledTime();
    if (!m_FrameLowTime) m_FrameLowTime = now;
    if (now - *m_FrameLowTime < kLowSeconds) return;
    m_FrameLowTime.reset();
    CallChangeEvent();
}

void FDeltaFPS::Reset() {
    Accum = 0;
    Frames = 0;
    Timeleft = UpdateInterval;
}
