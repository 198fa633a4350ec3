#pragma once

#include "avatar/entity/XAvatarSkinned.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/base/List.h"
#include "engine/timeline/PlayableDirector.h"
#include "story/avatars/AvatarBinding.h"
#include "story/avatars/HeadLookController.h"

class XStoryAvatarPlayable;

/// One part of an XStoryAvatarPlayable. It follows bones through parent constraints and re-parents nothing; it
/// destroys and releases nothing.
class XStoryAvatarPartPlayable : public Engine::Counted {
public:
    using BoneMap = AvatarBinding::BoneMap;

    Ref<Engine::SceneObject> skeletonSceneObject;
    Ref<Engine::SceneObject> meshSceneObject;
    Ref<XAvatarSkinned> xAvatarSkinned;
    Engine::WeakRef<XStoryAvatarPlayable> xStoryAvatar;
    /// Slots for those who drive the part.
    Ref<HeadLookController> headLookController;
    Ref<Engine::SpringBones> springRig;

    int partType() const { return m_PartType; }
    void set_partType(int value) { m_PartType = value; }
    int attachPartType() const { return m_AttachPartType; }
    void set_attachPartType(int value) { m_AttachPartType = value; }
    const std::string& attachBoneName() const { return m_AttachBoneName; }
    void set_attachBoneName(std::string value) { m_AttachBoneName = std::move(value); }
    void SetPartData(int partType, int attachPartType, const std::string& attachBoneName);

    PROPERTY Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer();
    Ref<XStoryAvatarPartPlayable> attachTargetPart() const;
    PROPERTY Ref<Engine::Transform> transformSkeleton();
    PROPERTY Ref<Engine::Transform> transformMesh();
    /// As in XStoryAvatarPart, and the head bone is noted.
    PROPERTY Ref<BoneMap> allBones();
    Ref<Engine::Transform> headBone() const { return m_HeadBone; }

    void InitSkeleton(const Ref<Engine::SceneObject>& skeleton);
    void InitMesh(const Ref<Engine::SceneObject>& mesh);
    void UpdateBones();
    Ref<Engine::Transform> GetBone(const std::string& boneName);
    /// `t` (by default the skeleton's transform, else the mesh's) follows `parent` alone.
    void SetParent(const Ref<Engine::Transform>& parent, Ref<Engine::Transform> t = nullptr);
    /// `t` follows `parent` from its present local rotation, unless it follows something already.
    void SetParentEx(const Ref<Engine::Transform>& t, const Ref<Engine::Transform>& parent);
    void LoadBoneEffect(const Ref<Engine::SceneObject>& instance, const Ref<Engine::Transform>& parent);
    void ShowPart(bool b);
    void ClearBoneEffect();
    void UpdateShadow(bool isRemove);
    void SetPartQuality(const Ref<Engine::SceneObject>& go);
    void InitBoneDynamics(const Ref<Engine::SceneObject>& go);
    static void SetLayer(const Ref<Engine::Transform>& t, int layer, bool allChild);
    void OnAttachPreSkeletionChange(const Ref<XStoryAvatarPartPlayable>& part);
    void OnAttachSkeletionChange(const Ref<XStoryAvatarPartPlayable>& part);

private:
    void InitSkeletonComplete();
    void InitMeshComplete();
    void TakeLayer(const Ref<Engine::SceneObject>& instance);
    bool IsUI() const;
    bool IsCastShadow() const;

    int m_PartType = -1;
    int m_AttachPartType = -1;
    std::string m_AttachBoneName;
    Ref<BoneMap> m_AllBones;
    Ref<Engine::SkinnedMeshRenderer> m_SkinnedMeshRenderer;
    Ref<Engine::Transform> m_TransformSkeleton, m_TransformMesh;
    Ref<Engine::Transform> m_HeadBone;
    Ref<Engine::Transform> m_BoneEffRoot;
    Ref<Engine::List<Ref<Engine::Transform>>> m_BoneEffChilds = New<Engine::List<Ref<Engine::Transform>>>();
    std::string m_BoneEffAssetName;
};

/// A story avatar of plain objects: the part table and bone rules of XStoryAvatar, with no component on any object.
/// Its parts take the layer of `parent`. Whoever makes it owns the objects it is given.
class XStoryAvatarPlayable : public Engine::Counted {
public:
    using PartTable = Engine::Map<int, Ref<XStoryAvatarPartPlayable>>;

    Engine::Callback<void(Ref<XStoryAvatarPartPlayable> part)> onSkeletonChange, onMeshChange, onPreSkeletionChange;
    Engine::WeakRef<Engine::PlayableDirector> director;
    Ref<Engine::SceneObject> parent;

    Ref<XStoryAvatarPartPlayable> AddPart(int type, const Ref<Engine::SceneObject>& skeleton,
                                          const Ref<Engine::SceneObject>& mesh, int attachPartType,
                                          const std::string& attachBoneName);
    Ref<XStoryAvatarPartPlayable> GetPart(int type) const;
    void OnPreSkeletionChange(const Ref<XStoryAvatarPartPlayable>& part);
    void OnSkeletionChange(const Ref<XStoryAvatarPartPlayable>& part);
    void OnMeshChange(const Ref<XStoryAvatarPartPlayable>& part);

    bool isCastShadow() const { return m_IsCastShadow; }
    void set_isCastShadow(bool value);
    bool isUI() const { return m_IsUI; }
    void set_isUI(bool value) { m_IsUI = value; }
    /// As stored; nothing here fills it.
    PROPERTY Ref<Engine::Transform> CacheTransform() const { return m_Transform; }

private:
    std::vector<Ref<XStoryAvatarPartPlayable>> Parts() const;

    bool m_IsCastShadow = false;
    Ref<Engine::Transform> m_Transform;
    Ref<PartTable> m_AllParts;
    bool m_IsUI = false;
};
