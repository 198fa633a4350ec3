/*
 * Wraps Bullet's dynamic box tree, in which each leaf carries the pointer of its collider. Callers
 * hold the leaf as an opaque handle and pass it back to move or remove it. A box or ray search
 * walks the nodes it touches and hands each leaf to a Collector, which appends the collider to the
 * caller's list. Boxes alone are compared, so the result holds candidates and not hits.
 */
#include "engine/physics/CollisionTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace Engine {
namespace {

/// Covers the rounding of single-precision bounds.
constexpr double kPadding = 0.01;

btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center),
                                ToBullet(bounds.extents) + btVector3(kPadding, kPadding, kPadding));
}

class Collector final : public btDbvt::ICollide {
public:
    explicit Collector(std::vector<Collider*>& found, bool adds = false) : m_Found(found) {
        if (!adds) found.clear();
    }
    using ICollide::Process;
    void Process(const btDbvtNode* leaf) override { m_Found.push_back(static_cast<Collider*>(leaf->data)); }

private:
    std::vector<Collider*>& m_Found;
};

} // namespace

struct CollisionTree::State {
    btDbvt tree;
    // Kept between searches so that their memory is reused; two searches of one tree must
    // therefore not overlap.
    btNodeStack boxStack;
    btNodeStack rayStack;
};

CollisionTree::CollisionTree() : m_State(std::make_unique<State>()) {}
CollisionTree::~CollisionTree() = default;

bool CollisionTree::Encloses(const Bounds& box, const Bounds& bounds) {
    const Vector3 low = box.min(), high = box.max(), from = bounds.min(), to = bounds.max();
    return low.x <= from.x && low.y <= from.y && low.z <= from.z && to.x <= high.x && to.y <= high.y && to.z <= high.z;
}

void CollisionTree::Set(Leaf& leaf, Collider& collider, const Bounds& box) {
    btDbvtVolume volume = VolumeOf(box);
    // Bullet takes the leaf out and puts it in again under the new box, so the handle stays valid.
    if (leaf)
        m_State->tree.update(static_cast<btDbvtNode*>(leaf), volume);
    else
        leaf = m_State->tree.insert(volume, &collider);
}

void CollisionTree::Remove(Leaf& leaf) {
    if (leaf) m_State->tree.remove(static_cast<btDbvtNode*>(leaf));
    leaf = nullptr;
}

void CollisionTree::Rebalance() {
    m_State->tree.optimizeIncremental(1);
}

bool CollisionTree::empty() const {
    return m_State->tree.empty();
}

void CollisionTree::FindWithin(const Bounds& bounds, std::vector<Collider*>& found) {
    Collector collector(found);
    m_State->tree.collideTVNoStackAlloc(m_State->tree.m_root, VolumeOf(bounds), m_State->boxStack, collector);
}

void CollisionTree::FindAlong(const Bounds& start, const Vector3& direction, float length,
                              std::vector<Collider*>& found, bool adds) {
    btVector3 inverse = ToBullet(direction);
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        // A direction of (0, 0, -1) gives (BT_LARGE_FLOAT, BT_LARGE_FLOAT, -1) with signs 0, 0, 1;
        // the large number avoids a division by zero.
        inverse[axis] = inverse[axis] == 0 ? BT_LARGE_FLOAT : 1 / inverse[axis];
        signs[axis] = inverse[axis] < 0;
    }
    Collector collector(found, adds);
    const btVector3 origin = ToBullet(start.center), half = ToBullet(start.extents);
    // Bullet widens each node's box by these half extents, so that a ray from the center stands
    // for the whole moving box.
    m_State->tree.rayTestInternal(m_State->tree.m_root, origin, origin, inverse, signs, length, -half, half,
                                  m_State->rayStack, collector);
}

void CollisionTree::FindAll(std::vector<Collider*>& found) const {
    Collector collector(found);
    // enumLeaves reads the node it is given, so an empty tree has to be skipped here.
    if (m_State->tree.m_root) btDbvt::enumLeaves(m_State->tree.m_root, collector);
}

} // namespace Engine
