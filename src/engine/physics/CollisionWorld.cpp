#include "engine/physics/CollisionWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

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
    UnfileFromLayer(collider);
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
    int onMask = 0;
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (Layers::Contains(layerMask, layer)) onMask += m_CountOnLayer[size_t(layer)];
    if (2 * onMask > m_Count) {
        m_Tree.FindAlong(start, direction, length, m_Found);
        return FoundOn(layerMask);
    }
    m_Found.clear();
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (Layers::Contains(layerMask, layer) && m_CountOnLayer[size_t(layer)] > 0)
            m_OnLayer[size_t(layer)]->FindAlong(start, direction, length, m_Found, true);
    }
    return m_Found;
}

void CollisionWorld::Rebalance() {
    m_Tree.Rebalance();
    m_Triggers.Rebalance();
    for (const std::unique_ptr<CollisionTree>& tree : m_OnLayer)
        if (tree) tree->Rebalance();
}

void CollisionWorld::ApplyChanges() {
    while (!m_Changed.empty()) {
        Collider& collider = *m_Changed.back();
        m_Changed.pop_back();
        collider.m_ChangeIndex = -1;
        if (!collider.HasShape()) {
            m_Tree.Remove(collider.m_Leaf);
            m_Triggers.Remove(collider.m_TriggerLeaf);
            UnfileFromLayer(collider);
            continue;
        }
        const Bounds bounds = collider.bounds();
        m_Tree.Set(collider.m_Leaf, collider, bounds);
        if (collider.isTrigger)
            m_Triggers.Set(collider.m_TriggerLeaf, collider, bounds);
        else
            m_Triggers.Remove(collider.m_TriggerLeaf);
        FileOnLayer(collider, bounds);
    }
    if (m_LayerChanges != SceneObject::layerChanges()) FollowLayerChanges();
}

void CollisionWorld::FileOnLayer(Collider& collider, const Bounds& bounds) {
    const int layer = collider.searchedLayer();
    if (collider.m_FiledLayer != layer) UnfileFromLayer(collider);
    std::unique_ptr<CollisionTree>& tree = m_OnLayer[size_t(layer)];
    if (!tree) tree = std::make_unique<CollisionTree>();
    if (!collider.m_LayerLeaf) {
        ++m_CountOnLayer[size_t(layer)];
        ++m_Count;
    }
    tree->Set(collider.m_LayerLeaf, collider, bounds);
    collider.m_FiledLayer = int8_t(layer);
}

void CollisionWorld::UnfileFromLayer(Collider& collider) {
    if (!collider.m_LayerLeaf) return;
    const auto layer = size_t(collider.m_FiledLayer);
    m_OnLayer[layer]->Remove(collider.m_LayerLeaf);
    --m_CountOnLayer[layer];
    --m_Count;
    collider.m_FiledLayer = -1;
}

void CollisionWorld::FollowLayerChanges() {
    m_LayerChanges = SceneObject::layerChanges();
    m_Tree.FindAll(m_Found);
    for (Collider* collider : m_Found)
        if (collider->searchedLayer() != collider->m_FiledLayer) FileOnLayer(*collider, collider->bounds());
    m_Found.clear();
}

std::span<Collider* const> CollisionWorld::FoundOn(int layerMask) {
    std::erase_if(m_Found,
                  [=](const Collider* collider) { return !Layers::Contains(layerMask, collider->searchedLayer()); });
    return m_Found;
}

} // namespace Engine
