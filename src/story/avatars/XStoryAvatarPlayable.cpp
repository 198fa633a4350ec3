/*
 * Assembles an avatar from parts that each hold a skeleton and a mesh, and joins them as the
 * pieces arrive. AddPart finds or makes the part for a type and hands it the objects; the part
 * binds itself through UpdateBones and reports to the avatar, which after a skeleton change has
 * the attached parts bind again. Parts find each other through the avatar's table, so a part must
 * be in it and know its avatar before its objects are set. Joining to a bone is done with parent
 * constraints, not by moving objects in the hierarchy.
 */
#include "story/avatars/XStoryAvatarPlayable.h"

#include "core/EngineExtension.h"
#include "engine/scene/Layers.h"
#include "render/XSInterface.h"

using namespace Engine;

namespace {

constexpr const char* kHeadBone = "Bip001 Head";

void Show(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

// The attach arguments count only when the part is made; for a type already present they are
// ignored. A null skeleton or mesh leaves the part's current one in place.
Ref<XStoryAvatarPartPlayable> XStoryAvatarPlayable::AddPart(int type, const Ref<SceneObject>& skeleton,
                                                            const Ref<SceneObject>& mesh, int attachPartType,
                                                            const std::string& attachBoneName) {
    if (!m_AllParts) m_AllParts = New<PartTable>();
    Ref<XStoryAvatarPartPlayable> part = GetPart(type);
    if (!part) {
        part = New<XStoryAvatarPartPlayable>();
        part->xStoryAvatar = Ref<XStoryAvatarPlayable>(this);
        part->SetPartData(type, attachPartType, attachBoneName);
        // Registered before the objects are set, because InitSkeleton makes attached parts look
        // this one up by type.
        m_AllParts->Set(type, part);
    }
    if (skeleton) part->InitSkeleton(skeleton);
    if (mesh) part->InitMesh(mesh);
    return part;
}

Ref<XStoryAvatarPartPlayable> XStoryAvatarPlayable::GetPart(int type) const {
    const Ref<XStoryAvatarPartPlayable>* part = m_AllParts ? m_AllParts->Find(type) : nullptr;
    return part ? *part : nullptr;
}

// Returns a copy, so a callback that adds a part does not disturb a loop already running over the
// result.
std::vector<Ref<XStoryAvatarPartPlayable>> XStoryAvatarPlayable::Parts() const {
    std::vector<Ref<XStoryAvatarPartPlayable>> parts;
    if (m_AllParts)
        for (const auto& [type, part] : *m_AllParts) parts.push_back(part);
    return parts;
}

void XStoryAvatarPlayable::OnPreSkeletionChange(const Ref<XStoryAvatarPartPlayable>& part) {
    for (const Ref<XStoryAvatarPartPlayable>& other : Parts())
        if (other != part && other->attachPartType() == part->partType()) other->OnAttachPreSkeletionChange(part);
    onPreSkeletionChange(part);
}

// Attached parts bind again before the callback runs, so its listeners see them already updated.
void XStoryAvatarPlayable::OnSkeletionChange(const Ref<XStoryAvatarPartPlayable>& part) {
    for (const Ref<XStoryAvatarPartPlayable>& other : Parts())
        if (other != part && other->attachPartType() == part->partType()) other->OnAttachSkeletionChange(part);
    onSkeletonChange(part);
}

// Attached parts are not told, since they hang on skeleton bones, which a new mesh does not
// change.
void XStoryAvatarPlayable::OnMeshChange(const Ref<XStoryAvatarPartPlayable>& part) {
    onMeshChange(part);
}

// The value is inverted because UpdateShadow's argument asks for removal: turning shadows on calls
// UpdateShadow(false), which adds them. Parts initialised later read the stored flag themselves.
void XStoryAvatarPlayable::set_isCastShadow(bool value) {
    if (value == m_IsCastShadow) return;
    m_IsCastShadow = value;
    for (const Ref<XStoryAvatarPartPlayable>& part : Parts()) part->UpdateShadow(!value);
}

void XStoryAvatarPartPlayable::SetPartData(int partType, int attachPartType, const std::string& attachBoneName) {
    m_PartType = partType;
    m_AttachPartType = attachPartType;
    m_AttachBoneName = attachBoneName;
}

Ref<SkinnedMeshRenderer> XStoryAvatarPartPlayable::skinnedMeshRenderer() {
    if (!m_SkinnedMeshRenderer && meshSceneObject)
        m_SkinnedMeshRenderer = meshSceneObject->GetComponentInChildren<SkinnedMeshRenderer>();
    return m_SkinnedMeshRenderer;
}

Ref<XStoryAvatarPartPlayable> XStoryAvatarPartPlayable::attachTargetPart() const {
    const Ref<XStoryAvatarPlayable> avatar = xStoryAvatar.Lock();
    return avatar ? avatar->GetPart(m_AttachPartType) : nullptr;
}

Ref<Transform> XStoryAvatarPartPlayable::transformSkeleton() {
    if (!m_TransformSkeleton && skeletonSceneObject) m_TransformSkeleton = skeletonSceneObject->transform();
    return m_TransformSkeleton;
}

Ref<Transform> XStoryAvatarPartPlayable::transformMesh() {
    if (!m_TransformMesh && meshSceneObject) m_TransformMesh = meshSceneObject->transform();
    return m_TransformMesh;
}

// An empty map is not taken as final: while a skeleton is set, the next call maps the bones again.
Ref<XStoryAvatarPartPlayable::BoneMap> XStoryAvatarPartPlayable::allBones() {
    if ((m_AllBones && m_AllBones->Count() > 0) || !skeletonSceneObject) return m_AllBones;
    m_AllBones = AvatarBinding::MapBones(transformSkeleton(), "XStoryAvatarPartPlayable.allBones");
    if (const Ref<Transform>* head = m_AllBones->Find(kHeadBone)) m_HeadBone = *head;
    return m_AllBones;
}

bool XStoryAvatarPartPlayable::IsUI() const {
    const Ref<XStoryAvatarPlayable> avatar = xStoryAvatar.Lock();
    return avatar && avatar->isUI();
}

bool XStoryAvatarPartPlayable::IsCastShadow() const {
    const Ref<XStoryAvatarPlayable> avatar = xStoryAvatar.Lock();
    return avatar && avatar->isCastShadow();
}

void XStoryAvatarPartPlayable::TakeLayer(const Ref<SceneObject>& instance) {
    const Ref<XStoryAvatarPlayable> avatar = xStoryAvatar.Lock();
    if (!instance || !avatar || !avatar->parent) return;
    // As in XStoryAvatarPart: only layer number 1 keeps the instance's own layers.
    const int layer = avatar->parent->layer();
    if (layer != Layers::Mask({"Default"})) SetLayer(instance->transform(), layer, true);
}

void XStoryAvatarPartPlayable::InitSkeleton(const Ref<SceneObject>& skeleton) {
    skeletonSceneObject = skeleton;
    Show(skeleton, true);
    TakeLayer(skeleton);
    InitSkeletonComplete();
}

void XStoryAvatarPartPlayable::InitSkeletonComplete() {
    // With no mesh and no attach type above 0 there is nothing to join yet; InitMeshComplete does
    // it when the mesh arrives.
    if (meshSceneObject || m_AttachPartType > 0) UpdateBones();
    if (const Ref<Transform> t = transformSkeleton())
        t->SetLocalPose(Vector3::zero(), Quaternion::identity(), Vector3::one());
    if (const Ref<XStoryAvatarPlayable> avatar = xStoryAvatar.Lock())
        avatar->OnSkeletionChange(Ref<XStoryAvatarPartPlayable>(this));
    SetPartQuality(skeletonSceneObject);
    InitBoneDynamics(skeletonSceneObject);
    if (IsCastShadow()) UpdateShadow(false);
}

// The earlier mesh is hidden, not destroyed. The kept renderer and transform must be dropped here,
// or skinnedMeshRenderer() and transformMesh() would go on returning those of the old mesh.
void XStoryAvatarPartPlayable::InitMesh(const Ref<SceneObject>& mesh) {
    Show(meshSceneObject, false);
    m_SkinnedMeshRenderer = nullptr;
    m_TransformMesh = nullptr;
    meshSceneObject = mesh;
    Show(mesh, true);
    TakeLayer(mesh);
    xAvatarSkinned = mesh ? mesh->GetComponent<XAvatarSkinned>() : nullptr;
    InitMeshComplete();
}

void XStoryAvatarPartPlayable::InitMeshComplete() {
    // Stays hidden until UpdateBones attaches or binds it. A mesh that arrives before its
    // skeleton, on a part with no attach type above 0, is therefore first shown through
    // InitSkeletonComplete.
    Show(meshSceneObject, false);
    if (skeletonSceneObject || m_AttachPartType > 0) UpdateBones();
    if (const Ref<Transform> t = transformMesh())
        t->SetLocalPose(Vector3::zero(), Quaternion::identity(), Vector3::one());
    if (const Ref<XStoryAvatarPlayable> avatar = xStoryAvatar.Lock())
        avatar->OnMeshChange(Ref<XStoryAvatarPartPlayable>(this));
    SetPartQuality(meshSceneObject);
    if (IsCastShadow()) UpdateShadow(false);
}

// Works on the bones of the part it is attached to, or on its own if the avatar has no such part.
// When that part exists but has no bone map yet, nothing happens until its skeleton arrives and
// OnSkeletionChange leads back here. For example, if part 4 names part 1 and the bone "Bip001
// Head", the bone is sought in part 1's map and part 4 is constrained to it.
void XStoryAvatarPartPlayable::UpdateBones() {
    const Ref<XStoryAvatarPartPlayable> target = attachTargetPart();
    const Ref<BoneMap> attachBones = target ? target->allBones() : allBones();
    if (!attachBones) return;
    if (const Ref<Transform> bone = AvatarBinding::FindBone(attachBones.get(), m_AttachBoneName)) {
        Show(meshSceneObject, true);
        SetParent(bone);
    }
    if (AvatarBinding::BindSkin(xAvatarSkinned, skinnedMeshRenderer(), allBones().get(), *attachBones))
        Show(meshSceneObject, true);
}

Ref<Transform> XStoryAvatarPartPlayable::GetBone(const std::string& boneName) {
    return AvatarBinding::FindBone(allBones().get(), boneName);
}

// Without a given transform it takes the skeleton's, or the mesh's for a part that has no
// skeleton. The earlier source is removed first, so the transform follows the new parent instead
// of a blend of both.
void XStoryAvatarPartPlayable::SetParent(const Ref<Transform>& parent, Ref<Transform> t) {
    if (!t) t = transformSkeleton();
    if (!t) t = transformMesh();
    if (!t) return;
    const Ref<ParentConstraint> constraint = t->GetOrAddComponent<ParentConstraint>();
    if (constraint->sourceCount() > 0) constraint->RemoveSource(0);
    constraint->AddSource(parent, 1);
    constraint->isActive = true;
}

// Unlike SetParent, it leaves a transform that already has a source as it is. The local rotation
// becomes the source's offset, so a child turned 90 degrees about y keeps that turn relative to
// the bone.
void XStoryAvatarPartPlayable::SetParentEx(const Ref<Transform>& t, const Ref<Transform>& parent) {
    const Ref<ParentConstraint> constraint = t->GetOrAddComponent<ParentConstraint>();
    if (constraint->sourceCount() > 0) return;
    constraint->AddSource(parent, 1);
    ConstraintSource source = constraint->GetSource(0);
    source.rotationOffset = t->localEulerAngles();
    constraint->SetSource(0, source);
    constraint->isActive = true;
}

void XStoryAvatarPartPlayable::LoadBoneEffect(const Ref<SceneObject>& instance, const Ref<Transform>& /*parent*/) {
    if (!instance) return;
    const Ref<Transform> root = instance->transform();
    root->set_localPosition(Vector3::zero());
    root->set_localScale(Vector3::one());
    root->set_rotation(Quaternion::identity());
    m_BoneEffRoot = root;
    for (const auto& [child, bone] : AvatarBinding::EffectTargets(root, allBones().get(), transformSkeleton())) {
        m_BoneEffChilds->items.push_back(child);
        SetParentEx(child, bone);
    }
}

void XStoryAvatarPartPlayable::ShowPart(bool b) {
    Show(skeletonSceneObject, b);
    Show(meshSceneObject, b);
    // The effect's children follow their bones by constraint and are not placed below the
    // skeleton, so hiding the skeleton alone would leave them showing.
    for (const Ref<Transform>& child : m_BoneEffChilds->items)
        if (child) child->sceneObject()->SetActive(b);
}

void XStoryAvatarPartPlayable::ClearBoneEffect() {
    if (m_BoneEffAssetName.empty() || !m_BoneEffRoot) return;
    for (const Ref<Transform>& child : m_BoneEffChilds->items)
        if (child) SetParentEx(child, m_BoneEffRoot);
    m_BoneEffChilds->items.clear();
    m_BoneEffRoot->sceneObject()->Destroy();
    m_BoneEffRoot = nullptr;
    m_BoneEffAssetName.clear();
}

void XStoryAvatarPartPlayable::UpdateShadow(bool isRemove) {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    const Ref<SkinnedMeshRenderer> renderer = skinnedMeshRenderer();
    if (!renderer || !game) return;
    if (isRemove)
        game->RemoveCastShadow(renderer, IsUI());
    else
        game->AddCastShadow(renderer, IsUI());
}

void XStoryAvatarPartPlayable::SetPartQuality(const Ref<SceneObject>& go) {
    if (XSInterface::gameInterface && go) XSInterface::gameInterface->SetAvatarPartMatQuality(go, IsUI());
}

// Disables the bone chains it finds; InitSkeletonComplete runs it on the skeleton it has just
// taken.
void XStoryAvatarPartPlayable::InitBoneDynamics(const Ref<SceneObject>& go) {
    if (!go) return;
    for (const Ref<BoneChain>& chain : go->GetComponentsInChildren<BoneChain>()) chain->set_enabled(false);
}

void XStoryAvatarPartPlayable::SetLayer(const Ref<Transform>& t, int layer, bool allChild) {
    EngineExtension::SetLayer(t, layer, allChild);
}

// Moves the part onto the avatar's own transform while the skeleton it hangs on is exchanged, so
// that its constraint does not hold a bone that is about to go. OnAttachSkeletionChange then looks
// the bone up again by name. A part without an attach bone name is left alone.
void XStoryAvatarPartPlayable::OnAttachPreSkeletionChange(const Ref<XStoryAvatarPartPlayable>& /*part*/) {
    const Ref<XStoryAvatarPlayable> avatar = xStoryAvatar.Lock();
    if (!m_AttachBoneName.empty() && avatar) SetParent(avatar->CacheTransform());
}

void XStoryAvatarPartPlayable::OnAttachSkeletionChange(const Ref<XStoryAvatarPartPlayable>& /*part*/) {
    UpdateBones();
}
