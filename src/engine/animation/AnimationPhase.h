#pragma once

#include "engine/scene/Registry.h"

#include <unordered_map>

namespace Engine {

class Animator;
class ClipPlayer;
class ParentConstraint;
class Transform;

/// Keeps the enabled animators, clip players and constraints, and runs them at their places in the frame.
class HOST_ONLY AnimationPhase {
public:
    static AnimationPhase& Get();

    Registry<Animator> animators;
    Registry<ClipPlayer> players;
    Registry<ParentConstraint> constraints;
    /// The same by their transforms: asking every bone above an attachment for its components is slow in a crowd.
    std::unordered_multimap<const Transform*, ParentConstraint*> constraintsByNode;

    void CountFixedStep();
    void Animate();
    /// Again after the late hooks, a constraint leaves an object that a late hook has placed: the hook has the last
    /// word.
    void SolveConstraints(bool afterLateHooks);

private:
    /// The game time of this frame's fixed steps.
    float m_FixedSeconds = 0;
    std::uint64_t m_ConstraintPass = 0;
};

} // namespace Engine
