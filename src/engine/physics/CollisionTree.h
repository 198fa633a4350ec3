#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Markers.h"

#include <memory>
#include <vector>

namespace Engine {

class Collider;

/// A tree over the bounds of colliders, which narrows a question down to the few that it may concern.
class HOST_ONLY CollisionTree {
public:
    /// The place of one collider in the tree; null while it has none.
    using Leaf = void*;

    CollisionTree();
    ~CollisionTree();

    /// Leaves are this much larger than their colliders all round, so that most small moves leave the trees as they
    /// are: `Loosened` gives the box that a leaf takes, and a collider whose bounds it still encloses need not move.
    static constexpr float kSlack = 0.25f;
    static Bounds Loosened(Bounds bounds) {
        bounds.Expand(2 * kSlack);
        return bounds;
    }
    static bool Encloses(const Bounds& box, const Bounds& bounds);

    /// Enters the collider with that box, or moves its leaf there.
    void Set(Leaf& leaf, Collider& collider, const Bounds& box);
    void Remove(Leaf& leaf);
    /// Does a little of the work that keeps searches short as colliders come, move and go.
    void Rebalance();
    bool empty() const;

    /// Both replace the contents of `found`, unless told to add to them.
    void FindWithin(const Bounds& bounds, std::vector<Collider*>& found);
    void FindAlong(const Bounds& start, const Vector3& direction, float length, std::vector<Collider*>& found,
                   bool adds = false);
    /// Every collider in the tree, into `found`.
    void FindAll(std::vector<Collider*>& found) const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Engine
