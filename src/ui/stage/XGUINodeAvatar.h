#pragma once

#include "engine/base/Matrix4x4.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/events/PointerEvent.h"
#include "ui/stage/XGUIAvatar.h"
#include "ui/views/XView.h"

namespace Engine {
class Canvas;
}

namespace XGUI {

/// A character drawn inside a canvas, not through a texture: the model hangs below the node on the layer "UIModel",
/// and its renderers sort just above the canvas, with their queues above its transparent queue.
class XGUINodeAvatar : public XView {
public:
    /// The node on `obj`, built; none when `obj` has none.
    static Ref<XGUINodeAvatar> Get(const Ref<Engine::SceneObject>& obj);

    /// Stored for scripts; the node does not read it.
    bool iscombination = false;
    /// When false, the first build turns the node half round about Y.
    bool isCustomRotation = false;
    Ref<BigWorld::XAvatar> xAvatar() const { return m_XAvatar; }
    void set_xAvatar(const Ref<BigWorld::XAvatar>& avatar) { m_XAvatar = avatar; }
    Ref<XTouchRotTarget> xTouchRotTarget() const { return m_XTouchRotTarget; }
    const std::string& uiBoneName() const { return m_UIBoneName; }
    void set_uiBoneName(const std::string& name);
    const std::string& uiSpeciallyBoneName() const { return m_UISpeciallyBoneName; }
    void set_uiSpeciallyBoneName(const std::string& name);
    /// A template shown on "Pivot".
    const std::string& effectTemplate() const { return m_EffectTemplate; }
    void set_effectTemplate(const std::string& name);
    /// Stored for scripts; the node does not read it.
    bool isShadows() const { return m_IsShadows; }
    void set_isShadows(bool shadows) { m_IsShadows = shadows; }
    /// Added to the canvas's sorting order for the model's renderers.
    int sortingOrder = 0;
    /// The nearest canvas above the node; none outside any.
    PROPERTY Ref<Engine::Canvas> canvas();
    /// Kept for scripts.
    std::string uiCfgName;
    Engine::Callback<void()> onBodyLoadDone;
    /// Euler angles of the model light, relative to the interface camera.
    Engine::Vector3 avatarLightDir;
    Engine::Callback<void(int partType)> onPartLoadDone;
    Engine::Callback<void()> onPosChange;
    Engine::Color color1, color2, color3;

    /// Adds or refreshes one part; `fileName` is not used.
    void SetAvatarInfo(const XGUIAvatar::AvatarPartInfo& partInfo, const std::string& fileName);
    /// Has no effect.
    void SetOtherAvatarInfo(const XGUIAvatar::AvatarPartInfo& partInfo);
    void UpdatePartsOrder();
    void SetAvatarTransform(Engine::Vector3 pos, Engine::Vector3 rot, Engine::Vector3 scale);
    /// In world space.
    void SetAvatarPosition(Engine::Vector3 pos);
    void SetAvatarRotation(Engine::Vector3 rot);
    void SetAvatarScale(Engine::Vector3 scale);
    void SetPartScale(int partType, float scale);
    /// Scales the part, like SetPartScale.
    void SetPartPositionOffset(int partType, float scale);
    /// Each number is 0xAARRGGBB.
    void SetMulityColors(uint32_t colorNum1, uint32_t colorNum2, uint32_t colorNum3);
    void SetHairColor(uint32_t colorNum);
    void SetSaturation(int saturation);
    /// The callback gets the name of the object clicked through `raycastGraphic`.
    void SetClickAvatar(const Engine::Callback<void(std::string name)>& callback,
                        const Ref<Engine::Transform>& raycastGraphic);
    void SetAnimations(const std::vector<std::string>& anims) { m_ActionNames = anims; }
    /// Counts from 1; "" outside the names.
    std::string GetAnimations(int index) const;
    /// The body's animation queue plays "prefix|state|state".
    void Anim_PlayQueue(const std::string& str);
    /// On the body: the trigger, then the integer.
    void PlayActionAnim(int trigger, int integer, int integerValue);
    void Anim_SetFloat(int id, float value, int partType);
    /// On the body.
    void Anim_SetTrigger(int id);
    /// Whether the part's override controller replaces the clip of that name.
    bool Anim_IsAnimationClipExist(int partType, const std::string& overrideClipName);
    bool Anim_IsAnimationClipExist(const Ref<Engine::Animator>& animator, const std::string& overrideClipName);
    void SetDragTarget(const Ref<Engine::Transform>& ts);
    /// Empties the model; the next Get builds a new one.
    void ClearAvatar();
    void OnDestroy() override;

private:
    /// A half turn about Y, for the model light.
    static const Engine::Matrix4x4 s_ArtLightEnv;

    void mAwake();
    void OnPartLoaded(Ref<BigWorld::XAvatarPart> part);
    void OnPartUninstall(Ref<BigWorld::XAvatarPart> part);
    void OnPartEffect(Ref<BigWorld::XAvatarPart> part, bool loaded);
    void UpdateOrder(const Ref<Engine::Transform>& root);
    void UpdateUIBoneTransform();
    void OnClick(Ref<Engine::PointerEvent> event);

    Ref<TemplateLoader> m_TemplateLoader;
    Ref<Engine::Transform> m_Pivot;
    Ref<Engine::Transform> m_Transform;
    Ref<Engine::Transform> m_XAvatarTs;
    Ref<BigWorld::XAvatar> m_XAvatar;
    Ref<XTouchRotTarget> m_XTouchRotTarget;
    std::string m_UIBoneName;
    std::string m_UISpeciallyBoneName;
    std::string m_EffectTemplate;
    std::vector<std::string> m_ActionNames;
    bool m_IsShadows = false;
    int m_LayerMask = 0;
    Ref<Engine::Canvas> m_Canvas;
    Ref<XGUIAvatarAnimationQueue> m_AnimationQueue;
    Engine::Callback<void(std::string name)> m_OnClickAvatar;
    Engine::RaycastHit tempRaycastHit;
    bool mbAwake = false;
};

} // namespace XGUI
