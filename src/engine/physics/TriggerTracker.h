#pragma once

#include "engine/scene/Registry.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class RigidBody;

/// Finds, at each fixed step, which movers overlap which triggers, and reports the changes. A mover is a character
/// controller or a collider on a rigid body; scenery that touches a trigger sets off nothing.
class HOST_ONLY TriggerTracker {
public:
    static TriggerTracker& Current();

    Registry<Collider> controllers;
    Registry<RigidBody> bodies;

    void Step();

private:
    /// The older collider first, so that a pair of two movers is found once and events have a repeatable order.
    struct Pair {
        std::pair<int, int> ids;
        Ref<Collider> first, second;
        /// Tells a pair from the same two colliders after one was switched off and on.
        std::pair<uint32_t, uint32_t> stays;

        bool operator<(const Pair& other) const { return std::tie(ids, stays) < std::tie(other.ids, other.stays); }
        bool operator==(const Pair& other) const { return ids == other.ids && stays == other.stays; }
    };

    static bool IsIntact(const Pair& pair);
    static void Report(const Pair& pair, bool entered);

    void FindPairs();
    void AddPairsOf(Collider& mover);

    /// Both sorted.
    std::vector<Pair> m_Pairs, m_LastPairs;
    std::vector<Ref<Collider>> m_BodyColliders;
};

} // namespace Engine
