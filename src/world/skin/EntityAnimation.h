#pragma once

#include "engine/animation/Animator.h"

#include <optional>

class XAvatarAnimationMessageAgent;

namespace BigWorld {

class GMEntity;
class XAvatarPart;

/// Drives the animators of an entity's loaded parts. Parameters are addressed by Animator::Hash of their names, and
/// animators by `tag`: a mask of the bits in XAvatar::typeToTag, or -1 for all. Animators that are switched off or have
/// no controller are passed over.
class EntityAnimation {
public:
    using Animator = Engine::Animator;
    using Name = std::optional<std::string>;

    /// An event of Anim_AddAnimationClipEvent was reached. A listener's failure is logged.
    static Engine::Event<void(int entityId, int partType, const std::string& arg)> onAnimationClipEvent;

    HOST_ONLY explicit EntityAnimation(GMEntity& entity) : m_Entity(entity) {}
    EntityAnimation(const EntityAnimation&) = delete;

    /// These set "move" to 0, 1, 2 and 3.
    void Anim_PlayStand(int tag = 1);
    void Anim_PlayRun(int tag = 1) { PlayGait(1, tag); }
    void Anim_PlayRunAdd(int tag = 1) { PlayGait(2, tag); }
    void Anim_PlayRunAway(int tag = 1) { PlayGait(3, tag); }
    void Anim_PlayWalk(int tag = 1);
    /// Keeps the two numbers for the scripts, and plays stand or run.
    void Anim_StandRunBlendIndex(int stand, int run);
    float standBlendTreeIdx() const { return m_StandBlendTreeIdx; }
    float runBlendTreeIdx() const { return m_RunBlendTreeIdx; }
    /// Scripts read it, and nothing sets it.
    bool crossBool() const { return false; }
    /// A change is applied at once if the body is not standing, to the tags of any entity's last run request.
    float runAnimationSpeed() const { return m_RunAnimationSpeed; }
    void set_runAnimationSpeed(float speed);

    void Anim_SetInteger(int id, int value, int tag = -1);
    void Anim_SetBool(int id, bool value, int tag = -1);
    void Anim_SetFloat(int id, float value, int tag = -1);
    void Anim_SetTrigger(int id, int tag = -1);
    /// Of the first animator addressed; 99 when there is none.
    int Anim_GetInteger(int id, int tag = -1) const;
    /// Stops at the first animator that does not override the clip `checkClipExist`, if that is given.
    void Anim_SetTriggerInteger(int trigger, int integer, int integerValue = 0, int tag = 1,
                                const std::string& checkClipExist = "");
    void Anim_SetSpeed(float speed, int tag = -1);
    void Anim_PlayAnim(const std::string& name, int tag = -1);
    void Anim_SetUpdateMode(Animator::UpdateMode mode, int tag = -1);

    Ref<Animator> Anim_GetAnimator(int partType, bool isMainAvatar = true) const;
    /// The clip with which the part's override controller replaces the one of that name.
    Ref<Engine::AnimationClip> Anim_GetAnimationClip(int partType, const std::string& overrideClipName) const;
    bool Anim_IsAnimationClipExist(int partType, const std::string& overrideClipName) const;
    void Anim_SetAnimationController(const Name& assetName, int partType = 0);
    void Anim_SetAnimationControllerEx(const Name& exName, int partType = 0);
    Name Anim_GetAnimationController(int partType = 0) const;

    /// Adds an event at that fraction of the clip, which all its users share. `eventName` is not passed on.
    bool Anim_AddAnimationClipEvent(int partType, const std::string& overrideClipName, float eventTimePct,
                                    const std::string& eventFunctionName = "OnAnimationClipMessage",
                                    const std::string& eventName = "");
    void Anim_ClearAnimationClipEvent(int partType, const std::string& overrideClipName);
    Ref<XAvatarAnimationMessageAgent> Anim_GetMessageAgent(int partType) const;
    void Anim_RemoveMessageAgentEvent(int partType, const std::string& overrideClipName);
    void Anim_ClearMessageAgentEvent(int partType);
    void Anim_CallAnimationClipEvent(int partType, const std::string& arg);

    HOST_ONLY void Anim_InitPartAnimator(const XAvatarPart& part);
    HOST_ONLY void Anim_UnInitPartAnimator(const XAvatarPart& part);
    HOST_ONLY void Anim_Release();
    /// The bones of a hidden entity rest.
    HOST_ONLY void SetPosed(bool posed);

    /// Whether a part has ever brought an animator.
    HOST_ONLY bool HasHadAnimators() const { return m_HasHadAnimators; }
    /// A snapshot, in the order in which the parts were loaded.
    HOST_ONLY std::vector<Ref<Animator>> Addressed(int tag) const;
    /// False for an empty name.
    HOST_ONLY static bool LacksClip(const Animator& animator, const std::string& overrideClipName);

private:
    struct PartAnimator {
        int partType;
        Ref<Animator> animator;
    };
    /// An integer that every usable animator of the entity was last given. Movement asks for the same gait every
    /// frame, and setting it again, which would visit each animator, is skipped while the parts are the same and no
    /// animator's parameters or usability may have changed (StateMachine::changes). A destruction can only leave an
    /// animator unusable, and an unusable one is not set.
    struct SetInteger {
        int id;
        int value;
        std::uint64_t changes;
    };

    template <class Visit> bool ForEachAddressed(int tag, Visit visit) const;
    void Anim_SetupAnimator(const XAvatarPart& part);
    void Anim_UpdateAnimState();
    void PlayGait(int gait, int tag);

    GMEntity& m_Entity;
    std::vector<PartAnimator> m_Animators;
    std::optional<SetInteger> m_LastInteger;
    bool m_HasHadAnimators = false;
    float m_StandBlendTreeIdx = 0;
    float m_RunBlendTreeIdx = 0;
    float m_RunAnimationSpeed = 1;
};

} // namespace BigWorld
