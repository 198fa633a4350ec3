/*
 * Hooks animation into the frame through static tasks that forward to one shared AnimationPhase.
 * Fixed steps add up their time, and the animation phase hands the sum to the animators, then runs
 * the clip players that are playing. Constraints are solved in two passes, the second after the
 * late hooks.
 */
#include "engine/animation/AnimationPhase.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

EngineStatic<AnimationPhase> s_Phase;

const FrameTask s_CountFixedStep(Phase::FixedUpdate, [] { s_Phase->CountFixedStep(); });
const FrameTask s_Animate(Phase::Animation, [] { s_Phase->Animate(); });
const FrameTask s_Constrain(Phase::Constraints, [] { s_Phase->SolveConstraints(false); });
const FrameTask s_ConstrainAgain(Phase::LateConstraints, [] { s_Phase->SolveConstraints(true); });

} // namespace

AnimationPhase& AnimationPhase::Get() {
    return *s_Phase;
}

void AnimationPhase::CountFixedStep() {
    m_FixedSeconds += Time::fixedDeltaTime();
}

void AnimationPhase::Animate() {
    // Taken and cleared at once, so no step counts twice: three fixed steps of 0.02 give 0.06, and
    // a frame without one gives 0.
    const float fixedSeconds = std::exchange(m_FixedSeconds, 0);
    animators.ForEach([&](Animator& animator) { animator.Animate(fixedSeconds); });
    // A crowd's players mostly wait with no clip, and one that plays none does nothing in a step.
    players.ForEachWhere([](const ClipPlayer& player) { return player.isPlaying(); },
                         [](ClipPlayer& player) { Guarded(&player, "Animate", [&] { player.Animate(); }); });
}

void AnimationPhase::SolveConstraints(bool afterLateHooks) {
    // The number rises with each pass, so the two passes of a frame differ in it.
    const ConstraintPass pass{++m_ConstraintPass, afterLateHooks};
    constraints.ForEach([&](ParentConstraint& constraint) { constraint.Solve(pass, 0); });
}

} // namespace Engine
