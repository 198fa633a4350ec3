/*
 * Finds the events that a step of playback passes and later sends them to an object. Collect keeps
 * m_Passed sorted by the distance from the step's start. Deliver takes events from the front until
 * none is left.
 */
#include "engine/animation/ClipEventQueue.h"

#include "engine/animation/AnimationClip.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void ClipEventQueue::Collect(const AnimationClip& clip, double from, double to, bool loop) {
    const bool isForward = to > from;
    const double span = std::abs(to - from);
    for (const ClipEvent& event : clip.events()) {
        const double moment = clip.length() > 0 ? static_cast<double>(event.time) / clip.length() : 0;
        // An event at the far end fires on arrival, as no further step may come; any other on departure.
        const bool isAtEnd = isForward ? moment >= 1 : moment <= 0;
        double distance = isForward ? moment - from : from - moment;
        // Takes off whole rounds: on the way from 0.9 to 1.2, a moment of 0.1 lies at -0.8, which
        // becomes 0.2 and falls within the span of 0.3.
        if (loop) distance -= isAtEnd ? std::ceil(distance) - 1 : std::floor(distance);
        if (!(isAtEnd ? distance > 0 && distance <= span : distance >= 0 && distance < span)) continue;
        m_Passed.insert(std::ranges::upper_bound(m_Passed, distance, {}, &Passed::distance), {distance, event});
    }
}

void ClipEventQueue::Deliver(SceneObject& receiver) {
    while (!m_Passed.empty()) {
        const ClipEvent event = std::move(m_Passed.front().event);
        // Leaves the queue before the call, so that a receiver that reaches the queue finds it
        // consistent.
        m_Passed.erase(m_Passed.begin());
        if (!receiver.IsDestroyed()) receiver.SendMessage(event.method, event.text);
    }
}

} // namespace Engine
