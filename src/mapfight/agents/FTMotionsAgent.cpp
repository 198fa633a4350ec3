/*
 * Builds hit motions on demand, caches them by type number and steps those that are enabled.
 * GetScript only creates or finds a motion; it runs once its own start method sets mEnable, which
 * Update looks for in every frame.
 */
#include "mapfight/agents/FTMotionsAgent.h"

#include <vector>

namespace RUdar::Scene {

Ref<Fight::BaseMotion> FTMotionsAgent::GetScript(int assetType) {
    if (const auto found = scripts.find(assetType); found != scripts.end()) return found->second;
    Ref<Fight::BaseMotion> motion;
    switch (assetType) {
    case 1: motion = New<Fight::BeatBackMotion>(mtransform); break;
    case 2: motion = New<Fight::BeatFlyMotion>(mtransform); break;
    case 3: motion = New<Fight::BuryDecayMotion>(mtransform); break;
    case 4: motion = New<Fight::HitFlyMotion>(mtransform); break;
    case 5: motion = New<Fight::RotateFloat>(mtransform); break;
    case 6: motion = New<Fight::DropMotion>(mtransform); break;
    default: return nullptr;
    }
    scripts[assetType] = motion;
    return motion;
}

void FTMotionsAgent::Update(float time, float deltaTime) {
    // A finish callback may ask for another motion. The list is taken while it runs, so an update within it makes its
    // own.
    std::vector<Ref<Fight::BaseMotion>> running = std::move(m_Running);
    for (const auto& [type, motion] : scripts)
        if (motion->mEnable) running.push_back(motion);
    // mEnable is read again because the callback of an earlier motion may have stopped this one.
    for (const Ref<Fight::BaseMotion>& motion : running)
        if (motion->mEnable) motion->Update(deltaTime, time);
    // Clearing drops the references but keeps the capacity for the next update.
    running.clear();
    m_Running = std::move(running);
}

void FTMotionsAgent::Reset() {
    for (const auto& [type, motion] : scripts) motion->Stop();
}

void FTMotionsAgent::Clean() {
    // The map is emptied first, so GetScript can't hand out a motion that has lost its transform.
    const std::map<int, Ref<Fight::BaseMotion>> held = std::exchange(scripts, {});
    for (const auto& [type, motion] : held) motion->Clean();
}

} // namespace RUdar::Scene
