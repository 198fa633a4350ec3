/*
 * Answers which clip sits in a slot of the state graph, with null for a slot that has none.
 */
#include "engine/animation/AnimationController.h"

#include "engine/animation/StateGraph.h"

namespace Engine {

AnimationController::AnimationController(std::shared_ptr<const StateGraph> graph) : m_Graph(std::move(graph)) {}

std::vector<Ref<AnimationClip>> AnimationController::clips() const {
    std::vector<Ref<AnimationClip>> playing;
    // Goes through the virtual graph() and ClipInSlot, so a derived controller's own clips are
    // listed; empty slots are left out.
    for (int slot = 0; graph() && slot < std::ssize(graph()->clips); ++slot) {
        if (AnimationClip* clip = ClipInSlot(slot)) playing.emplace_back(clip);
    }
    return playing;
}

AnimationClip* AnimationController::ClipInSlot(int slot) const {
    if (!graph() || slot < 0 || slot >= std::ssize(graph()->clips)) return nullptr;
    const Ref<AnimationClip>& clip = graph()->clips[slot];
    return clip ? clip.get() : nullptr;
}

} // namespace Engine
