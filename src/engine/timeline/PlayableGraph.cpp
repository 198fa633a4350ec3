/*
 * Owns the nodes of one play and runs the hooks of their behaviours. Start comes first, Settle
 * then keeps play and pause in step with the director, and Destroy ends it. Hooks may add nodes or
 * tear the graph down, so the loops of Start and Settle go by index and check m_IsDestroyed at
 * each step. Hooks are called through Run, which logs an exception so that the remaining nodes
 * still get their turn.
 */
#include "engine/timeline/PlayableGraph.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Guarded.h"

namespace Engine {

PlayableGraph::PlayableGraph(Object& resolver) : m_Resolver(&resolver) {}

Ref<Playable> PlayableGraph::CreatePlayable(const Ref<PlayableBehaviour>& behaviour, int inputCount) {
    // Destroy has already taken the node list, so a node added now would miss its destroy hook.
    if (m_IsDestroyed) Fail("the graph has been torn down");
    if (!behaviour) Fail("a node needs a behaviour");
    Ref<Playable> node = New<Playable>(*this, behaviour, inputCount);
    m_Nodes.push_back(node);
    return node;
}

void PlayableGraph::Connect(const Ref<Playable>& source, const Ref<Playable>& destination, int inputIndex) {
    if (source->GetGraph().get() != this || destination->GetGraph().get() != this)
        Fail("both nodes must belong to this graph");
    Playable::Input& input = destination->m_Inputs[CheckedIndex(inputIndex, destination->m_Inputs.size())];
    input.source = source;
    input.weight = 0;
    // Covers sources connected after the destination was marked; those connected earlier are
    // reached by ConnectOutput's own walk.
    if (destination->m_FollowsTimeline) ConnectOutput(*source);
}

void PlayableGraph::ConnectOutput(Playable& mixer) {
    // Stopping at a marked node also ends the recursion if nodes are connected in a circle.
    if (mixer.m_FollowsTimeline) return;
    mixer.m_FollowsTimeline = true;
    for (const Playable::Input& input : mixer.m_Inputs)
        if (input.source) ConnectOutput(*input.source);
}

template <class Hook> void PlayableGraph::Run(Playable& node, std::string_view hook, Hook&& call) {
    // The node and its behaviour must outlive a hook that tears the graph down.
    const Ref<Playable> held(&node);
    const Ref<PlayableBehaviour> behaviour = node.m_Behaviour;
    try {
        call(*behaviour);
    } catch (const std::exception& failure) {
        const Type* type = Reflect::DynamicType(*behaviour);
        LogFailure(nullptr, Format("{0}.{1}", type ? type->name : "PlayableBehaviour", hook), failure);
    }
}

void PlayableGraph::Start() {
    m_IsStarted = true;
    m_IsPlaying = false;
    // No real node count equals this value, so the next Settle does its work whichever state it is
    // given.
    m_SettledNodes = static_cast<size_t>(-1);
    for (size_t i = 0; i < m_Nodes.size() && !m_IsDestroyed; ++i) {
        Playable& node = *m_Nodes[i];
        Run(node, "OnGraphStart", [&](PlayableBehaviour& behaviour) { behaviour.OnGraphStart(node); });
    }
    Settle(true);
}

void PlayableGraph::Settle(bool isPlaying) {
    if (!m_IsStarted || m_IsDestroyed) return;
    if (isPlaying == m_IsPlaying && m_SettledNodes == m_Nodes.size()) return;
    m_IsPlaying = isPlaying;
    // Hooks may add nodes; those are settled too.
    for (size_t i = 0; i < m_Nodes.size() && !m_IsDestroyed; ++i) {
        Playable& node = *m_Nodes[i];
        // A following node is paused with the director. Any other node is started once, with the
        // state Paused if the director is paused, and is not paused here.
        if (node.m_FollowsTimeline && !isPlaying) {
            if (node.m_IsPlaying) Pause(node);
        } else if (!node.m_IsPlaying && (isPlaying || !node.m_FollowsTimeline)) {
            Play(node, isPlaying ? PlayState::Playing : PlayState::Paused);
        }
    }
    m_SettledNodes = m_Nodes.size();
}

void PlayableGraph::Play(Playable& node, PlayState state) {
    // Set before the hook, so a Settle made from inside it does not play the node twice.
    node.m_IsPlaying = true;
    const FrameData info{.effectivePlayState = state};
    Run(node, "OnBehaviourPlay", [&](PlayableBehaviour& behaviour) { behaviour.OnBehaviourPlay(node, info); });
}

void PlayableGraph::Pause(Playable& node) {
    node.m_IsPlaying = false;
    const FrameData info{.effectivePlayState = PlayState::Paused};
    Run(node, "OnBehaviourPause", [&](PlayableBehaviour& behaviour) { behaviour.OnBehaviourPause(node, info); });
}

void PlayableGraph::ProcessFrame(Playable& node, const FrameData& info, const Ref<Object>& playerData) {
    if (node.m_IsDestroyed || m_IsDestroyed || node.m_Behaviour->m_IgnoresFrames) return;
    Run(node, "ProcessFrame", [&](PlayableBehaviour& behaviour) { behaviour.ProcessFrame(node, info, playerData); });
}

void PlayableGraph::Destroy() {
    if (m_IsDestroyed) return;
    // Set first, so that a hook cannot add nodes and a nested Destroy returns at once.
    m_IsDestroyed = true;
    m_IsPlaying = false;
    const std::vector<Ref<Playable>> nodes = std::move(m_Nodes);
    for (const Ref<Playable>& node : nodes)
        if (node->m_IsPlaying) Pause(*node);
    for (const Ref<Playable>& node : nodes) {
        Run(*node, "OnPlayableDestroy", [&](PlayableBehaviour& behaviour) { behaviour.OnPlayableDestroy(*node); });
        // Set after the node's own hook, which therefore still sees it as not destroyed.
        node->m_IsDestroyed = true;
    }
}

} // namespace Engine
