/*
 * Joins a skeleton and a mesh that may arrive in either order. Load shows a cached instance or
 * requests the asset, and OnLoaded instantiates it; both end in InitSkeleton or InitMesh.
 * UpdateBones then hangs the part on a bone or binds its skin, using the bones of the part it is
 * attached to, or its own when there is none. A new skeleton is reported to the avatar, which
 * makes attached parts bind again. Transforms, renderer and bone map are looked up on demand, so
 * they must be reset whenever their instance changes.
 */
#include "story/avatars/XStoryAvatarPart.h"

#include "core/EngineExtension.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/scene/Layers.h"
#include "render/XSInterface.h"
#include "story/avatars/AvatarBinding.h"
#include "story/avatars/XStoryAvatar.h"
#include "story/avatars/XStoryAvatarBoneEffect.h"

using namespace Engine;

namespace {

void Show(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

// Needed before the first instance arrives: these values choose the bones in UpdateBones, and
// setting them does not bind again.
void XStoryAvatarPart::SetPartData(int partType, int attachPartType, const std::string& attachBoneName) {
    m_PartType = partType;
    m_AttachPartType = attachPartType;
    m_AttachBoneName = attachBoneName;
}

void XStoryAvatarPart::set_skeletonAsset(std::string name) {
    if (name == m_SkeletonAsset) return;
    m_SkeletonAsset = std::move(name);
    Load(Slot::Skeleton);
}

void XStoryAvatarPart::set_meshAsset(std::string name) {
    if (name == m_MeshAsset) return;
    m_MeshAsset = std::move(name);
    Load(Slot::Mesh);
}

Ref<SkinnedMeshRenderer> XStoryAvatarPart::skinnedMeshRenderer() {
    // Kept after the first search. InitSkeleton also drops it, and the next call finds it again in
    // the current mesh.
    if (!m_SkinnedMeshRenderer && meshSceneObject)
        m_SkinnedMeshRenderer = meshSceneObject->GetComponentInChildren<SkinnedMeshRenderer>();
    return m_SkinnedMeshRenderer;
}

Ref<XStoryAvatarPart> XStoryAvatarPart::attachTargetPart() const {
    const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock();
    return avatar ? avatar->GetPart(m_AttachPartType) : nullptr;
}

Ref<Transform> XStoryAvatarPart::transformSkeleton() {
    if (!m_TransformSkeleton && skeletonSceneObject) m_TransformSkeleton = skeletonSceneObject->transform();
    return m_TransformSkeleton;
}

Ref<Transform> XStoryAvatarPart::transformMesh() {
    if (!m_TransformMesh && meshSceneObject) m_TransformMesh = meshSceneObject->transform();
    return m_TransformMesh;
}

Ref<XStoryAvatarPart::BoneMap> XStoryAvatarPart::allBones() {
    // An emptied map counts as not built, which is how InitSkeleton and ClearSkeleton force a new
    // one. Without a skeleton the result is null or that empty map.
    if ((m_AllBones && m_AllBones->Count() > 0) || !skeletonSceneObject) return m_AllBones;
    m_AllBones = AvatarBinding::MapBones(transformSkeleton(), "XStoryAvatarPart.allBones");
    return m_AllBones;
}

Ref<Transform> XStoryAvatarPart::AvatarTransform() const {
    const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock();
    // Parts are added to the avatar's own object, so the fallback is the same transform.
    return avatar ? avatar->CacheTransform() : transform();
}

bool XStoryAvatarPart::IsUI() const {
    const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock();
    return avatar && avatar->isUI();
}

void XStoryAvatarPart::TakeLayer(const Ref<SceneObject>& instance) {
    const Ref<Transform> root = AvatarTransform();
    const int layer = root->sceneObject()->layer();
    // The avatar's layer number is compared with the mask of "Default", so only layer number 1 keeps the instance's
    // own layers.
    if (instance && layer != Layers::Mask({"Default"})) SetLayer(instance->transform(), layer, true);
}

void XStoryAvatarPart::InitSkeleton(const Ref<SceneObject>& skeleton) {
    if (skeletonSceneObject != skeleton) {
        // The previous skeleton stays cached, hidden; nothing of it may place or bind the new one.
        Show(skeletonSceneObject, false);
        m_TransformSkeleton = nullptr;
        m_SkinnedMeshRenderer = nullptr;
        if (m_AllBones) m_AllBones->Clear();
    }
    skeletonSceneObject = skeleton;
    Show(skeleton, true);
    TakeLayer(skeleton);
    // It starts under the avatar; UpdateBones moves it onto the attach bone when there is one.
    if (const Ref<Transform> t = transformSkeleton()) t->SetParent(AvatarTransform());
    InitSkeletonComplete();
}

void XStoryAvatarPart::InitSkeletonComplete() {
    // With neither a mesh nor an attachment there is nothing to join yet; InitMeshComplete does it
    // when the mesh comes.
    if (meshSceneObject || m_AttachPartType > 0) UpdateBones();
    // The reset follows UpdateBones, so the pose is relative to the final parent: a part hung on a
    // bone sits exactly at that bone.
    if (const Ref<Transform> t = transformSkeleton())
        t->SetLocalPose(Vector3::zero(), Quaternion::identity(), Vector3::one());
    // Attached parts read this part's allBones() during the call, so the new skeleton must already
    // be current. On a replacement they go straight from the old bones to the new, with no
    // OnPreSkeletionChange, since the old skeleton is only hidden.
    if (const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock()) avatar->OnSkeletionChange(Ref<XStoryAvatarPart>(this));
    SetPartQuality(skeletonSceneObject);
    // Turns off the BoneChain components found under the skeleton.
    InitBoneDynamics(skeletonSceneObject);
    const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock();
    if (avatar && avatar->isCastShadow()) UpdateShadow(false);
}

void XStoryAvatarPart::InitMesh(const Ref<SceneObject>& mesh) {
    if (meshSceneObject != mesh) {
        // The previous mesh stays cached, hidden, so that two meshes never draw over each other.
        const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock();
        // Must run before the resets below, because UpdateShadow finds the old renderer through
        // them.
        if (avatar && avatar->isCastShadow() && meshSceneObject) UpdateShadow(true);
        Show(meshSceneObject, false);
        m_TransformMesh = nullptr;
        m_SkinnedMeshRenderer = nullptr;
    }
    meshSceneObject = mesh;
    Show(mesh, true);
    TakeLayer(mesh);
    xAvatarSkinned = mesh ? mesh->GetComponent<XAvatarSkinned>() : nullptr;
    if (const Ref<Transform> t = transformMesh()) t->SetParent(AvatarTransform());
    InitMeshComplete();
}

void XStoryAvatarPart::InitMeshComplete() {
    // Hidden until UpdateBones finds a bone or binds the skin. A mesh that comes before the
    // skeleton it needs therefore waits unseen, and the skeleton's arrival shows it.
    Show(meshSceneObject, false);
    if (skeletonSceneObject || m_AttachPartType > 0) UpdateBones();
    if (const Ref<Transform> t = transformMesh())
        t->SetLocalPose(Vector3::zero(), Quaternion::identity(), Vector3::one());
    if (const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock()) avatar->OnMeshChange(Ref<XStoryAvatarPart>(this));
    SetPartQuality(meshSceneObject);
    const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock();
    if (avatar && avatar->isCastShadow()) UpdateShadow(false);
}

void XStoryAvatarPart::UpdateBones() {
    const Ref<XStoryAvatarPart> target = attachTargetPart();
    // A part attached to one that has no skeleton does not fall back to its own bones. It returns
    // here or finds no bone, and is tried again when that skeleton arrives.
    const Ref<BoneMap> attachBones = target ? target->allBones() : allBones();
    if (!attachBones) return;
    if (const Ref<Transform> bone = AvatarBinding::FindBone(attachBones.get(), m_AttachBoneName)) {
        Show(meshSceneObject, true);
        SetParent(bone);
    }
    // Independent of the attach bone above: a part may hang on a bone, have its skin bound, or
    // both, and either one shows the mesh.
    if (AvatarBinding::BindSkin(xAvatarSkinned, skinnedMeshRenderer(), allBones().get(), *attachBones))
        Show(meshSceneObject, true);
}

Ref<Transform> XStoryAvatarPart::GetBone(const std::string& boneName) {
    return AvatarBinding::FindBone(allBones().get(), boneName);
}

void XStoryAvatarPart::SetParent(const Ref<Transform>& parent, Ref<Transform> t) {
    // By default the skeleton moves, and the mesh only when there is no skeleton.
    if (!t) t = transformSkeleton();
    if (!t) t = transformMesh();
    if (!t) return;
    // Read before the move and written back after it, so the part keeps its local offset under the
    // new parent.
    const Vector3 position = t->localPosition();
    const Vector3 angles = t->localEulerAngles();
    const Vector3 scale = t->localScale();
    t->SetParent(parent);
    t->set_localPosition(position);
    t->set_localEulerAngles(angles);
    t->set_localScale(scale);
}

void XStoryAvatarPart::SetParentEx(const Ref<Transform>& t, const Ref<Transform>& parent) {
    XStoryAvatarBoneEffect::SetParentEx(t, parent);
}

void XStoryAvatarPart::LoadBoneEffect(const Ref<SceneObject>& instance) {
    if (!instance) return;
    const Ref<Transform> root = instance->transform();
    root->SetParent(AvatarTransform());
    root->set_localPosition(Vector3::zero());
    root->set_localScale(Vector3::one());
    // This sets the world rotation, unlike the local position and scale above. Children moved to
    // bones afterwards keep their local values, so it affects only what stays on the root.
    root->set_rotation(Quaternion::identity());
    OnBoneEffectComplete(root);
}

void XStoryAvatarPart::OnBoneEffectComplete(const Ref<Transform>& root) {
    m_BoneEffRoot = root;
    for (const auto& [child, bone] : AvatarBinding::EffectTargets(root, allBones().get(), transformSkeleton())) {
        // Once moved, the child no longer hangs under the root, so ClearBoneEffect needs this list
        // to find it.
        m_BoneEffChilds->items.push_back(child);
        SetParentEx(child, bone);
    }
}

void XStoryAvatarPart::ClearSkeleton() {
    UpdateShadow(true);
    // Attached parts must leave the bones before the skeleton is destroyed, or they would be
    // destroyed with it.
    if (const Ref<XStoryAvatar> avatar = xStoryAvatar.Lock()) avatar->OnPreSkeletionChange(Ref<XStoryAvatarPart>(this));
    ClearBoneEffect();
    // Covers the hidden skeletons from earlier changes as well as the one in use.
    for (const auto& [key, instance] : *m_SkeletonCache)
        if (instance) instance->Destroy();
    m_SkeletonCache = New<InstanceCache>();
    skeletonSceneObject = nullptr;
    m_TransformSkeleton = nullptr;
    if (m_AllBones && m_AllBones->Count() > 0) m_AllBones->Clear();
}

void XStoryAvatarPart::ClearMesh() {
    for (const auto& [key, instance] : *m_MeshCache)
        if (instance) instance->Destroy();
    m_MeshCache = New<InstanceCache>();
    meshSceneObject = nullptr;
    m_TransformMesh = nullptr;
    // With meshSceneObject already null, the renderer can come only from m_SkinnedMeshRenderer, so
    // that field is reset after this call.
    UpdateShadow(true);
    xAvatarSkinned = nullptr;
    m_SkinnedMeshRenderer = nullptr;
}

void XStoryAvatarPart::ClearBoneEffect() {
    if (m_BoneEffAssetName.empty() || !m_BoneEffRoot) return;
    // Back under the root, the children are destroyed together with it.
    for (const Ref<Transform>& child : m_BoneEffChilds->items)
        if (child) SetParentEx(child, m_BoneEffRoot);
    m_BoneEffChilds->items.clear();
    m_BoneEffRoot->sceneObject()->Destroy();
    m_BoneEffRoot = nullptr;
    m_BoneEffAssetName.clear();
}

void XStoryAvatarPart::Clear() {
    // After this there is no renderer left, so the shadow call in ClearSkeleton returns at once.
    ClearMesh();
    ClearSkeleton();
}

void XStoryAvatarPart::UpdateShadow(bool isRemove) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    const Ref<SkinnedMeshRenderer> renderer = skinnedMeshRenderer();
    if (!renderer || !game) return;
    if (isRemove)
        game->RemoveCastShadow(renderer, IsUI());
    else
        game->AddCastShadow(renderer, IsUI());
}

void XStoryAvatarPart::SetPartQuality(const Ref<SceneObject>& go) {
    if (XSInterface::gameInterface && go) XSInterface::gameInterface->SetAvatarPartMatQuality(go, IsUI());
}

void XStoryAvatarPart::InitBoneDynamics(const Ref<SceneObject>& go) {
    if (!go) return;
    for (const Ref<BoneChain>& chain : go->GetComponentsInChildren<BoneChain>()) chain->set_enabled(false);
}

void XStoryAvatarPart::SetLayer(const Ref<Transform>& t, int layer, bool allChild) {
    EngineExtension::SetLayer(t, layer, allChild);
}

void XStoryAvatarPart::OnAttachPreSkeletionChange(const Ref<XStoryAvatarPart>& /*part*/) {
    // A part without an attach bone was never moved under the other skeleton and stays where it
    // is.
    if (!m_AttachBoneName.empty()) SetParent(AvatarTransform());
}

void XStoryAvatarPart::OnAttachSkeletionChange(const Ref<XStoryAvatarPart>& /*part*/) {
    // Also shows a mesh that was waiting for the other part's skeleton.
    UpdateBones();
}

void XStoryAvatarPart::Load(Slot slot) {
    const bool isSkeleton = slot == Slot::Skeleton;
    const std::string& wanted = isSkeleton ? m_SkeletonAsset : m_MeshAsset;
    std::string& current = isSkeleton ? m_CurSkeletonAsset : m_CurMeshAsset;
    // An empty name keeps the shown instance and the current name. After "a", then "", then "a"
    // again, the last call finds "a" still current and loads nothing.
    if (wanted.empty() || wanted == current) return;
    // Set before the asset arrives, so that OnLoaded can tell which request is the latest: with
    // "a" and then "b" requested, a late "a" no longer matches and is dropped.
    current = wanted;
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    if (!game) return;
    const Ref<InstanceCache> cache = isSkeleton ? m_SkeletonCache : m_MeshCache;
    // Going from "a" to "b" and back to "a" shows the hidden first instance again without a load.
    if (const Ref<SceneObject>* cached = cache->Find(current); cached && *cached) {
        isSkeleton ? InitSkeleton(*cached) : InitMesh(*cached);
        return;
    }
    // The weak reference lets the part go while a load is pending; the callback then gives the
    // asset back itself.
    const WeakRef<XStoryAvatarPart> self(this);
    const std::string name = current;
    game->LoadAsset(name, [self, slot, name](Ref<Object> asset) {
        const Ref<XStoryAvatarPart> part = self.Lock();
        if (part) {
            part->OnLoaded(slot, name, asset);
        } else if (asset && XSInterface::gameInterface) {
            XSInterface::gameInterface->DestroyAsset(asset, 0);
        }
    });
}

void XStoryAvatarPart::OnLoaded(Slot slot, const std::string& name, const Ref<Object>& asset) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    // Null both for a failed load and for an asset of another kind; the latter still has a
    // reference to give back.
    const Ref<SceneObject> templateObject(dynamic_cast<SceneObject*>(asset.get()));
    if (!templateObject) {
        if (asset && game) game->DestroyAsset(asset, 0);
        return;
    }
    const bool isSkeleton = slot == Slot::Skeleton;
    const Ref<InstanceCache> cache = isSkeleton ? m_SkeletonCache : m_MeshCache;
    const Ref<SceneObject>* cached = cache->Find(name);
    // A late load of a name that is no longer wanted, or a second load of one that is cached, changes nothing.
    const bool isStale = name != (isSkeleton ? m_CurSkeletonAsset : m_CurMeshAsset) || (cached && *cached);
    Ref<SceneObject> instance;
    if (!isStale) instance = templateObject->Instantiate(AvatarTransform());
    // Comes after Instantiate, which needs the template, and also runs for a stale load, because
    // each load's reference has to be returned.
    if (game) game->DestroyAsset(templateObject, 0);
    if (!instance) return;
    // Cached before use, so that clearing the part finds the instance and destroys it.
    cache->Set(name, instance);
    isSkeleton ? InitSkeleton(instance) : InitMesh(instance);
}
