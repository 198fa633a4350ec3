/*
 * Moves an object to the weighted mean of its sources' world poses. Enabled constraints are
 * registered in AnimationPhase, both in a list and by their transform. Solve first recurses into
 * whatever constraints can move the parent or the sources, then Follow reads their poses and
 * writes its own. The pass number stops a constraint from being solved twice in a pass, and the
 * local pose that Follow records lets the next pass notice a late hook's change.
 */
#include "engine/animation/ParentConstraint.h"

#include "engine/animation/AnimationPhase.h"
#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// Bounds the stack. The links of a longer chain of followers are solved in the order they were enabled.
constexpr int kLongestChain = 64;

/// The weighted mean of world poses.
struct MeanPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float weight = 0;

    void Add(const Vector3& addedPosition, const Quaternion& addedRotation, float addedWeight) {
        // The weight grows first, so the first pose is taken whole. Positions 0 and 3 with weights
        // 1 and 2 give 0, then a step of 2/3 towards 3, which is 2. An added weight must be above
        // 0, or the first division would be 0 by 0.
        weight += addedWeight;
        position = Vector3::Lerp(position, addedPosition, addedWeight / weight);
        rotation = Quaternion::Lerp(rotation, addedRotation, addedWeight / weight);
    }
};

} // namespace

int ParentConstraint::AddSource(const ConstraintSource& source) {
    m_Sources.push_back(source);
    return sourceCount() - 1;
}

int ParentConstraint::AddSource(const Ref<Transform>& source, float weight) {
    return AddSource({source, weight, {}, {}});
}

ConstraintSource ParentConstraint::GetSource(int index) const {
    return m_Sources[CheckedIndex(index, m_Sources.size())];
}

void ParentConstraint::SetSource(int index, const ConstraintSource& source) {
    m_Sources[CheckedIndex(index, m_Sources.size())] = source;
}

void ParentConstraint::RemoveSource(int index) {
    m_Sources.erase(m_Sources.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index, m_Sources.size())));
}

void ParentConstraint::OnEnable() {
    AnimationPhase::Get().constraints.Add(this);
    AnimationPhase::Get().constraintsByNode.emplace(transform().get(), this);
}

void ParentConstraint::OnDisable() {
    AnimationPhase::Get().constraints.Remove(this);
    auto& byNode = AnimationPhase::Get().constraintsByNode;
    const auto [first, last] = byNode.equal_range(transform().get());
    // One transform may carry several constraints, so just this one's entry is removed.
    const auto own = std::find_if(first, last, [this](const auto& entry) { return entry.second == this; });
    if (own != last) byNode.erase(own);
}

void ParentConstraint::Solve(const ConstraintPass& pass, int depth) {
    // The pass is marked before the recursion, which ends a cycle: if A follows B and B follows A,
    // the second visit to A returns at once. The depth is tested before the marking, so a
    // constraint reached too deep can still be solved in its own turn. Pass numbers must start
    // above 0, the initial m_SolvedPass.
    if (!isActive || depth > kLongestChain || std::exchange(m_SolvedPass, pass.number) == pass.number) return;
    if (pass.afterLateHooks && WasPlacedSince(pass)) return;
    // The parent comes before Follow, too, because the local pose recorded there is relative to
    // it.
    SolveConstraintsOn(transform()->parent(), pass, depth + 1);
    for (size_t i = 0; i < m_Sources.size(); ++i) SolveConstraintsOn(m_Sources[i].transform, pass, depth + 1);
    Follow(pass);
}

// A local pose other than the one that the pass before left means that a late hook wrote it: a parent that moved
// leaves the local pose as it was, and so is followed again.
bool ParentConstraint::WasPlacedSince(const ConstraintPass& pass) const {
    // Without a pose left by the pass just before, there is nothing to compare with.
    if (m_FollowedPass + 1 != pass.number) return false;
    const Ref<Transform> own = transform();
    return own->localPosition() != m_FollowedPosition || own->localRotation() != m_FollowedRotation;
}

// The nearest constraint at or above a node sees to those further up.
void ParentConstraint::SolveConstraintsOn(Ref<Transform> node, const ConstraintPass& pass, int depth) {
    const auto& byNode = AnimationPhase::Get().constraintsByNode;
    // A source's world pose depends on its ancestors: for a hand below a constrained arm, the walk
    // passes the hand and solves the arm.
    for (; node; node = node->parent()) {
        for (auto [entry, last] = byNode.equal_range(node.get()); entry != last; ++entry)
            if (entry->second->isActive) return entry->second->Solve(pass, depth);
    }
}

void ParentConstraint::Follow(const ConstraintPass& pass) {
    MeanPose mean;
    for (const ConstraintSource& source : m_Sources) {
        // Written this way round, the test also drops a weight that is not a number.
        if (!source.transform || !(source.weight > 0)) continue;
        const Quaternion rotation = source.transform->rotation();
        mean.Add(source.transform->position() + rotation * source.positionOffset,
                 rotation * Quaternion::Euler(source.rotationOffset), source.weight);
    }
    if (mean.weight == 0) return;

    const Ref<Transform> own = transform();
    // A single source of weight 0.25 leaves 0.75 to the rest pose, which is local and so is first
    // brought into world space. Weights that add up to more than 1 are averaged: 2 and 2 count for
    // half each.
    if (mean.weight < 1) {
        const Ref<Transform> parent = own->parent();
        const Quaternion rest = Quaternion::Euler(restRotation);
        mean.Add(parent ? parent->TransformPoint(restPosition) : restPosition,
                 parent ? parent->rotation() * rest : rest, 1 - mean.weight);
    }
    own->SetPositionAndRotation(mean.position, mean.rotation);
    m_FollowedPass = pass.number;
    // Read back from the transform, so that WasPlacedSince later compares two local poses obtained
    // in the same way.
    m_FollowedPosition = own->localPosition();
    m_FollowedRotation = own->localRotation();
}

} // namespace Engine
