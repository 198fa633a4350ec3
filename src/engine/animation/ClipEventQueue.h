#pragma once

#include "engine/animation/ClipData.h"

namespace Engine {

class AnimationClip;
class SceneObject;

/// The clip events that one step of playback has passed. They wait here until the step is over, because their
/// receivers may change the player, the clip or its events.
class HOST_ONLY ClipEventQueue {
public:
    /// Queues the events met on the way from `from` to `to`, in either direction. Both are in lengths of the clip.
    /// A step over several rounds of a loop meets each event once.
    void Collect(const AnimationClip& clip, double from, double to, bool loop);
    /// Calls the queued events in the order they were met. A receiver's failure is logged.
    void Deliver(SceneObject& receiver);
    /// Whether events wait to be delivered.
    bool isPending() const { return !m_Passed.empty(); }

private:
    struct Passed {
        double distance;
        ClipEvent event;
    };
    std::vector<Passed> m_Passed;
};

} // namespace Engine
