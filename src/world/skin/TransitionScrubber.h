#pragma once

#include "engine/base/Event.h"

#include <string>

namespace Engine {
class Animator;
}

namespace BigWorld {

class GMEntity;

/// Records what an entity's animators do after a trigger, all at once, so that a script can then show any moment of it.
/// The recording is as long as the clip that was playing before. `tag` is EntityAnimation's.
class TransitionScrubber {
public:
    using Done = Engine::Callback<void(float stopTime)>;

    HOST_ONLY explicit TransitionScrubber(GMEntity& entity) : m_Entity(entity) {}
    TransitionScrubber(const TransitionScrubber&) = delete;

    /// The end of the longest recording so far, in seconds.
    float recorderStopTime = 0;

    /// Records, and then calls `recorderDone`; but stops without a call at the first animator that does not override
    /// the clip `checkClipExist`, if that is given. An animator that plays no clip is passed over.
    void Anim_Set(int trigger, int integer, int integerValue = 0, const Done& recorderDone = nullptr, int tag = -1,
                  const std::string& checkClipExist = "");
    /// Records the same transition again.
    void Anim_Play();
    /// The animators stay at the moment last shown.
    void Anim_Stop() { m_IsPlaying = false; }
    /// Shows that moment, if it lies before `recorderStopTime`.
    void Anim_SetUpdateTime(float value);
    /// Forgets the transition, and lets the animators go on by themselves.
    void Anim_Reset();

private:
    struct Transition {
        int trigger = 0;
        int integer = 0;
        int integerValue = 0;
        int tag = -1;
        std::string checkClipExist;
        Done recorderDone;
    };

    void Anim_Bake();
    void Record(Engine::Animator& animator);

    GMEntity& m_Entity;
    Transition m_Transition;
    bool m_IsPlaying = false;
};

} // namespace BigWorld
