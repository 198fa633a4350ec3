#pragma once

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

/// Makes its object follow the position and rotation, not the scale, of other transforms without leaving its place in
/// the hierarchy. It is applied after animation and again after the late hooks, sources before their followers.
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

    void Solve(std::uint64_t pass, int depth);
    static void SolveConstraintsOn(Ref<Transform> node, std::uint64_t pass, int depth);
    void Follow();

    STORED SCRIPT_NAME("sources") std::vector<ConstraintSource> m_Sources;
    std::uint64_t m_SolvedPass = 0;
};

} // namespace Engine
