#pragma once

#include "avatar/entity/XAvatarSkinned.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/render/SkinnedMeshRenderer.h"

class XStoryAvatar;

/// One part of an XStoryAvatar: a skeleton instance and a mesh instance, the mesh bound to the skeleton's bones by
/// the names its bone data lists. Instances taken by name stay cached under their asset names until the part is
/// cleared; a part shows one skeleton and one mesh at a time.
class XStoryAvatarPart : public Engine::Behaviour {
public:
    using BoneMap = Engine::Map<std::string, Ref<Engine::Transform>>;
    using InstanceCache = Engine::Map<std::string, Ref<Engine::SceneObject>>;

    Ref<Engine::SceneObject> skeletonSceneObject;
    Ref<Engine::SceneObject> meshSceneObject;
    Ref<XAvatarSkinned> xAvatarSkinned;
    Engine::WeakRef<XStoryAvatar> xStoryAvatar;

    int partType() const { return m_PartType; }
    void set_partType(int value) { m_PartType = value; }
    int attachPartType() const { return m_AttachPartType; }
    void set_attachPartType(int value) { m_AttachPartType = value; }
    const std::string& attachBoneName() const { return m_AttachBoneName; }
    void set_attachBoneName(std::string value) { m_AttachBoneName = std::move(value); }
    void SetPartData(int partType, int attachPartType, const std::string& attachBoneName);

    /// The wanted asset names: a new one is loaded, or taken from the cache.
    const std::string& skeletonAsset() const { return m_SkeletonAsset; }
    void set_skeletonAsset(std::string name);
    const std::string& meshAsset() const { return m_MeshAsset; }
    void set_meshAsset(std::string name);

    /// The first skinned renderer on the mesh root or an active object below it, kept once found.
    PROPERTY Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer();
    /// The avatar's part of `attachPartType`, or none.
    Ref<XStoryAvatarPart> attachTargetPart() const;
    PROPERTY Ref<Engine::Transform> transformSkeleton();
    PROPERTY Ref<Engine::Transform> transformMesh();
    /// The skeleton's transforms by name, the first of a name winning; built on first use.
    PROPERTY Ref<BoneMap> allBones();

    void InitSkeleton(const Ref<Engine::SceneObject>& skeleton);
    void InitMesh(const Ref<Engine::SceneObject>& mesh);
    /// Puts the part on its attach bone and binds the mesh to the skeleton's bones.
    void UpdateBones();
    Ref<Engine::Transform> GetBone(const std::string& boneName);
    /// Re-parent `t` (by default the skeleton's transform, else the mesh's), keeping its local pose.
    void SetParent(const Ref<Engine::Transform>& parent, Ref<Engine::Transform> t = nullptr);
    void SetParentEx(const Ref<Engine::Transform>& t, const Ref<Engine::Transform>& parent);
    /// Moves the effect's children named "BONE_boneeff" onto those bones.
    void LoadBoneEffect(const Ref<Engine::SceneObject>& instance);
    void ClearSkeleton();
    void ClearMesh();
    void ClearBoneEffect();
    void Clear();
    void UpdateShadow(bool isRemove);
    void SetPartQuality(const Ref<Engine::SceneObject>& go);
    void InitBoneDynamics(const Ref<Engine::SceneObject>& go);
    static void SetLayer(const Ref<Engine::Transform>& t, int layer, bool allChild);
    void OnAttachPreSkeletionChange(const Ref<XStoryAvatarPart>& part);
    void OnAttachSkeletionChange(const Ref<XStoryAvatarPart>& part);

    /// Instances are cached under their asset names, with "Clone" replaced by ".prefab".
    Ref<InstanceCache> skeletonCache() const { return m_SkeletonCache; }
    Ref<InstanceCache> meshCache() const { return m_MeshCache; }

private:
    enum class Slot { Skeleton, Mesh };

    void InitSkeletonComplete();
    void InitMeshComplete();
    void OnBoneEffectComplete(const Ref<Engine::Transform>& root);
    /// Moves an instance onto the avatar's layer, unless the avatar is on layer number 1.
    void TakeLayer(const Ref<Engine::SceneObject>& instance);
    void Load(Slot slot);
    void OnLoaded(Slot slot, const std::string& name, const Ref<Engine::Object>& asset);
    bool IsUI() const;
    Ref<Engine::Transform> AvatarTransform() const;

    STORED int m_PartType = -1;
    STORED int m_AttachPartType = -1;
    STORED std::string m_AttachBoneName;
    Ref<BoneMap> m_AllBones;
    Ref<Engine::SkinnedMeshRenderer> m_SkinnedMeshRenderer;
    Ref<Engine::Transform> m_TransformSkeleton, m_TransformMesh;
    Ref<InstanceCache> m_SkeletonCache = New<InstanceCache>();
    Ref<InstanceCache> m_MeshCache = New<InstanceCache>();
    std::string m_SkeletonAsset, m_MeshAsset, m_CurMeshAsset, m_CurSkeletonAsset;
    Ref<Engine::Transform> m_BoneEffRoot;
    Ref<Engine::List<Ref<Engine::Transform>>> m_BoneEffChilds = New<Engine::List<Ref<Engine::Transform>>>();
    std::string m_BoneEffAssetName;
};
