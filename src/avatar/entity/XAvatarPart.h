#pragma once

#include "avatar/entity/PartActionEffects.h"
#include "avatar/entity/PartBoneEffect.h"
#include "avatar/entity/PartClips.h"
#include "avatar/entity/XAvatar.h"

namespace Engine {
class SkinnedMeshRenderer;
}

class XAvatarSkinned;
class XMaterialComponent;

/// One part of an XAvatar: a skeleton, a skinned mesh, or both. The mesh is bound by bone names to the part's own
/// skeleton or else to that of its attach target, another part on whose bones it may also hang.
class XAvatarPart : public Engine::Counted {
public:
    using Name = XAvatar::Name;
    using BoneMap = Engine::Map<std::string, Ref<Engine::Transform>>;

    /// The attach bone name that stands for the root of the target's skeleton.
    static std::string rootSk;
    /// The light of avatars whose materials follow the quality level.
    static Engine::Vector3 globalEntityLightDir;

    /// The type of the attach target. A change takes effect with the next UpdateBones.
    int attachPartType;

    INLINE_MEMBERS PartClips clips{*this};
    INLINE_MEMBERS PartActionEffects actionEffects{*this};
    INLINE_MEMBERS PartBoneEffect boneEffect{*this};

    /// Loads nothing: the two names count only once they are written to `meshAsset` and `skeletonAsset`.
    XAvatarPart(const Ref<XAvatar>& xavatar, int partType, const Name& mesh, const Name& skeleton, int attachPartType,
                std::string attachBoneName);
    /// Adopts whichever of the two objects is given.
    CONSTRUCTOR static Ref<XAvatarPart> FromObjects(const Ref<XAvatar>& xavatar, int partType,
                                                    const Ref<Engine::SceneObject>& mesh,
                                                    const Ref<Engine::SceneObject>& skeleton, int attachPartType,
                                                    const std::string& attachBoneName);
    HOST_ONLY ~XAvatarPart() override;

    int partType() const { return m_PartType; }
    Ref<XAvatar> xAvatar() const { return m_XAvatar.Lock(); }
    std::string ToString() const;

    /// The wanted templates. What the part has stays until its successor is there, also when that fails to load; an
    /// empty name unloads at once.
    const Name& skeletonAsset() const { return m_Skeleton.wanted; }
    void set_skeletonAsset(const Name& name);
    const Name& meshAsset() const { return m_Mesh.wanted; }
    void set_meshAsset(const Name& name);
    /// The names of what is loaded.
    const Name& doneSkeletonPath() const { return m_Skeleton.current; }
    const Name& doneMeshPath() const { return m_Mesh.current; }
    Ref<Engine::Transform> transformSkeleton() const { return m_Skeleton.Root(); }
    Ref<Engine::Transform> transformMesh() const { return m_Mesh.Root(); }
    /// Unloads both and forgets their names.
    void Clear();

    /// The bone to hang on; with none the mesh is only bound.
    const std::string& attachBoneName() const { return m_AttachBoneName; }
    void set_attachBoneName(const std::string& name);
    PROPERTY int AttachPartType() const { return attachPartType; }
    PROPERTY const std::string& AttachBoneName() const { return m_AttachBoneName; }
    Ref<XAvatarPart> GetAttachTargetPart() const;

    /// Every transform of the skeleton by name; of namesakes, the first. None until there has been a skeleton.
    Ref<BoneMap> allBones() const;
    Ref<Engine::Transform> GetBone(const std::string& boneName) const;
    bool optimeizeSceneObjects() const { return false; }
    /// The mesh's first; in a part that wants no mesh, the first on a child of the skeleton's root.
    Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer() const;

    /// Hangs the part on its bone, binds the mesh and shows both. Hides them while a target body waits for its mesh.
    void UpdateBones();
    void OnAttachSkeletionChange(const Ref<XAvatarPart>& /*targetPart*/) { UpdateBones(); }
    /// Leaves the target's bones before they go.
    void OnAttachPreSkeletionChange(const Ref<XAvatarPart>& targetPart);
    /// Switches the bone chains on the skeleton's root, in a part that wants a mesh.
    void SecondaryBoneEnabled(bool enabled);

    /// On the mesh, or on the skeleton of a part that wants none.
    Ref<XMaterialComponent> xMaterialComponent() const;
    /// These bring the materials and effects in line with the avatar's settings.
    void MaterialQualityUpdate();
    void UpdateMaterialShader();
    void EffectQualityUpdate();
    void UpdateMaterialLight(bool enabled, Engine::Vector3 dir, Engine::Color color);
    /// Restores the shaders and lets go of the material component.
    void ClearMaterialQuality();
    /// Colours the first material with "hair" in its name. `color` is hexadecimal, without "#".
    void ChangeHairColor(const std::string& color);
    void UpdateShadow(bool isRemove);

    /// These two have no effect.
    void Fade(float /*stValue*/, float /*toValue*/, float /*duration*/) {}
    void ClearMatEff(const Ref<Engine::SceneObject>& /*object*/) {}

    /// False once the avatar is destroyed; loads that end after that are dropped.
    HOST_ONLY bool HasAvatar() const;

private:
    struct Slot {
        Name wanted;
        Name current;
        Ref<Engine::SceneObject> instance;

        Ref<Engine::Transform> Root() const { return instance ? instance->transform() : nullptr; }
    };

    void LoadSkeleton();
    void LoadMesh();
    void ReplaceSkeleton(Ref<Engine::SceneObject> instance, std::string name);
    void OnLoadFinishInitSkeleton(Ref<Engine::SceneObject> instance, std::string name);
    void OnLoadFinishInitMesh(Ref<Engine::SceneObject> instance);
    void OnSkeletonComplete();
    void OnMeshComplete();
    void ClearSkeleton();
    void ReleaseSkeleton();
    void ClearMesh();
    void ClearAttachments();
    void Release(const Ref<Engine::SceneObject>& instance, const Name& name) const;

    bool WantsMesh() const;
    bool IsBodyAwaitingMesh() const;
    void Show(bool shown) const;
    void SetParent(const Ref<Engine::Transform>& parent) const;
    void BindMesh(const BoneMap& bones);
    /// Nothing unless the mesh is bound to that skeleton.
    void UnbindMesh(const Ref<Engine::Transform>& skeleton) const;
    void InitXMaterialComponent(const Ref<Engine::SceneObject>& carrier);

    WeakRef<XAvatar> m_XAvatar;
    int m_PartType;
    std::string m_AttachBoneName;
    Slot m_Skeleton;
    Slot m_Mesh;
    bool m_IsAnnouncingUnload = false;
    Ref<XAvatarSkinned> m_XAvatarSkinned;
    Ref<XMaterialComponent> m_MaterialComponent;
    mutable Ref<BoneMap> m_AllBones;
    mutable Ref<Engine::SkinnedMeshRenderer> m_SkinnedMeshRenderer;
};
