#pragma once

#include "engine/animation/Animator.h"
#include "engine/base/Color.h"
#include "engine/base/Map.h"

#include <optional>

namespace BigWorld {
class XAvatar;
class XAvatarPart;
} // namespace BigWorld

namespace XGUI {

/// What a stage does with the animators, colours and bones of its model. A call of the Anim_ family reaches the
/// animator of each loaded part whose tag bits lie inside `tag`: 1 the body, 3 the body and the mount, -1 all.
class StageAnimators {
public:
    using AnimatorMap = Engine::Map<int, Ref<Engine::Animator>>;

    /// `runTag` is the tag of the last run call, shared by all stages of the owner's kind.
    HOST_ONLY explicit StageAnimators(int& runTag) : m_RunTag(runTag) {}
    StageAnimators(const StageAnimators&) = delete;

    void Anim_SetInteger(int id, int value, int tag);
    void Anim_SetTrigger(int id, int tag);
    void Anim_SetBool(int id, bool value, int tag);
    void Anim_SetFloat(int id, float value, int tag);
    void Anim_SetTriggerInteger(int trigger, int integer, int integerValue, int tag);
    /// "prefix|state|state": each state for the length of the clip prefix_state.
    void Anim_PlayQueue(const std::string& str, int tag);
    void Anim_SetSpeed(float speed, int tag);
    void Anim_SetUpdateMode(Engine::Animator::UpdateMode mode, int tag);
    void Anim_PlayAnim(const std::string& name, int tag);
    void Anim_PlayStand(int tag);
    void Anim_PlayRun(int tag);
    void Anim_PlayRunAdd(int tag);
    void Anim_StandRunBlendIndex(int stand, int run);
    void Anim_SetAnimationController(const std::string& assetName, int partType);
    void Anim_SetAnimationControllerEx(const std::string& exName, int partType);
    std::optional<std::string> Anim_GetAnimationController(int partType) const;
    /// `isMainAvatar` is not used.
    Ref<Engine::Animator> Anim_GetAnimator(int partType, bool isMainAvatar) const;
    float runAnimationSpeed() const { return m_RunAnimationSpeed; }
    void set_runAnimationSpeed(float speed);
    float standBlendTreeIdx() const { return m_StandBlendTreeIdx; }
    float runBlendTreeIdx() const { return m_RunBlendTreeIdx; }
    bool crossBool() const { return m_CrossBool; }
    Ref<AnimatorMap> mainAvatarAnimators() const { return m_MainAvatarAnimators; }

    /// Each number is 0xAARRGGBB.
    void SetMulityColors(uint32_t colorNum1, uint32_t colorNum2, uint32_t colorNum3);
    void SetHairColor(uint32_t colorNum);
    void SetSaturation(int saturation);
    Engine::Color color1, color2, color3;
    void SetAnimations(const std::vector<std::string>& anims) { m_ActionNames = anims; }
    /// Has no effect.
    void PlayAnim(int animNum, int partType);

    /// The model, and the object whose animation queue Anim_PlayQueue drives.
    HOST_ONLY void Attach(const Ref<BigWorld::XAvatar>& model, const Ref<Engine::Transform>& queueHolder);
    /// Each selected animator, over a snapshot of the map.
    template <class Action> HOST_ONLY void ForEach(int tag, Action action);
    HOST_ONLY void Anim_RefreshRunAnimSpeed();
    /// A completed part: its animator is registered when its type has a tag, then all stand; a flagged part is pinned.
    HOST_ONLY void OnPartComplete(const Ref<BigWorld::XAvatarPart>& part);
    /// The model leaving the part goes back to the shared pool without the stage's pin.
    HOST_ONLY void OnPartUninstall(const Ref<BigWorld::XAvatarPart>& part);
    /// Unpins the flagged parts and unloads the model.
    HOST_ONLY void ClearModel();
    /// The UI bone's pose, onto `pivot`: `specialBone` when the body has it, else `bone`; nothing while `bone` is
    /// empty.
    HOST_ONLY void ApplyUIBone(const Ref<Engine::Transform>& pivot, const std::string& bone,
                               const std::string& specialBone, bool keepScaleOne) const {
        ApplyUIBone(m_XAvatar, pivot, bone, specialBone, keepScaleOne);
    }
    HOST_ONLY static void ApplyUIBone(const Ref<BigWorld::XAvatar>& model, const Ref<Engine::Transform>& pivot,
                                      const std::string& bone, const std::string& specialBone, bool keepScaleOne);
    /// Decodes the three colours and hands them to the model, when there is one.
    HOST_ONLY static void SetMulityColors(const Ref<BigWorld::XAvatar>& model, const uint32_t (&numbers)[3],
                                          Engine::Color& first, Engine::Color& second, Engine::Color& third);
    HOST_ONLY static void SetHairColor(const Ref<BigWorld::XAvatar>& model, uint32_t number, Engine::Color& color);
    HOST_ONLY static int MoveHash();
    /// The tag bits of the part type, when it has any.
    HOST_ONLY static std::optional<int> TagBits(int partType);
    HOST_ONLY static bool Anim_ValidAmiator(const Ref<Engine::Animator>& animator);

private:
    void Anim_InitPartAnimator(const Ref<BigWorld::XAvatarPart>& part);

    int& m_RunTag;
    Ref<BigWorld::XAvatar> m_XAvatar;
    Ref<Engine::Transform> m_QueueHolder;
    Ref<AnimatorMap> m_MainAvatarAnimators;
    float m_StandBlendTreeIdx = 0;
    float m_RunBlendTreeIdx = 0;
    bool m_CrossBool = false;
    float m_RunAnimationSpeed = 1;
    std::vector<std::string> m_ActionNames;
};

template <class Action> void StageAnimators::ForEach(int tag, Action action) {
    if (!m_MainAvatarAnimators) return;
    for (const int partType : m_MainAvatarAnimators->Keys()) {
        const Ref<Engine::Animator>* held = m_MainAvatarAnimators->Find(partType);
        const Ref<Engine::Animator> animator = held ? *held : nullptr;
        const std::optional<int> bits = TagBits(partType);
        if (!bits || *bits == 0) continue;
        if (tag != -1 && (*bits & ~tag) != 0) continue;
        if (Anim_ValidAmiator(animator)) action(*animator);
    }
}

} // namespace XGUI
