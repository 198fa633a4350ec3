// How a part's skeleton and mesh come and go. Every report to the avatar reaches scripts, which may rename or clear the
// part, so what follows a report first checks that the instance is still the part's.

#include "assets/GopManager.h"
#include "avatar/PartAssets.h"
#include "avatar/entity/AvatarEffectQuality.h"
#include "avatar/entity/LoadedTemplate.h"
#include "avatar/entity/XAvatarPart.h"
#include "avatar/entity/XAvatarSkinned.h"
#include "avatar/entity/XMaterialComponent.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace Engine;

namespace {

// The pose is local, so calling this after UpdateBones places the object exactly on the parent it
// was given there.
void ResetPose(const Ref<SceneObject>& object) {
    object->transform()->SetLocalPose(Vector3::zero(), Quaternion(), Vector3::one());
}

} // namespace

Ref<XAvatarPart> XAvatarPart::FromObjects(const Ref<XAvatar>& xavatar, int partType, const Ref<SceneObject>& mesh,
                                          const Ref<SceneObject>& skeleton, int attachPartType,
                                          const std::string& attachBoneName) {
    const auto part = New<XAvatarPart>(xavatar, partType, Name(), Name(), attachPartType, attachBoneName);
    // The skeleton goes first, so that the mesh finds the part's own bones when it is bound. No
    // wanted name is set, so WantsMesh stays false for such a part even when it has a mesh.
    if (skeleton) part->OnLoadFinishInitSkeleton(skeleton, skeleton->name());
    if (mesh) part->OnLoadFinishInitMesh(mesh);
    return part;
}

void XAvatarPart::set_skeletonAsset(const Name& name) {
    // Only a different name starts a load. Repeating the name of a load that failed does not try
    // again.
    if (std::exchange(m_Skeleton.wanted, name) != name) LoadSkeleton();
}

void XAvatarPart::set_meshAsset(const Name& name) {
    if (std::exchange(m_Mesh.wanted, name) != name) LoadMesh();
}

void XAvatarPart::Clear() {
    // Keeps the part alive to the end, even if a listener of the unload lets go of the last other
    // reference.
    const Ref<XAvatarPart> self = this;
    ClearMesh();
    m_Mesh.wanted.reset();
    ClearSkeleton();
    m_Skeleton.wanted.reset();
}

void XAvatarPart::LoadSkeleton() {
    if (Strings::IsNullOrEmpty(m_Skeleton.wanted)) return ClearSkeleton();
    // If "b" is wanted while "a" is loaded, and then "a" again, nothing is loaded here, and the
    // pending load of "b" is dropped when it ends because its name is no longer wanted.
    if (m_Skeleton.wanted == m_Skeleton.current || !HasAvatar()) return;
    const std::string name = *m_Skeleton.wanted;
    if (const Ref<SceneObject> idle = TakeFromPool(GopManager::Avatar, name, m_XAvatar->transform()))
        return ReplaceSkeleton(idle, name);

    // The callback holds the part, so it outlives the load. Wanted name and avatar may both have
    // changed by then, so they are tested again before a copy is made.
    LoadedTemplate::Load(m_XAvatar->loadType, name, [self = Ref(this), name](const LoadedTemplate& loaded) {
        if (self->m_Skeleton.wanted != name || !loaded.Exists() || !self->HasAvatar()) return;
        if (const Ref<SceneObject> copy = loaded.Instantiate(self->m_XAvatar->transform()))
            self->ReplaceSkeleton(copy, name);
    });
}

void XAvatarPart::LoadMesh() {
    if (Strings::IsNullOrEmpty(m_Mesh.wanted)) return ClearMesh();
    if (m_Mesh.wanted == m_Mesh.current || !HasAvatar()) return;
    const std::string name = *m_Mesh.wanted;
    if (const Ref<SceneObject> idle = TakeFromPool(GopManager::Avatar, name, m_XAvatar->transform()))
        return OnLoadFinishInitMesh(idle);

    // The old mesh stays on during the load, since OnLoadFinishInitMesh is what clears it. A
    // failed load thus leaves the part as it was.
    LoadedTemplate::Load(m_XAvatar->loadType, name, [self = Ref(this), name](const LoadedTemplate& loaded) {
        if (self->m_Mesh.wanted != name || !loaded.Exists()) {
            if (!loaded.IsBuiltIn()) Log::Info(name + " 下载错误!" + loaded.Error());
        } else if (const Ref<SceneObject> copy =
                       self->HasAvatar() ? loaded.Instantiate(self->m_XAvatar->transform()) : nullptr) {
            self->OnLoadFinishInitMesh(copy);
        }
    });
}

void XAvatarPart::ReplaceSkeleton(Ref<SceneObject> instance, std::string name) {
    const Ref<XAvatarPart> self = this;
    // It waits outside the avatar: if a listener destroyed the two together, it could not be given back.
    instance->transform()->SetParent(nullptr, false);
    ClearSkeleton();
    // Listeners told by ClearSkeleton may have asked for another skeleton, already received one or
    // destroyed the avatar. The newcomer is then given back instead of replacing what they set up.
    if (m_Skeleton.wanted != name || m_Skeleton.instance || !HasAvatar()) return Release(instance, name);
    instance->transform()->SetParent(m_XAvatar->transform(), false);
    OnLoadFinishInitSkeleton(instance, name);
}

void XAvatarPart::OnLoadFinishInitSkeleton(Ref<SceneObject> instance, std::string name) {
    const Ref<XAvatarPart> self = this;
    // Expects an empty slot, as it releases nothing itself. The slot is filled first because
    // UpdateBones reads the bones from it.
    m_Skeleton.current = std::move(name);
    m_Skeleton.instance = instance;
    if (!WantsMesh()) InitXMaterialComponent(instance);
    // Comes before UpdateBones, which may hide the part again while a target body waits for its
    // mesh.
    instance->SetActive(true);
    if (m_Mesh.instance || attachPartType > 0) UpdateBones();
    ResetPose(instance);
    m_XAvatar->OnSkeletionChange(self);
    if (instance && m_Skeleton.instance == instance) OnSkeletonComplete();
}

// In a part that wants a mesh, the bone effect and the shadow belong to the mesh and are set up by
// OnMeshComplete, so here the effect is only attached anew. Otherwise the skeleton carries the
// renderer and takes over both.
void XAvatarPart::OnSkeletonComplete() {
    if (WantsMesh()) {
        boneEffect.UpdateBoneEffectAttach();
        SecondaryBoneEnabled(false);
    } else {
        boneEffect.LoadBoneEffect(m_Skeleton.instance->name());
        if (HasAvatar() && m_XAvatar->isCastShadow()) UpdateShadow(false);
    }
    clips.InitSklAnimation();
}

void XAvatarPart::OnLoadFinishInitMesh(Ref<SceneObject> instance) {
    const Ref<XAvatarPart> self = this;
    ClearMesh();
    m_Mesh.instance = instance;
    // Both loads come here only with the name still wanted, so that is the name of this instance.
    // For a mesh handed over as an object it is empty.
    m_Mesh.current = m_Mesh.wanted;
    m_XAvatarSkinned = instance->GetComponent<XAvatarSkinned>();
    InitXMaterialComponent(instance);
    AvatarEffectQuality::AvatarEffectQualityCtrl(xAvatar(), instance, false);
    // Hidden until UpdateBones has found its bones. A mesh that arrives before its skeleton, in a
    // part with no attach target, waits for OnLoadFinishInitSkeleton to make that call.
    instance->SetActive(false);
    if (m_Skeleton.instance || attachPartType > 0) UpdateBones();
    ResetPose(instance);
    m_XAvatar->OnMeshChange(self);
    if (instance && m_Mesh.instance == instance) OnMeshComplete();
}

void XAvatarPart::OnMeshComplete() {
    boneEffect.LoadBoneEffect(m_Mesh.instance->name());
    if (HasAvatar() && m_XAvatar->isCastShadow()) UpdateShadow(false);
}

void XAvatarPart::ClearSkeleton() {
    const Ref<XAvatarPart> self = this;
    // A listener that clears the part in turn is not told a second time.
    if (const Ref<SceneObject> leaving = m_Skeleton.instance; leaving != nullptr && !m_IsAnnouncingUnload) {
        ClearAttachments();
        clips.ClearBoneAnimation();
        m_IsAnnouncingUnload = true;
        if (const Ref<XAvatar> avatar = xAvatar()) avatar->OnPreSkeletionChange(self);
        m_IsAnnouncingUnload = false;
        // A listener cleared or replaced the skeleton. Its nested call saw the flag and went
        // straight to ReleaseSkeleton, so the old one is already gone and a new one must not be
        // released here.
        if (m_Skeleton.instance != leaving) return;
    }
    ReleaseSkeleton();
}

void XAvatarPart::ReleaseSkeleton() {
    // The listeners of the announcement may have started these again.
    if (m_Skeleton.instance != nullptr) {
        boneEffect.ClearBoneEffect();
        actionEffects.ClearAnimBoneEffect();
        clips.ClearBoneAnimation();
    }
    const Ref<SceneObject> instance = std::exchange(m_Skeleton.instance, nullptr);
    const Name name = std::exchange(m_Skeleton.current, std::nullopt);
    // Emptied in place, so whoever still holds the map sees no bones of the released skeleton, and
    // allBones builds a new one.
    if (m_AllBones) m_AllBones->Clear();
    // Without a wanted mesh the cached renderer may sit on this skeleton; otherwise it is the
    // mesh's and stays valid.
    if (!WantsMesh()) m_SkinnedMeshRenderer = nullptr;
    // A mesh that stayed bound would be drawn on whoever takes the skeleton from the pool.
    if (const Ref<XAvatar> avatar = xAvatar(); instance && avatar && avatar->avatarParts())
        for (const Ref<XAvatarPart>& part : avatar->avatarParts()->Values()) part->UnbindMesh(instance->transform());
    Release(instance, name);
}

void XAvatarPart::ClearMesh() {
    // Must precede the lines below: removing the shadow needs the renderer, which is found through
    // the mesh instance.
    if (m_Mesh.instance != nullptr) ClearAttachments();
    const Ref<SceneObject> instance = std::exchange(m_Mesh.instance, nullptr);
    const Name name = std::exchange(m_Mesh.current, std::nullopt);
    m_XAvatarSkinned = nullptr;
    m_SkinnedMeshRenderer = nullptr;
    // A mesh that was handed over as an object has no template name.
    if (instance) Release(instance, name.value_or(instance->name()));
}

void XAvatarPart::ClearAttachments() {
    boneEffect.ClearBoneEffect();
    actionEffects.ClearAnimBoneEffect();
    ClearMaterialQuality();
    // UpdateShadow uses the avatar unchecked, and a part can be cleared after its avatar is gone.
    if (xAvatar()) UpdateShadow(true);
}

void XAvatarPart::Release(const Ref<SceneObject>& instance, const Name& name) const {
    if (!instance) return;
    // The instance's own component: that of a skeleton is no longer the part's once a mesh has come.
    if (const auto materials = instance->GetComponent<XMaterialComponent>()) materials->RestoreOriginals();
    // With no avatar left to give a load type, the instance goes to the pool.
    const Ref<XAvatar> avatar = xAvatar();
    if (avatar && avatar->loadType == XAvatar::LoadType::Resources)
        AssetManagement::AssetUtility::Discard(instance);
    else
        ReturnToPool(GopManager::Avatar, name, instance->transform());
}
