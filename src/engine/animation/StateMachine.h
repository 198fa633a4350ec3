#pragma once

#include "engine/animation/StateBlend.h"
#include "engine/animation/StateGraph.h"

#include <cstdint>
#include <memory>

namespace Engine {

class AnimationController;
class ClipEventQueue;
class PoseMixer;

/// One animator's run through a controller's graph: its parameter values and its position. It touches no scene object
/// and calls no script.
class HOST_ONLY StateMachine {
public:
    /// Runs whatever `controller`, a field of the owner, holds at the time.
    explicit StateMachine(const Ref<AnimationController>& controller) : m_Controller(controller) {}

    /// Whether there is a graph to run. Restarts if it is not the one of the last call, as an override controller may
    /// be given another base at any time. Everything below except Restart needs this to have returned true.
    bool Prepare();
    /// Back to the first state, with every parameter at its initial value.
    void Restart();

    /// Null when the graph has no parameter of that hash and type.
    double* FindParameter(int hash, StateGraph::ParameterType type);

    /// Enters the state; without a start position, one that is already playing goes on. False when it does not exist.
    bool Play(int stateHash, float fadeDuration, std::optional<float> progress);
    /// Moves time on, then takes at most one transition.
    void Advance(float seconds, ClipEventQueue& events);
    /// Moves the time of any position on, without transitions.
    void AdvanceBlend(StateBlend& blend, float seconds, ClipEventQueue* events) const;
    /// The behaviours of a state that has been entered since the last call.
    std::vector<Ref<StateBehaviour>> TakeEntryBehaviours();

    const StateBlend& blend() const { return m_Blend; }
    void set_blend(const StateBlend& value) { m_Blend = value; }
    const StateGraph::State& currentState() const { return m_Graph->states[m_Blend.current().state]; }
    AnimationClip* ClipOf(const StateGraph::State& state) const;
    void AddPose(PoseMixer& mixer) const;

    /// Changes with every restart, after which older snapshots of the blend must not be used.
    int run() const { return m_Run; }

    /// Rises whenever some machine's parameters may have taken other values, or whether an animator runs one may have
    /// changed: a parameter set to another value, a trigger used, a restart, an animator enabled, a controller's graph
    /// replaced. While it stands still, setting a parameter again to the value it was last set to changes nothing (a
    /// destruction can only leave an animator without a graph, which ignores parameters).
    static std::uint64_t changes() { return s_Changes; }
    /// For changes that happen outside the machines: an animator enabled, a controller's graph replaced.
    static void NoteChange() { ++s_Changes; }

private:
    bool Loops(const StateGraph::State& state) const;
    const StateGraph::Transition* ChooseTransition(double previousProgress) const;
    bool IsDue(const StateGraph::Transition& transition, double previousProgress) const;
    void Take(const StateGraph::Transition& transition);
    void Enter(int state, double progress, float fadeDuration);

    // What every step reads comes first, and the blend's layers after the one that is playing last: a crowd's
    // animators do not stay in the cache from one frame to the next, and each line they span misses once a frame.
    const Ref<AnimationController>& m_Controller;
    std::shared_ptr<const StateGraph> m_Graph;
    std::vector<double> m_Values;
    bool m_IsEntryPending = false;
    int m_Run = 0;
    StateBlend m_Blend;

    inline static std::uint64_t s_Changes = 0;
};

} // namespace Engine
