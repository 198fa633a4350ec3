#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Transform;

/// One transform that a ParentConstraint follows.
struct ConstraintSource {
    /// A source without a live transform counts for nothing.
    Ref<Transform> transform;
    float weight = 1;
    /// In the source's axes, unscaled.
    Vector3 positionOffset;
    /// Euler degrees.
    Vector3 rotationOffset;
};

/// One solving of every constraint: after animation, or again after the late hooks.
struct ConstraintPass {
    std::uint64_t number = 0;
    bool afterLateHooks = false;
};

/// Makes its object follow the position and rotation, not the scale, of other transforms without leaving its place in
/// the hierarchy. It is applied after animation and again after the late hooks, sources before their followers; the
/// second time it leaves its object where a late hook has put it since.
class ParentConstraint : public Behaviour {
public:
    /// While false, or while no source counts, the object is left alone.
    STORED bool isActive = false;
    /// The local pose that takes the remainder when the weights add up to less than 1; the rotation in Euler degrees.
    STORED Vector3 restPosition;
    STORED Vector3 restRotation;

    int sourceCount() const { return static_cast<int>(m_Sources.size()); }
    /// Returns the index of the new source.
    int AddSource(const ConstraintSource& source);
    int AddSource(const Ref<Transform>& source, float weight);
    // These throw when there is no source at the index.
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, const ConstraintSource& source);
    void RemoveSource(int index);

private:
    friend class AnimationPhase;

    void OnEnable() override;
    void OnDisable() override;

    void Solve(const ConstraintPass& pass, int depth);
    static void SolveConstraintsOn(Ref<Transform> node, const ConstraintPass& pass, int depth);
    bool WasPlacedSince(const ConstraintPass& pass) const;
    void Follow(const ConstraintPass& pass);

    STORED SCRIPT_NAME("sources") std::vector<ConstraintSource> m_Sources;
    std::uint64_t m_SolvedPass = 0;
    /// The pass that last moved the object, and the local pose it left.
    std::uint64_t m_FollowedPass = 0;
    Vector3 m_FollowedPosition;
    Quaternion m_FollowedRotation;
};

} // namespace Engine
