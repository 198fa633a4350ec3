/*
 * Reapplies the chosen frame rate periodically, so a value set elsewhere doesn't last.
 */
#include "render/quality/FDeltaFPS2.h"

#include "engine/scene/Time.h"

using Engine::Time;

void FDeltaFPS2::OnUpdate() {
    constexpr int kCheckInterval = 10;
    if (Switch && Time::frameCount() % kCheckInterval == 0) Time::set_targetFrameRate(Fps);
}
