#pragma once

#include "avatar/world/PartMaterials.h"
#include "avatar/world/SkinCrossFade.h"
#include "engine/base/Map.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

#include <optional>

class XAvatarAnimationExSplit;

namespace Engine {
class Animator;
class OverrideController;
class ParentConstraint;
} // namespace Engine

namespace BigWorld {

class EntityRenderReplace;
class XAvatar;
class XAvatarBoneEffect;

/// One part of a world avatar: a model, its override controller and its bone effect, and perhaps a bone of another part
/// for the model to follow. Each of the three has a wanted name and a held ("cur") one. Writing a name queues the part
/// and the old piece stays until the new one is at hand; an empty name unloads at once. A load that fails is logged and
/// resets both names to none.
class XAvatarPart : public Engine::Counted {
public:
    /// None and "" are different names, but both ask for nothing.
    using Name = std::optional<std::string>;
    using BoneMap = Engine::Map<std::string, Ref<Engine::Transform>>;
    using SkinnedMeshRenderer = Engine::SkinnedMeshRenderer;

    XAvatarPart(const Ref<XAvatar>& xavatar, int partType);

    /// Written directly, these change nothing until the next load, OnVisible or UpdateParentConstraint.
    bool visible = true;
    int m_ParentPartType = -1;
    Name m_ParentBoneName;
    Engine::Vector3 m_ScaleFactor = Engine::Vector3::one();
    bool m_isNeedShadow = true;
    /// Asks an interface stage to pin the part where it first stands.
    bool isStaticUI = false;

    INLINE_MEMBERS PartMaterials materials{*this};
    INLINE_MEMBERS SkinCrossFade crossFade{*this};

    Ref<XAvatar> xavatar() const;
    int partType() const { return m_PartType; }

    const Name& assetName() const { return m_AssetName; }
    void set_assetName(const Name& name);
    const Name& curAssetName() const { return m_CurAssetName; }
    /// The model's root; none while no model is held.
    Ref<Engine::Transform> transform() const { return m_Transform; }
    /// Every active transform of the model by name, the first of each; none before the first model.
    Ref<BoneMap> allBone() const { return m_AllBone; }
    Ref<Engine::Transform> GetBone(const std::string& boneName) const;

    const Name& animationAssetName() const { return m_AnimationAssetName; }
    void set_animationAssetName(const Name& name);
    const Name& curAnimationAssetName() const { return m_CurAnimationAssetName; }
    /// While "x_tpose.prefab" is held, writing "fight" asks for the controller "x_oc_fight.overrideController".
    const Name& animationExName() const { return m_AnimationExName; }
    void set_animationExName(const Name& suffix);
    /// The installed controller, which is shared with all who have it.
    Ref<Engine::OverrideController> aoc() const { return m_Controller; }

    /// Each loading pass derives this anew from the model; `boneEffectActive` is the lasting switch.
    const Name& boneEffAssetName() const { return m_BoneEffAssetName; }
    void set_boneEffAssetName(const Name& name);
    const Name& curBoneEffAssetName() const { return m_CurBoneEffAssetName; }
    bool boneEffectActive() const { return m_BoneEffectActive; }
    void set_boneEffectActive(bool active);
    Ref<Engine::Transform> boneEffecTransform() const { return m_BoneEffectRoot; }
    Ref<XAvatarBoneEffect> boneEffectComponent() const { return m_BoneEffect; }

    /// -1 for a part that follows no other.
    int parentPartType() const { return m_ParentPartType; }
    void set_parentPartType(int type) { m_ParentPartType = type; }
    const Name& parentBoneName() const { return m_ParentBoneName; }
    void set_parentBoneName(const Name& name) { m_ParentBoneName = name; }
    Ref<Engine::ParentConstraint> parentConstraint() const { return m_ParentConstraint; }
    Engine::Vector3 scaleFactor() const { return m_ScaleFactor; }
    void set_scaleFactor(Engine::Vector3 scale);
    bool isNeedShadow() const { return m_isNeedShadow; }
    void set_isNeedShadow(bool needed) { m_isNeedShadow = needed; }

    /// The main renderer: the Body skin's, else the first active one in the model.
    PROPERTY Ref<SkinnedMeshRenderer> skinnedMeshRenderer();
    /// As above for Body; the skin's renderer for the other slots.
    HOST_ONLY Ref<SkinnedMeshRenderer> RendererOf(RendererSlot slot);
    Ref<SkinnedMeshRenderer> bodySkinnedMeshRenderer() const { return m_Renderers[int(RendererSlot::Body)]; }
    Ref<SkinnedMeshRenderer> hairSkinnedMeshRenderer() const { return m_Renderers[int(RendererSlot::Hair)]; }
    Ref<SkinnedMeshRenderer> faceSkinnedMeshRenderer() const { return m_Renderers[int(RendererSlot::Face)]; }
    Ref<SkinnedMeshRenderer> handSkinnedMeshRenderer() const { return m_Renderers[int(RendererSlot::Hand)]; }
    Ref<SkinnedMeshRenderer> legSkinnedMeshRenderer() const { return m_Renderers[int(RendererSlot::Leg)]; }
    Ref<SkinnedMeshRenderer> armorSkinnedMeshRenderer() const { return m_Renderers[int(RendererSlot::Armor)]; }

    void SetDirty();
    /// One pass towards the wanted names. It drops what is no longer wanted when it arrives, so it may take several.
    virtual Engine::Routine LoadAsset();
    /// Whether every wanted name is the held one.
    virtual bool IsLoadComplete() const;
    /// For the avatar's queue: LoadAsset, and then what an interrupted pass has left undone.
    HOST_ONLY Engine::Routine LoadPass();
    /// False when the part is complete, and when it neither holds nor wants a model.
    HOST_ONLY bool NeedsAnotherPass() const;

    void SetVisible(bool value);
    virtual void OnVisible();
    void UpdateScale();
    /// Without the parent's bone the model stands at the avatar's origin.
    void UpdateParentConstraint();
    /// Hangs the bone effect's children on the model's bones.
    void UpdateEffectConstraint();

    /// The model goes to its pool, with controller and bone effect. The wanted names stay.
    void ClearModel();
    void ClearModelEffect();
    void ClearAnimation();
    /// Also forgets all names, the attachment, the scale and the visibility.
    virtual void Clear();

    /// Accepted and ignored.
    void SetMaterial(const std::string& /*materialName*/) {}
    /// Nothing when the model has no animator.
    void Anim_SetFloat(int id, float value);
    void Anim_SetTrigger(int id);
    void Anim_SetInteger(int id, int value);

    /// Names two nodes of the model, of which index 0 shows the source and 1 the target.
    void InitReplaceRenderName(const std::string& source, const std::string& target);
    void SetReplaceRenderActive(int index);

protected:
    virtual void OnSkeletonComplete();
    /// The model is about to go to its pool, and the avatar has been told.
    virtual void OnModelRelease() {}
    virtual void FinishPass();
    /// Reports the part to the avatar, if it is complete.
    void InvokePartComplete();
    /// Logs a warning whose pattern starts with the avatar's name and the part's type.
    void WarnOfLoad(std::string_view pattern, const std::string& assetName = "", const std::string& error = "") const;
    void DropBoneEffect();

    /// Whether the name asks for something that is not held.
    static bool IsPending(const Name& wanted, const Name& held);

    WeakRef<XAvatar> m_Avatar;
    std::array<Ref<SkinnedMeshRenderer>, kRendererSlots.size()> m_Renderers;

private:
    Engine::Routine LoadModel();
    Engine::Routine LoadModelAnimaton();
    Engine::Routine LoadModelEffect();
    void ChooseModelVariant();
    void InstallModel(const Ref<Engine::SceneObject>& model, const std::string& name);
    void InstallController(const Ref<Engine::OverrideController>& controller, const std::string& name);
    void InstallBoneEffect(const Ref<Engine::SceneObject>& effect, const std::string& name);
    void MapBones();
    void UpdateAttachedParts();
    void DetachFromParent();
    Ref<Engine::Animator> FindAnimator() const;

    int m_PartType;
    Name m_AssetName;
    Name m_CurAssetName;
    Name m_AnimationAssetName;
    Name m_CurAnimationAssetName;
    Name m_AnimationExName;
    Name m_BoneEffAssetName;
    Name m_CurBoneEffAssetName;
    bool m_BoneEffectActive = true;
    /// A model has been installed and the avatar has not been told yet.
    bool m_OwesReport = false;
    /// Listeners hear of an unloading while it is under way, and may ask for it again.
    bool m_IsClearingModel = false;
    bool m_IsClearingEffect = false;

    Ref<Engine::Transform> m_Transform;
    Ref<BoneMap> m_AllBone;
    Ref<Engine::ParentConstraint> m_ParentConstraint;
    Ref<Engine::OverrideController> m_Controller;
    Ref<XAvatarAnimationExSplit> m_AvatarAnimationExSplit;
    Ref<Engine::Transform> m_BoneEffectRoot;
    Ref<XAvatarBoneEffect> m_BoneEffect;
    Ref<EntityRenderReplace> m_RenderReplace;
};

} // namespace BigWorld
