/*
 * Answers which colliders a box or a sweep may concern. Once its changes are applied, a collider
 * with a shape has a leaf in the tree of all, one in the tree of its layer and, if it is a
 * trigger, one in the tree of triggers. A change only queues the collider; a search first calls
 * ApplyChanges, which brings the trees up to date, and then fills the one shared list m_Found. It
 * thereby overwrites the result of the search before.
 */
#include "engine/physics/CollisionWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <bit>

namespace Engine {
namespace {

EngineStatic<CollisionWorld> s_World;

} // namespace

CollisionWorld& CollisionWorld::Current() {
    return *s_World;
}

void CollisionWorld::NoteChange(Collider& collider) {
    // The index doubles as the mark that a collider is queued, so several changes before a search
    // queue it once.
    if (collider.m_ChangeIndex >= 0) return;
    collider.m_ChangeIndex = int(m_Changed.size());
    m_Changed.push_back(&collider);
}

void CollisionWorld::Remove(Collider& collider) {
    m_Tree.Remove(collider.m_Leaf);
    m_Triggers.Remove(collider.m_TriggerLeaf);
    UnfileFromLayer(collider);
    if (collider.m_ChangeIndex < 0) return;
    // The last entry fills the gap, which saves a walk through the queue. If the collider is
    // itself the last, its own index is written back first, so setting -1 has to come at the end.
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
    const uint32_t layers = uint32_t(layerMask) & m_OccupiedLayers;
    int onMask = 0;
    // Each step clears the lowest set bit: a mask of 0b1010 visits layers 1 and 3.
    for (uint32_t rest = layers; rest != 0; rest &= rest - 1) onMask += m_CountOnLayer[size_t(std::countr_zero(rest))];
    // Of 100 colliders, 60 on the mask give 120 > 100, and the tree of all is walked and filtered;
    // 50 give only 100, and the layers' own trees are walked instead.
    if (2 * onMask > m_Count) {
        m_Tree.FindAlong(start, direction, length, m_Found);
        return FoundOn(layerMask);
    }
    m_Found.clear();
    for (uint32_t rest = layers; rest != 0; rest &= rest - 1)
        m_OnLayer[size_t(std::countr_zero(rest))]->FindAlong(start, direction, length, m_Found, true);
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
        // A collider without a shape leaves every tree, and casts rely on this when they use a
        // candidate's shape unchecked.
        if (!collider.HasShape()) {
            m_Tree.Remove(collider.m_Leaf);
            m_Triggers.Remove(collider.m_TriggerLeaf);
            UnfileFromLayer(collider);
            continue;
        }
        // The leaves of a collider in all its trees have the same box, kept beside its bounds, so that a move within
        // it reads no node of any.
        const bool moves = !collider.m_Leaf || !CollisionTree::Encloses(collider.m_LeafBox, collider.bounds());
        if (moves) {
            collider.m_LeafBox = CollisionTree::Loosened(collider.bounds());
            m_Tree.Set(collider.m_Leaf, collider, collider.m_LeafBox);
        }
        if (!collider.isTrigger)
            m_Triggers.Remove(collider.m_TriggerLeaf);
        else if (moves || !collider.m_TriggerLeaf)
            m_Triggers.Set(collider.m_TriggerLeaf, collider, collider.m_LeafBox);
        // Comes after the box is renewed, because FileOnLayer gives m_LeafBox to the layer's leaf.
        if (moves || collider.m_FiledLayer != collider.searchedLayer()) FileOnLayer(collider);
    }
    if (m_LayerChanges != SceneObject::layerChanges()) FollowLayerChanges();
}

void CollisionWorld::FileOnLayer(Collider& collider) {
    const int layer = collider.searchedLayer();
    // Taking it out nulls the layer leaf, so the block below counts it for the new layer, while a
    // mere move within a layer leaves the counts alone.
    if (collider.m_FiledLayer != layer) UnfileFromLayer(collider);
    std::unique_ptr<CollisionTree>& tree = m_OnLayer[size_t(layer)];
    if (!tree) tree = std::make_unique<CollisionTree>();
    if (!collider.m_LayerLeaf) {
        ++m_CountOnLayer[size_t(layer)];
        ++m_Count;
        m_OccupiedLayers |= uint32_t(Layers::Bit(layer));
    }
    tree->Set(collider.m_LayerLeaf, collider, collider.m_LeafBox);
    collider.m_FiledLayer = int8_t(layer);
}

void CollisionWorld::UnfileFromLayer(Collider& collider) {
    if (!collider.m_LayerLeaf) return;
    const auto layer = size_t(collider.m_FiledLayer);
    m_OnLayer[layer]->Remove(collider.m_LayerLeaf);
    // An emptied layer keeps its tree and loses only its bit, so Along skips it.
    if (--m_CountOnLayer[layer] == 0) m_OccupiedLayers &= ~uint32_t(Layers::Bit(int(layer)));
    --m_Count;
    collider.m_FiledLayer = -1;
}

void CollisionWorld::FollowLayerChanges() {
    m_LayerChanges = SceneObject::layerChanges();
    // Borrows m_Found, which is possible because ApplyChanges runs before a search fills it.
    m_Tree.FindAll(m_Found);
    for (Collider* collider : m_Found)
        if (collider->searchedLayer() != collider->m_FiledLayer) FileOnLayer(*collider);
    m_Found.clear();
}

std::span<Collider* const> CollisionWorld::FoundOn(int layerMask) {
    std::erase_if(m_Found,
                  [=](const Collider* collider) { return !Layers::Contains(layerMask, collider->searchedLayer()); });
    return m_Found;
}

} // namespace Engine
