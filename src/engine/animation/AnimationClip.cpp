/*
 * Checks a clip's data, extends its length to the latest key and clamps its events to it.
 */
#include "engine/animation/AnimationClip.h"

namespace Engine {

AnimationClip::AnimationClip(ClipData data) : m_Data(std::move(data)) {
    ValidateClip(m_Data);
    for (const ClipTrack& track : m_Data.tracks) m_Data.length = std::max(m_Data.length, track.times.back());
    // Taken out and added again now that the length is final, for AddEvent clamps to it.
    for (const ClipEvent& event : std::exchange(m_Data.events, {})) AddEvent(event.time, event.method, event.text);
}

void AnimationClip::AddEvent(float time, const std::string& method, const std::string& text) {
    // NaN fails the comparison and becomes 0.
    const float clamped = time > 0 ? std::min(time, length()) : 0;
    m_Data.events.push_back({clamped, method, text});
}

} // namespace Engine
