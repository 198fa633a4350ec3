/*
 * Plays a graph of animation states: it moves time on, follows transitions that are due, and hands
 * the weighted clips to a pose mixer. Advance moves every layer of the blend and collects clip
 * events on the way, and only then looks for a transition. Transitions, Play and Restart all go
 * through Enter, which marks the state as newly entered until TakeEntryBehaviours is called. The
 * parameter values lie in the order of the graph's parameters, so one index serves both.
 */
#include "engine/animation/StateMachine.h"

#include "engine/animation/AnimationController.h"
#include "engine/animation/ClipEventQueue.h"
#include "engine/animation/PoseMixer.h"

namespace Engine {
namespace {

/// A state without motion still needs a length for its exit times to pass.
constexpr float kEmptyStateSeconds = 1;

bool Holds(const StateGraph::Condition& condition, double value) {
    using enum StateGraph::Comparison;
    switch (condition.comparison) {
    case Equal: return value == condition.operand;
    case NotEqual: return value != condition.operand;
    case Less: return value < condition.operand;
    case LessOrEqual: return value <= condition.operand;
    case Greater: return value > condition.operand;
    case GreaterOrEqual: return value >= condition.operand;
    }
    return false;
}

/// A loop offers an exit time within its length once in every round; otherwise the exit stays open once reached.
bool ReachesExit(double exitTime, double from, double to, bool loop) {
    // An exit time of 0 is open from the start even in a loop; the test below would hold it back
    // for a full round, as steps from 0 to 0.1 floor to 0 at both ends.
    if (!loop || exitTime > 1 || exitTime == 0) return to >= exitTime;
    // With an exit time of 0.25, a step from 1.1 to 1.3 gives 0.85 and 1.05, whose floors differ,
    // so the exit is offered; the next step to 1.5 stays within the same round and is not.
    return to >= exitTime && std::floor(to - exitTime) > std::floor(from - exitTime);
}

/// A state with a negative speed counts its progress up like any other, and plays its clip from the end.
double ClipPosition(const StateGraph::State& state, double progress) {
    return state.speed < 0 ? 1 - progress : progress;
}

} // namespace

bool StateMachine::Prepare() {
    const StateGraph* wanted = m_Controller ? m_Controller->graph().get() : nullptr;
    // Holding the old graph keeps it alive, so a new graph cannot turn up at the same address and
    // be taken for it.
    if (wanted != m_Graph.get()) {
        m_Graph = wanted ? m_Controller->graph() : nullptr;
        Restart();
    }
    return wanted != nullptr;
}

void StateMachine::Restart() {
    ++m_Run;
    NoteChange();
    m_Values.clear();
    // A fade of zero length discards all older layers, and entering reads nothing from the graph,
    // so this also works without one.
    Enter(0, 0, 0);
    if (!m_Graph) return;
    for (const StateGraph::Parameter& parameter : m_Graph->parameters) m_Values.push_back(parameter.initialValue);
}

double* StateMachine::FindParameter(int hash, StateGraph::ParameterType type) {
    const int index = m_Graph->FindParameter(hash);
    // The pointer leads into m_Values and is valid only until the next Restart refills it. A write
    // through it is not noticed here, so the writer must call NoteChange.
    return index >= 0 && m_Graph->parameters[index].type == type ? &m_Values[index] : nullptr;
}

bool StateMachine::Play(int stateHash, float fadeDuration, std::optional<float> progress) {
    const int state = m_Graph->FindState(stateHash);
    if (state < 0) return false;
    // A state that does not loop no longer counts as playing once its progress reaches 1, so
    // playing it again starts it over. A state that is merely fading out underneath does not count
    // either.
    const bool isPlaying =
        state == m_Blend.current().state && (Loops(currentState()) || m_Blend.current().progress < 1);
    if (progress || !isPlaying) Enter(state, progress.value_or(0), fadeDuration);
    return true;
}

void StateMachine::Advance(float seconds, ClipEventQueue& events) {
    // Read before the blend moves on, because exit times are tested against the whole interval
    // that this step covers.
    const double previousProgress = m_Blend.current().progress;
    AdvanceBlend(m_Blend, seconds, &events);
    if (const StateGraph::Transition* transition = ChooseTransition(previousProgress)) Take(*transition);
}

void StateMachine::AdvanceBlend(StateBlend& blend, float seconds, ClipEventQueue* events) const {
    for (StateBlend::Layer& layer : blend.layers()) {
        const StateGraph::State& state = m_Graph->states[layer.state];
        const AnimationClip* clip = ClipOf(state);
        const double length = clip && clip->length() > 0 ? clip->length() : kEmptyStateSeconds;
        const double from = layer.progress;
        // Half a second of a two-second clip at speed -2 adds 0.5; the sign matters only in
        // ClipPosition.
        layer.progress += seconds / length * std::abs(state.speed);
        if (events && clip) {
            events->Collect(*clip, ClipPosition(state, from), ClipPosition(state, layer.progress), Loops(state));
        }
    }
    blend.AdvanceFades(seconds);
}

std::vector<Ref<StateBehaviour>> StateMachine::TakeEntryBehaviours() {
    // If several states were entered since the last call, only the behaviours of the current one
    // are returned.
    if (!std::exchange(m_IsEntryPending, false)) return {};
    return currentState().behaviours;
}

AnimationClip* StateMachine::ClipOf(const StateGraph::State& state) const {
    return m_Controller->ClipInSlot(state.slot);
}

void StateMachine::AddPose(PoseMixer& mixer) const {
    const auto layers = m_Blend.layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        const StateGraph::State& state = m_Graph->states[layers[i].state];
        const AnimationClip* clip = ClipOf(state);
        if (!clip) continue;
        const double position = ClipPosition(state, layers[i].progress);
        // The floor also wraps positions below zero: a reversed loop at progress 1.25 has position
        // -0.25 and phase 0.75.
        const double phase = Loops(state) ? position - std::floor(position) : std::clamp(position, 0.0, 1.0);
        mixer.Add(*clip, static_cast<float>(phase * clip->length()), m_Blend.Weight(i));
    }
}

bool StateMachine::Loops(const StateGraph::State& state) const {
    const AnimationClip* clip = ClipOf(state);
    return state.loop || (clip && clip->isLooping());
}

const StateGraph::Transition* StateMachine::ChooseTransition(double previousProgress) const {
    // Transitions from any state go before the state's own, and within each list the first that is
    // due wins.
    for (const StateGraph::Transition& transition : m_Graph->fromAnyState) {
        const bool isAllowed = transition.toSelf || transition.target != m_Blend.current().state;
        if (isAllowed && IsDue(transition, previousProgress)) return &transition;
    }
    for (const StateGraph::Transition& transition : currentState().transitions) {
        if (IsDue(transition, previousProgress)) return &transition;
    }
    return nullptr;
}

bool StateMachine::IsDue(const StateGraph::Transition& transition, double previousProgress) const {
    if (transition.exitTime &&
        !ReachesExit(*transition.exitTime, previousProgress, m_Blend.current().progress, Loops(currentState()))) {
        return false;
    }
    return std::ranges::all_of(transition.conditions, [&](const StateGraph::Condition& condition) {
        return Holds(condition, m_Values[condition.parameter]);
    });
}

void StateMachine::Take(const StateGraph::Transition& transition) {
    for (const StateGraph::Condition& condition : transition.conditions) {
        // A trigger is spent by the transition that uses it; left set, it could fire again on the
        // next step.
        if (m_Graph->parameters[condition.parameter].type == StateGraph::ParameterType::Trigger &&
            std::exchange(m_Values[condition.parameter], 0) != 0) {
            NoteChange();
        }
    }
    Enter(transition.target, 0, transition.duration);
}

void StateMachine::Enter(int state, double progress, float fadeDuration) {
    m_Blend.Enter(state, progress, fadeDuration);
    m_IsEntryPending = true;
}

} // namespace Engine
