#include "engine/physics/TriggerTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Layers.h"

#include <optional>

namespace Engine {
namespace {

EngineStatic<TriggerTracker> s_Tracker;

const FrameTask s_Step(Phase::Triggers, [] {
    if (TriggerTracker* tracker = s_Tracker.IfMade()) tracker->Step();
    CollisionWorld::Current().Rebalance();
});

bool Overlaps(const CollisionShape& a, const CollisionShape& b) {
    if (a.solid()) return b.Overlap(*a.solid()).has_value();
    return b.solid() && a.Overlap(*b.solid());
}

void Tell(const Ref<Collider>& collider, const Ref<Collider>& other, bool entered) {
    if (!collider || !other) return;
    const char* hook = entered ? "OnTriggerEnter" : "OnTriggerExit";
    for (const Ref<TriggerListener>& listener : collider->GetComponents<TriggerListener>()) {
        if (!listener || !other) continue;
        Guarded(listener.As<Component>().get(), hook,
                [&] { entered ? listener->OnTriggerEnter(other) : listener->OnTriggerExit(other); });
    }
    if (!other) return;
    Guarded(collider.get(), hook, [&] { (entered ? collider->onTriggerEnter : collider->onTriggerExit)(other); });
}

} // namespace

TriggerTracker& TriggerTracker::Current() {
    return *s_Tracker;
}

void TriggerTracker::Step() {
    std::swap(m_Pairs, m_LastPairs);
    FindPairs();
    for (const Pair& pair : m_LastPairs) {
        if (!std::binary_search(m_Pairs.begin(), m_Pairs.end(), pair)) Report(pair, false);
    }
    for (const Pair& pair : m_Pairs) {
        if (!std::binary_search(m_LastPairs.begin(), m_LastPairs.end(), pair)) Report(pair, true);
    }
    m_LastPairs.clear();
}

bool TriggerTracker::IsIntact(const Pair& pair) {
    return pair.first->m_InWorld && pair.second->m_InWorld &&
           pair.stays == std::pair(pair.first->m_Stay, pair.second->m_Stay);
}

void TriggerTracker::Report(const Pair& pair, bool entered) {
    // Both sides hear of a crossing, even when the first answers it by switching its collider off.
    if (!IsIntact(pair)) return;
    Tell(pair.first, pair.second, entered);
    Tell(pair.second, pair.first, entered);
}

void TriggerTracker::FindPairs() {
    m_Pairs.clear();
    if (controllers.empty() && bodies.empty()) return;
    CollisionWorld& world = CollisionWorld::Current();
    world.ApplyChanges();
    // Every pair has a trigger in it, so without one no mover need be looked at.
    if (!world.hasTriggers()) return;
    // Finding pairs runs no script; reporting them comes after.
    controllers.ForEachUnheld([&](Collider& controller) { AddPairsOf(controller); });
    bodies.ForEach([&](RigidBody& body) {
        body.GetComponentsInChildren(false, m_BodyColliders);
        for (const Ref<Collider>& collider : m_BodyColliders) AddPairsOf(*collider);
        m_BodyColliders.clear();
    });
    std::sort(m_Pairs.begin(), m_Pairs.end());
    m_Pairs.erase(std::unique(m_Pairs.begin(), m_Pairs.end()), m_Pairs.end());
}

void TriggerTracker::AddPairsOf(Collider& mover) {
    if (!mover.m_InWorld || !mover.shape()) return;
    CollisionWorld& world = CollisionWorld::Current();
    // A mover that is no trigger meets only triggers, which have a tree of their own. The layers come last: most movers
    // are near no trigger, and then no scene object is read for them.
    const Bounds bounds = mover.bounds();
    std::optional<int> meets;
    for (Collider* other : mover.isTrigger ? world.Near(bounds) : world.TriggersNear(bounds)) {
        if (!meets) meets = world.MeetsOf(mover.layer());
        if (!Layers::Contains(*meets, other->layer()) || other->sceneObject() == mover.sceneObject()) continue;
        if (!Overlaps(*mover.shape(), *other->shape())) continue;
        if (const Ref<RigidBody> body = mover.attachedRigidBody(); body && body == other->attachedRigidBody()) continue;
        const auto [first, second] =
            mover.instanceId() < other->instanceId() ? std::pair(&mover, other) : std::pair(other, &mover);
        m_Pairs.push_back(
            {{first->instanceId(), second->instanceId()}, first, second, {first->m_Stay, second->m_Stay}});
    }
}

} // namespace Engine
