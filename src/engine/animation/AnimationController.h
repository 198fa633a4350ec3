#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>

namespace Engine {

struct StateGraph;

/// What an Animator plays: a graph of states, and a clip for each of the graph's slots.
class AnimationController : public Object {
public:
    HOST_ONLY explicit AnimationController(std::shared_ptr<const StateGraph> graph);

    /// The clip that plays in each slot.
    std::vector<Ref<AnimationClip>> clips() const;

    /// Null when there is nothing to play.
    HOST_ONLY virtual const std::shared_ptr<const StateGraph>& graph() const { return m_Graph; }
    /// Null for an index that is no slot, or when the clip has been destroyed.
    HOST_ONLY virtual AnimationClip* ClipInSlot(int slot) const;

private:
    Ref<Object> Clone() override { return New<AnimationController>(m_Graph); }
    void ReleaseResources() override { m_Graph.reset(); }

    std::shared_ptr<const StateGraph> m_Graph;
};

} // namespace Engine
