#include "engine/physics/CollisionWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"

namespace Engine {
namespace {

EngineStatic<CollisionWorld> s_World;

} // namespace

CollisionWorld& CollisionWorld::Current() {
    return *s_World;
}

void CollisionWorld::NoteChange(Collider& collider) {
    if (collider.m_ChangeIndex >= 0) return;
    collider.m_ChangeIndex = int(m_Changed.size());
    m_Changed.push_back(&collider);
}

void CollisionWorld::Remove(Collider& collider) {
    m_Tree.Remove(collider.m_Leaf);
    m_Triggers.Remove(collider.m_TriggerLeaf);
    if (collider.m_ChangeIndex < 0) return;
    m_Changed[collider.m_ChangeIndex] = m_Changed.back();
    m_Changed.back()->m_ChangeIndex = collider.m_ChangeIndex;
    m_Changed.pop_back();
    collider.m_ChangeIndex = -1;
}

std::span<Collider* const> CollisionWorld::Within(const Bounds& bounds, int layerMask) {
    Near(bounds);
    return FoundOn(layerMask);
}

std::span<Collider* const> CollisionWorld::Near(const Bounds& bounds) {
    ApplyChanges();
    m_Tree.FindWithin(bounds, m_Found);
    return m_Found;
}

std::span<Collider* const> CollisionWorld::TriggersNear(const Bounds& bounds) {
    ApplyChanges();
    m_Triggers.FindWithin(bounds, m_Found);
    return m_Found;
}

std::span<Collider* const> CollisionWorld::Along(const Bounds& start, const Vector3& direction, float length,
                                                 int layerMask) {
    ApplyChanges();
    m_Tree.FindAlong(start, direction, length, m_Found);
    return FoundOn(layerMask);
}

void CollisionWorld::ApplyChanges() {
    while (!m_Changed.empty()) {
        Collider& collider = *m_Changed.back();
        m_Changed.pop_back();
        collider.m_ChangeIndex = -1;
        if (!collider.HasShape()) {
            m_Tree.Remove(collider.m_Leaf);
            m_Triggers.Remove(collider.m_TriggerLeaf);
            continue;
        }
        const Bounds bounds = collider.bounds();
        m_Tree.Set(collider.m_Leaf, collider, bounds);
        if (collider.isTrigger)
            m_Triggers.Set(collider.m_TriggerLeaf, collider, bounds);
        else
            m_Triggers.Remove(collider.m_TriggerLeaf);
    }
}

std::span<Collider* const> CollisionWorld::FoundOn(int layerMask) {
    std::erase_if(m_Found,
                  [=](const Collider* collider) { return !Layers::Contains(layerMask, collider->searchedLayer()); });
    return m_Found;
}

} // namespace Engine
