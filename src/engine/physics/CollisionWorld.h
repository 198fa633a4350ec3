#pragma once

#include "engine/physics/CollisionTree.h"
#include "engine/scene/Layers.h"

#include <array>
#include <memory>
#include <span>

namespace Engine {

/// The enabled colliders of all scenes, and which layers meet. Colliders report their changes, which are worked in
/// before the next search, so scenery that stands still costs nothing.
class HOST_ONLY CollisionWorld {
public:
    static CollisionWorld& Current();

    CollisionWorld() { m_Meets.fill(-1); }

    bool castsHitTriggers = true;

    void NoteChange(Collider& collider);
    void Remove(Collider& collider);
    /// Works in the changes noted since the last search. Every search does so first.
    void ApplyChanges();
    void Rebalance();

    /// The colliders on the layers of the mask that a question may concern. Each has a shape. The result is valid until
    /// the next search, and until anything runs that can reach scripts.
    std::span<Collider* const> Within(const Bounds& bounds, int layerMask);
    std::span<Collider* const> Along(const Bounds& start, const Vector3& direction, float length, int layerMask);
    /// The same as Within on every layer, without looking at the layers, for a caller that looks at few of them.
    std::span<Collider* const> Near(const Bounds& bounds);
    /// The same for the triggers alone, in no particular order.
    std::span<Collider* const> TriggersNear(const Bounds& bounds);
    /// Whether any trigger takes part, as of the last change applied.
    bool hasTriggers() const { return !m_Triggers.empty(); }

    /// The mask of the layers that a layer collides with.
    int& MeetsOf(int layer) { return m_Meets.at(layer); }

private:
    std::span<Collider* const> FoundOn(int layerMask);
    /// Files the collider, with its leaves' box, in the tree of its layer; or takes it out of the one it is in.
    void FileOnLayer(Collider& collider);
    void UnfileFromLayer(Collider& collider);
    /// Files again every collider whose object has changed its layer.
    void FollowLayerChanges();

    CollisionTree m_Tree;
    /// The triggers again, so that movers that are no triggers, which meet nothing else, need not search all.
    CollisionTree m_Triggers;
    /// Every collider again, by its layer, so that a cast on a few layers, such as a ray to the ground among a crowd,
    /// does not walk the tree of all of them. Made for a layer when a collider first takes it.
    std::array<std::unique_ptr<CollisionTree>, Layers::kCount> m_OnLayer;
    std::array<int, Layers::kCount> m_CountOnLayer{};
    /// The layers whose trees hold colliders, as a mask.
    uint32_t m_OccupiedLayers = 0;
    int m_Count = 0;
    /// `SceneObject::layerChanges()` as of the last filing.
    uint64_t m_LayerChanges = 0;
    std::vector<Collider*> m_Changed;
    std::vector<Collider*> m_Found;
    std::array<int, 32> m_Meets;
};

} // namespace Engine
