#pragma once

#include "engine/animation/ClipData.h"
#include "engine/scene/Object.h"

namespace Engine {

/// Keyed motion of the bones below an object, played by an Animator or a ClipPlayer. The keys never change; the events
/// may, and every user of the clip then sees the change.
class AnimationClip : public Object {
public:
    /// An empty clip, which can stand for a slot of a controller.
    AnimationClip() = default;
    /// Throws if the data is not valid.
    HOST_ONLY explicit AnimationClip(ClipData data);

    /// Seconds.
    float length() const { return m_Data.length; }
    /// The frames per second it was authored at. Playback is continuous whatever this says.
    float frameRate() const { return m_Data.frameRate; }
    bool isLooping() const { return m_Data.loop; }
    void set_isLooping(bool value) { m_Data.loop = value; }

    const std::vector<ClipEvent>& events() const { return m_Data.events; }
    /// The time is clamped to the clip. Adding the same event twice makes it fire twice.
    void AddEvent(float time, const std::string& method, const std::string& text = "");
    void ClearEvents() { m_Data.events.clear(); }

    HOST_ONLY const std::vector<ClipTrack>& tracks() const { return m_Data.tracks; }

private:
    Ref<Object> Clone() override { return New<AnimationClip>(m_Data); }

    ClipData m_Data;
};

} // namespace Engine
