#pragma once

#include "engine/animation/ParentConstraint.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "story/avatars/HeadLookController.h"
#include "story/avatars/XStoryAvatarBoneEffect.h"

class XStoryAvatarNew;

/// One part of a story avatar: a model that the avatar-control track hands over ready made, whose bones it maps by
/// name, which follows a bone of its parent part, and which carries a bone-effect holder. Taking the pieces is
/// immediate; nothing here loads, destroys or releases an object.
class XStoryAvatarPartNew : public Engine::Counted {
public:
    using BoneMap = Engine::Map<std::string, Ref<Engine::Transform>>;
    using MaterialList = Engine::List<Ref<Engine::Material>>;

    XStoryAvatarPartNew(const Ref<XStoryAvatarNew>& avatar, int type);

    int _MultiColorEnabled_ID;
    Engine::WeakRef<XStoryAvatarNew> xavatar;
    Ref<Engine::SkinnedMeshRenderer> bodySkinnedMeshRenderer, hairSkinnedMeshRenderer, faceSkinnedMeshRenderer;
    Ref<XStoryAvatarBoneEffect> boneEffectComponent;
    /// Wanted and taken names of the model and of the bone effect; only IsLoadComplete reads them.
    std::optional<std::string> curAssetName, curBoneEffAssetName;
    Ref<Engine::Transform> boneEffecTransform;
    int partType;
    int parentPartType = -1;
    Ref<Engine::ParentConstraint> parentConstraint;
    /// The bone of the parent part that this part follows.
    std::optional<std::string> parentBoneName;
    /// The model's transform.
    Ref<Engine::Transform> transform;
    /// The model's transforms by name, the first of a name winning; none until a model is taken.
    Ref<BoneMap> allBone;
    /// Set and used by the track and the directors.
    Ref<Engine::SpringBones> springRig;
    Ref<HeadLookController> headLookController;
    /// The model the part shows, and its bone-effect holder.
    Ref<Engine::SceneObject> assetTemplate;
    Ref<Engine::SceneObject> boneEffectAssetTemplate;

    const std::optional<std::string>& assetName() const { return m_AssetName; }
    /// A new name that is not empty makes the part dirty.
    void set_assetName(std::optional<std::string> name);
    const std::optional<std::string>& boneEffAssetName() const { return m_BoneEffAssetName; }
    void set_boneEffAssetName(std::optional<std::string> name);
    bool visible() const { return m_Visible; }
    float scaleFactor() const { return m_ScaleFactor; }
    /// A new factor rescales the model at once.
    void set_scaleFactor(float factor);

    /// The first skinned renderer under the model, recorded as the body slot's renderer once found.
    PROPERTY Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer();
    /// Each made on first use.
    PROPERTY Ref<Engine::MaterialPropertyBlock> bodyMaterialPropertyBlock();
    PROPERTY Ref<Engine::MaterialPropertyBlock> hairMaterialPropertyBlock();
    PROPERTY Ref<Engine::MaterialPropertyBlock> faceMaterialPropertyBlock();
    bool hasBodyBlock() const { return m_BodyBlock != nullptr; }

    /// Takes the pieces now, through the owner.
    void SetDirty();
    virtual void LoadAsset();
    virtual void OnSkeletonComplete();
    virtual void InvokePartComplete();
    virtual bool IsLoadComplete();
    virtual void ClearModel();
    virtual void OnVisible();
    /// Resets the visibility and the link and naming data; the model, bones, renderers and blocks stay.
    virtual void Clear();
    virtual void GetBodyMaterials(const Ref<MaterialList>& list);
    virtual void GetHairMaterials(const Ref<MaterialList>& list);
    virtual void GetFaceMaterials(const Ref<MaterialList>& list);

    /// Takes the bone-effect holder and puts its children on this part's bones.
    void LoadModelEffect();
    /// The model's bone of that name, or none.
    Ref<Engine::Transform> GetBone(const std::string& boneName) const;
    /// Shows or hides the model without changing `visible`.
    void ShowPart(bool b);
    void SetVisible(bool value);
    /// Follows the parent part's bone, or waits at the local origin while there is none.
    void UpdateParentConstraint();
    void UpdateScale();
    void UpdateEffectConstraint();

    /// Applies the blocks to the renderers, and switches the multi-colour keyword on the body's materials.
    void Material_RefreshMaterialPropertyBlock();
    void Material_OnLoadComplete() { Material_RefreshMaterialPropertyBlock(); }
    void Material_OnClear() {}
    static void GetRendererMaterials(const Ref<Engine::Renderer>& renderer, const Ref<MaterialList>& list);
    static void SetLayer(const Ref<Engine::Transform>& t, int layer, bool allChild);

protected:
    /// The layer of the avatar's root object, or the avatar's override.
    int AvatarLayer() const;
    int RootLayer() const;
    /// Takes `assetTemplate` as the model; says whether it is another model than before, whose renderers still want
    /// the part's blocks.
    bool LoadModel();
    /// A new model keeps nothing that pointed into the old one.
    virtual void ForgetModel();

private:
    void MapBones();

    std::optional<std::string> m_AssetName, m_BoneEffAssetName;
    bool m_Visible = true;
    float m_ScaleFactor = 1;
    Ref<Engine::MaterialPropertyBlock> m_BodyBlock, m_HairBlock, m_FaceBlock;
    /// Reused by every refresh, which runs each frame while a showcase lights the avatar.
    Ref<MaterialList> m_RefreshList;
};
