#pragma once

#include "engine/base/BlockPool.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <vector>

namespace Engine {

class PlayableGraph;

/// A node of a timeline's graph: a behaviour, and inputs from other nodes with their weights. A clip's node has the
/// clip's local time and duration. Nodes live as long as their graph; afterwards they are no longer valid.
class Playable : public Counted {
public:
    HOST_ONLY Playable(PlayableGraph& graph, Ref<PlayableBehaviour> behaviour, int inputCount);

    /// A graph's nodes are made when it is built and freed when it is torn down, hundreds at a time.
    HOST_ONLY static void* operator new(size_t size) { return BlockPool::Take(size); }
    HOST_ONLY static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

    Ref<PlayableBehaviour> GetBehaviour() const { return m_Behaviour; }
    Ref<PlayableGraph> GetGraph() const;
    /// False once the graph has been torn down.
    bool IsValid() const;
    /// False once its behaviour has shown that it has nothing to do per frame.
    HOST_ONLY bool processesFrames() const;
    /// Whether the node follows the director's pause and resume: a track's mixer and its clips' nodes do.
    bool followsTimeline() const { return m_FollowsTimeline; }

    int GetInputCount() const { return static_cast<int>(m_Inputs.size()); }
    /// None for an input that nothing feeds. The index is checked.
    Ref<Playable> GetInput(int index) const;
    float GetInputWeight(int index) const;
    void SetInputWeight(int index, float weight);
    /// The same without checks or counting, for the evaluation of every frame; the index must be valid.
    HOST_ONLY Playable* InputAt(int index) const { return m_Inputs[static_cast<size_t>(index)].source.get(); }
    HOST_ONLY void SetWeightAt(int index, float weight) { m_Inputs[static_cast<size_t>(index)].weight = weight; }
    HOST_ONLY float WeightAt(int index) const { return m_Inputs[static_cast<size_t>(index)].weight; }

    /// Seconds into the clip, held within 0 and the duration.
    double GetTime() const { return m_Time; }
    void SetTime(double seconds) { m_Time = seconds; }
    double GetDuration() const { return m_Duration; }
    void SetDuration(double seconds) { m_Duration = seconds; }

private:
    friend class PlayableGraph;

    struct Input {
        Ref<Playable> source;
        float weight = 0;
    };

    WeakRef<PlayableGraph> m_Graph;
    Ref<PlayableBehaviour> m_Behaviour;
    std::vector<Input> m_Inputs;
    double m_Time = 0;
    double m_Duration = 0;
    bool m_FollowsTimeline = false;
    bool m_IsPlaying = false;
    bool m_IsDestroyed = false;
};

} // namespace Engine
