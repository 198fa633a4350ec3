#pragma once

#include "engine/base/List.h"
#include "ui/stage/StageAnimators.h"
#include "ui/stage/XGUIAvatar.h"

namespace XGUI {

class XGUIMultiAvatar;

/// One model of a multi-model stage: a pooled object below the stage that is itself the model root, with a "Pivot"
/// that carries the model. It places itself by its own position, rotation and scale.
class XGUIPureAvatar : public Engine::Behaviour {
public:
    using SlotList = Engine::List<Ref<XGUIPureAvatar>>;

    /// The live slots, in the order they were got.
    PROPERTY static Ref<SlotList> s_XGUIPureAvatars();
    /// A pooled slot or a new one, below `parent`, for `index`.
    static Ref<XGUIPureAvatar> Get(const Ref<Engine::Transform>& parent, int index);
    /// Clears the slot and pools it; a slot that is not live is only cleared.
    static void Release(const Ref<XGUIPureAvatar>& avatar);

    /// The stage that owns the slot.
    Ref<XGUIMultiAvatar> xGUIMultiAvatar() const { return m_XGUIMultiAvatar.Lock(); }
    void set_xGUIMultiAvatar(const Ref<XGUIMultiAvatar>& stage) { m_XGUIMultiAvatar = stage; }
    Ref<Engine::Transform> avatarTs() const { return m_AvatarTs; }
    Ref<Engine::Transform> pivotTs() const { return m_PivotTs; }
    Ref<BigWorld::XAvatar> xAvatar() const { return m_XAvatar; }
    /// A template shown on "Pivot".
    const std::string& effectTemplate() const { return m_EffectTemplate; }
    void set_effectTemplate(const std::string& name);
    Ref<TemplateLoader> effectLoader() const { return m_TemplateLoader; }
    /// (-999, -999, -999) keeps the present value.
    Engine::Vector3 uiPosistion() const { return m_UIPosistion; }
    void set_uiPosistion(Engine::Vector3 position);
    Engine::Vector3 uiRotation() const { return m_UIRotation; }
    void set_uiRotation(Engine::Vector3 angles);
    Engine::Vector3 uiScale() const { return m_UIScale; }
    void set_uiScale(Engine::Vector3 scale);
    std::string uiBoneName;
    /// Preferred to `uiBoneName` when the body has it.
    const std::string& uiSpeciallyBoneName() const { return m_UISpeciallyBoneName; }
    void set_uiSpeciallyBoneName(const std::string& name);
    /// Gets the slot's index and the part type.
    Engine::Callback<void(int index, int partType)> onPartLoadDone;
    /// The pivot keeps scale one.
    bool iscombination = false;
    /// The body's spring bones run.
    bool isUseSpring = true;
    Ref<XTouchRotTarget> xTouchRotTarget() const { return m_XTouchRotTarget; }
    void set_xTouchRotTarget(const Ref<XTouchRotTarget>& target) { m_XTouchRotTarget = target; }

    /// Takes the index and the present parent; the objects are made at the first wake only.
    void mAwake(int index);
    void SetAvatarInfo(const XGUIAvatar::AvatarPartInfo& partInfo);
    void SetTransform(Engine::Vector3 pos, Engine::Vector3 rot, Engine::Vector3 scale);
    void UpdateAvatarTransform();
    /// Gives the model the stage's light direction.
    void UpdateAvatarCustomLight();
    void ClearAvatar();
    /// The part's scale relative to the slot.
    void SetPartScale(int partType, Engine::Vector3 scale);
    /// A trigger, then the float parameter `integer`.
    void Anim_SetTriggerFloat(int trigger, int integer, float floatValue, int tag);
    INLINE_MEMBERS StageAnimators animators{s_run_tag};

private:
    /// The tag of the last run call, on any slot.
    static int s_run_tag;

    void onPartComplete(Ref<BigWorld::XAvatarPart> part);
    void onPartUninstall(Ref<BigWorld::XAvatarPart> part);
    void UpdateUIBoneTransform();
    void OnDestroy() override;

    WeakRef<XGUIMultiAvatar> m_XGUIMultiAvatar;
    Ref<Engine::Transform> m_AvatarTs;
    std::string m_EffectTemplate;
    Ref<TemplateLoader> m_TemplateLoader;
    Ref<BigWorld::XAvatar> m_XAvatar;
    Engine::Vector3 m_UIPosistion = {-999, -999, -999};
    Engine::Vector3 m_UIRotation = {-999, -999, -999};
    Engine::Vector3 m_UIScale = {-999, -999, -999};
    std::string m_UISpeciallyBoneName;
    Ref<Engine::Transform> m_Transform;
    Ref<Engine::Transform> m_PivotTs;
    int m_index = 0;
    Ref<XTouchRotTarget> m_XTouchRotTarget;
    Ref<XGUIAvatarAnimationQueue> m_AnimationQueue;
    bool mbAwake = false;
};

} // namespace XGUI
