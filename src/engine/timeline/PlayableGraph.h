#pragma once

#include "engine/timeline/Playable.h"

#include <string_view>

namespace Engine {

/// The nodes that a director makes for one play of its timeline, from Play until Stop.
///
/// Nodes that feed the timeline's outputs follow the director's pause and resume. A node connected to nothing gets its
/// play hook when the graph starts, or before the next evaluation when it is made later, and its pause hook only when
/// the graph is torn down.
class PlayableGraph : public Counted {
public:
    HOST_ONLY explicit PlayableGraph(Object& resolver);

    /// The director that plays the graph, which also resolves its exposed references; none once it is gone.
    Ref<Object> GetResolver() const { return m_Resolver.Lock(); }
    /// False once torn down.
    bool IsValid() const { return !m_IsDestroyed; }
    bool IsPlaying() const { return m_IsPlaying && !m_IsDestroyed; }
    int GetPlayableCount() const { return static_cast<int>(m_Nodes.size()); }

    /// A new node of the graph, connected to nothing. It dies with the graph.
    Ref<Playable> CreatePlayable(const Ref<PlayableBehaviour>& behaviour, int inputCount = 0);
    /// Feeds `destination`'s input from `source`, with weight 0. A node that feeds a timeline output then follows it.
    void Connect(const Ref<Playable>& source, const Ref<Playable>& destination, int inputIndex);

    /// Marks a node, and what feeds it, as feeding one of the timeline's outputs.
    HOST_ONLY void ConnectOutput(Playable& mixer);
    /// Runs every node's start hook, then the play hooks.
    HOST_ONLY void Start();
    /// Brings the nodes in line with the director: play or pause hooks for those that follow it, and play hooks for
    /// unconnected nodes made since the last time.
    HOST_ONLY void Settle(bool isPlaying);
    /// Only inside the director's evaluation, which keeps the nodes.
    HOST_ONLY void ProcessFrame(Playable& node, const FrameData& info, const Ref<Object>& playerData);
    /// Pause hooks for the playing nodes, then every node's destroy hook.
    HOST_ONLY void Destroy();

private:
    template <class Hook> void Run(Playable& node, std::string_view hook, Hook&& call);
    void Play(Playable& node, PlayState state);
    void Pause(Playable& node);

    WeakRef<Object> m_Resolver;
    std::vector<Ref<Playable>> m_Nodes;
    bool m_IsStarted = false;
    bool m_IsPlaying = false;
    /// How many nodes the last Settle saw; nothing is to do while neither that nor the state has changed.
    size_t m_SettledNodes = 0;
    bool m_IsDestroyed = false;
};

} // namespace Engine
