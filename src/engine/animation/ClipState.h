#pragma once

#include "engine/animation/AnimationClip.h"

namespace Engine {

/// The playback position and speed of one clip of a ClipPlayer.
class ClipState : public Counted {
public:
    HOST_ONLY ClipState(std::string name, Ref<AnimationClip> clip) : m_Name(std::move(name)), m_Clip(std::move(clip)) {}

    /// Negative plays backwards.
    float speed = 1;
    /// Seconds into the clip; a loop keeps counting past its length.
    float time = 0;

    const std::string& name() const { return m_Name; }
    Ref<AnimationClip> clip() const { return m_Clip; }
    float length() const { return m_Clip->length(); }
    /// The time in lengths of the clip.
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void set_normalizedTime(float value) { time = value * length(); }

private:
    std::string m_Name;
    Ref<AnimationClip> m_Clip;
};

} // namespace Engine
