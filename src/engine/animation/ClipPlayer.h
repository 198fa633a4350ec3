#pragma once

#include "engine/animation/ClipEventQueue.h"
#include "engine/animation/ClipState.h"
#include "engine/animation/PoseMixer.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

/// Plays one clip at a time on its object, with no controller: for props, labels and effects. A clip that does not loop
/// ends by leaving its last pose and rewinding its state.
class ClipPlayer : public Behaviour {
public:
    /// The default clip.
    STORED Ref<AnimationClip> clip;
    /// Whether the default clip starts each time the player is enabled or shown.
    STORED bool playAutomatically = true;

    /// Offers a further clip under a name, replacing an earlier one of that name.
    void AddClip(const Ref<AnimationClip>& added, const std::string& name);
    /// One for each clip, the default one included.
    std::vector<Ref<ClipState>> states() const;
    /// None when there is no clip of that name.
    Ref<ClipState> GetState(const std::string& name) const;

    /// Plays the default clip; false without one.
    bool Play();
    /// Plays from the state's own time, so a state that is playing goes on; any other is stopped. A rewound state with
    /// a negative speed plays from its end. False when there is no clip of that name.
    bool Play(const std::string& name);
    /// Rewinds the playing state and leaves the pose as it is.
    void Stop();
    bool isPlaying() const { return static_cast<bool>(m_Playing); }
    bool IsPlaying(const std::string& name) const { return m_Playing && m_Playing->name() == name; }
    /// Writes the pose at the playing state's time now.
    void Sample();

private:
    friend class AnimationPhase;

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseResources() override;

    void Animate();
    void AddMissingStates() const;

    STORED SCRIPT_NAME("clips") std::vector<Ref<AnimationClip>> m_Clips;
    /// Made on demand, as the stored clips arrive after construction and states are asked for before any hook runs.
    mutable std::vector<Ref<ClipState>> m_States;
    Ref<ClipState> m_Playing;
    PoseMixer m_Mixer{PoseMixer::Unkeyed::Stay};
    ClipEventQueue m_Events;
};

} // namespace Engine
