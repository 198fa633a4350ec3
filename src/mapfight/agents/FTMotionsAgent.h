#pragma once

#include "engine/scene/Transform.h"
#include "mapfight/agents/HitMotions.h"

#include <map>

namespace RUdar::Scene {

/// A fighter's hit motions, at most one of each type, made on first request: 1 knock-back, 2 knock-up, 3 sink, 4
/// throw, 5 spin, 6 drop.
class FTMotionsAgent : public Engine::Counted {
public:
    explicit FTMotionsAgent(const Ref<Engine::Transform>& trans) : mtransform(trans) {}

    /// None for another type.
    Ref<Fight::BaseMotion> GetScript(int assetType);
    /// Steps the running motions, in the order of their types.
    void Update(float time, float deltaTime);
    /// Stops every motion; they stay for reuse.
    void Reset();
    void Clean();

private:
    Ref<Engine::Transform> mtransform;
    std::map<int, Ref<Fight::BaseMotion>> scripts;
    /// The motions that an update runs, kept so that a steady frame allocates nothing.
    std::vector<Ref<Fight::BaseMotion>> m_Running;
};

} // namespace RUdar::Scene
