/*
 * Holds a graph node's behaviour and weighted inputs. The link to the graph is weak, so a node
 * does not keep its graph alive.
 */
#include "engine/timeline/Playable.h"

#include "engine/base/Error.h"
#include "engine/timeline/PlayableGraph.h"

namespace Engine {

// A negative input count is taken as 0. Inputs start with no source and a weight of 0.
Playable::Playable(PlayableGraph& graph, Ref<PlayableBehaviour> behaviour, int inputCount)
    : m_Graph(&graph), m_Behaviour(std::move(behaviour)), m_Inputs(static_cast<size_t>(std::max(0, inputCount))) {}

Ref<PlayableGraph> Playable::GetGraph() const {
    return m_Graph.Lock();
}

bool Playable::processesFrames() const {
    return !m_Behaviour->m_IgnoresFrames;
}

bool Playable::IsValid() const {
    return !m_IsDestroyed;
}

Ref<Playable> Playable::GetInput(int index) const {
    return m_Inputs[CheckedIndex(index, m_Inputs.size())].source;
}

float Playable::GetInputWeight(int index) const {
    return m_Inputs[CheckedIndex(index, m_Inputs.size())].weight;
}

void Playable::SetInputWeight(int index, float weight) {
    m_Inputs[CheckedIndex(index, m_Inputs.size())].weight = weight;
}

} // namespace Engine
