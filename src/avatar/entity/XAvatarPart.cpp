// The bones and the materials of a part; XAvatarPartLoading.cpp has how its skeleton and mesh come and go.

#include "avatar/entity/XAvatarPart.h"

#include "avatar/entity/AvatarEffectQuality.h"
#include "avatar/entity/XAvatarSkinned.h"
#include "avatar/entity/XMaterialComponent.h"
#include "core/EngineExtension.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Frame.h"
#include "render/XProjShadow.h"

using namespace Engine;

namespace {

constexpr const char* kRootBoneAlias = "skRoot";
const Vector3 kEntityLightDirection(0.41f, 1, 0);

// Both settings are public and writable, so this puts their starting values back and no change
// outlasts the game stage.
const ShutdownTask s_ResetSettings(ShutdownStage::Game, [] {
    XAvatarPart::rootSk = kRootBoneAlias;
    XAvatarPart::globalEntityLightDir = kEntityLightDirection;
});

// Gives null for an empty name, for an unknown one and for an entry that holds no transform, so
// callers need a single check.
Ref<Transform> FindBone(const XAvatarPart::BoneMap& bones, const std::string& name) {
    const Ref<Transform>* bone = name.empty() ? nullptr : bones.Find(name);
    return bone && *bone ? *bone : nullptr;
}

} // namespace

std::string XAvatarPart::rootSk = kRootBoneAlias;
Vector3 XAvatarPart::globalEntityLightDir = kEntityLightDirection;

XAvatarPart::XAvatarPart(const Ref<XAvatar>& xavatar, int partType, const Name&, const Name&, int attachPartType,
                         std::string attachBoneName)
    : attachPartType(attachPartType), m_XAvatar(xavatar), m_PartType(partType),
      m_AttachBoneName(std::move(attachBoneName)) {}

XAvatarPart::~XAvatarPart() = default;

std::string XAvatarPart::ToString() const {
    return Format("XAvatarPart: m_PartType={0} m_AttachPartType={1} m_AttachBoneName={2}", m_PartType, attachPartType,
                  m_AttachBoneName);
}

bool XAvatarPart::HasAvatar() const {
    const Ref<XAvatar> avatar = xAvatar();
    return avatar && !avatar->isDestory();
}

bool XAvatarPart::WantsMesh() const {
    return !Strings::IsNullOrEmpty(m_Mesh.wanted);
}

// True also while an earlier mesh is still worn: with "a" loaded and "b" wanted, the names differ
// until "b" has arrived. UpdateBones keeps the parts that attach to the body hidden for that time.
bool XAvatarPart::IsBodyAwaitingMesh() const {
    return m_PartType == XAvatar::kBodyType && m_Mesh.wanted != m_Mesh.current;
}

void XAvatarPart::set_attachBoneName(const std::string& name) {
    // UpdateBones may overwrite a stored rootSk with the name of the target's skeleton. Setting
    // rootSk again then counts as a change and is resolved anew, whereas repeating the stored name
    // does nothing.
    if (std::exchange(m_AttachBoneName, name) != name) UpdateBones();
}

Ref<XAvatarPart> XAvatarPart::GetAttachTargetPart() const {
    return m_XAvatar->GetPart(attachPartType);
}

// Built on demand and kept. ReleaseSkeleton empties the map rather than dropping it, and the count
// of zero makes the next call with a skeleton build a new one. Without a skeleton the result is
// null or the emptied map.
Ref<XAvatarPart::BoneMap> XAvatarPart::allBones() const {
    if (!m_Skeleton.instance || (m_AllBones && m_AllBones->Count() > 0)) return m_AllBones;
    m_AllBones = New<BoneMap>();
    for (const Ref<Transform>& bone : m_Skeleton.instance->GetComponentsInChildren<Transform>(true))
        if (!m_AllBones->ContainsKey(bone->name())) m_AllBones->Set(bone->name(), bone);
    return m_AllBones;
}

Ref<Transform> XAvatarPart::GetBone(const std::string& boneName) const {
    const Ref<BoneMap> bones = allBones();
    return bones ? FindBone(*bones, boneName) : nullptr;
}

Ref<SkinnedMeshRenderer> XAvatarPart::skinnedMeshRenderer() const {
    // A reference, so that the assignments below fill the cache; a null result is looked up again
    // on the next call. ClearMesh drops the cache, and so does ReleaseSkeleton in a part that
    // wants no mesh.
    Ref<SkinnedMeshRenderer>& renderer = m_SkinnedMeshRenderer;
    if (!renderer)
        renderer = m_Mesh.instance ? m_Mesh.instance->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
    if (!renderer && !WantsMesh() && m_Skeleton.instance)
        renderer = EngineExtension::GetComponentInChildrenDepth<SkinnedMeshRenderer>(m_Skeleton.instance, false);
    return renderer;
}

void XAvatarPart::UpdateBones() {
    const Ref<XAvatarPart> self = this;
    const Ref<BoneMap> ownBones = allBones();
    const Ref<XAvatarPart> target = GetAttachTargetPart();
    if (target && target->IsBodyAwaitingMesh()) return Show(false);
    // Two sets of bones are in play: the place to hang comes from the target if there is one,
    // while the mesh prefers the part's own bones. A null map means there has been no skeleton
    // yet, and then nothing changes.
    const Ref<BoneMap> bones = target ? target->allBones() : ownBones;
    if (!bones) return;

    // The alias can be resolved only while the target has a skeleton. Until then it stays stored,
    // and a later call tries again.
    if (m_AttachBoneName == rootSk && target && target->m_Skeleton.instance)
        m_AttachBoneName = target->m_Skeleton.instance->name();
    if (const Ref<Transform> bone = FindBone(*bones, m_AttachBoneName)) {
        Show(true);
        SetParent(bone);
    }
    BindMesh(ownBones ? *ownBones : *bones);
}

void XAvatarPart::BindMesh(const BoneMap& bones) {
    const Ref<XAvatarBoneData> data = m_XAvatarSkinned ? m_XAvatarSkinned->xAvatarBoneData() : nullptr;
    const Ref<SkinnedMeshRenderer> renderer = data ? skinnedMeshRenderer() : nullptr;
    if (!renderer) return;

    renderer->bones.clear();
    for (const std::optional<std::string>& name : data->boneNames())
        if (Ref<Transform> bone = FindBone(bones, name.value_or(""))) renderer->bones.push_back(std::move(bone));
    // A root bone that is not found leaves the renderer's present one in place.
    if (const Ref<Transform> rootBone = FindBone(bones, data->rootBoneName())) renderer->rootBone = rootBone;
    // OnLoadFinishInitMesh leaves a mesh inactive, and UpdateBones shows it only on finding the
    // attach bone. For a part without one, this call makes the mesh visible.
    Show(true);
}

void XAvatarPart::UnbindMesh(const Ref<Transform>& skeleton) const {
    // BindMesh fills the bones only of a part with m_XAvatarSkinned, so the renderers of other
    // parts are left as they are.
    const Ref<SkinnedMeshRenderer> renderer = m_XAvatarSkinned ? skinnedMeshRenderer() : nullptr;
    if (!renderer) return;
    const auto isInSkeleton = [&](const Ref<Transform>& bone) { return bone && bone->IsChildOf(skeleton); };
    std::erase_if(renderer->bones, isInSkeleton);
    if (isInSkeleton(renderer->rootBone)) renderer->rootBone = nullptr;
}

void XAvatarPart::Show(bool shown) const {
    for (const Slot* slot : {&m_Mesh, &m_Skeleton})
        if (slot->instance) slot->instance->SetActive(shown);
}

void XAvatarPart::SetParent(const Ref<Transform>& parent) const {
    // Only one root moves: the skeleton's if there is one, else the mesh's. A mesh that was hung
    // before its skeleton came therefore stays where it is.
    const Ref<Transform> root = m_Skeleton.instance ? m_Skeleton.Root() : m_Mesh.Root();
    // Without a target the attach bone is looked up in the part's own skeleton, on which it cannot hang.
    if (root && !parent->IsChildOf(root)) root->SetParent(parent, false);
}

// Has to run while the target still holds its skeleton: once that is released, transformSkeleton
// gives null and the loop below moves nothing.
void XAvatarPart::OnAttachPreSkeletionChange(const Ref<XAvatarPart>& targetPart) {
    const Ref<Transform> home = m_XAvatar->transform();
    if (!m_AttachBoneName.empty()) SetParent(home);
    // A mesh that came before the part's own skeleton hangs on the bone too, and must not follow it into the pool.
    const Ref<Transform> leaving = targetPart ? targetPart->transformSkeleton() : nullptr;
    for (const Ref<Transform>& root : {m_Skeleton.Root(), m_Mesh.Root()})
        if (leaving && root && root->IsChildOf(leaving)) root->SetParent(home, false);
}

void XAvatarPart::SecondaryBoneEnabled(bool enabled) {
    if (!WantsMesh() || !m_Skeleton.instance) return;
    for (const Ref<BoneChain>& chain : m_Skeleton.instance->GetComponents<BoneChain>()) chain->set_enabled(enabled);
}

Ref<XMaterialComponent> XAvatarPart::xMaterialComponent() const {
    return m_MaterialComponent;
}

// In a part that gets both objects, the component of the mesh takes the place of the skeleton's.
// The last call is needed although UpdateMaterialShader can make it too, because that one does so
// only after a reported shader change.
void XAvatarPart::InitXMaterialComponent(const Ref<SceneObject>& carrier) {
    m_MaterialComponent = carrier->GetOrAddComponent<XMaterialComponent>();
    m_MaterialComponent->Initialize();
    UpdateMaterialShader();
    MaterialQualityUpdate();
}

// Once there is a material component, the avatar must be alive, as it is read without a check.
void XAvatarPart::MaterialQualityUpdate() {
    if (!m_MaterialComponent) return;
    const Ref<XAvatar> avatar = xAvatar();
    m_MaterialComponent->uiShow = avatar->isUI;
    m_MaterialComponent->foceLowQuality = avatar->materialAutoQuality;
    m_MaterialComponent->UpdateMaterialKeyword();
    // An interface avatar uses its custom light even with automatic quality. Any other avatar with
    // automatic quality gets the shared direction in white, always switched on.
    if (avatar->isUI || !avatar->materialAutoQuality)
        UpdateMaterialLight(avatar->customLightEnabled(), avatar->customLigthDirction(), avatar->customLightColor());
    else
        UpdateMaterialLight(true, globalEntityLightDir, Color::white());
}

void XAvatarPart::UpdateMaterialLight(bool enabled, Vector3 dir, Color color) {
    if (m_MaterialComponent) m_MaterialComponent->UpdateMaterialLight(enabled, dir, color);
}

void XAvatarPart::UpdateMaterialShader() {
    if (!m_MaterialComponent) return;
    const std::string extension = m_XAvatar->extShaderName().value_or("");
    // The X-ray extension is for part type 0 and the body; other parts keep the shader they have.
    if (extension == XAvatar::kXray && m_PartType != 0 && m_PartType != XAvatar::kBodyType) return;
    if (m_MaterialComponent->UpdateMaterialShader(m_XAvatar->repShaderName().value_or(""), extension))
        MaterialQualityUpdate();
}

void XAvatarPart::ClearMaterialQuality() {
    // The member is emptied before the reset, so a second call finds nothing to do.
    if (const Ref<XMaterialComponent> component = std::exchange(m_MaterialComponent, nullptr)) component->Reset();
}

void XAvatarPart::EffectQualityUpdate() {
    const Ref<XAvatarPart> self = this;
    AvatarEffectQuality::AvatarEffectQualityCtrl(xAvatar(), m_Mesh.instance, false);
    boneEffect.BoneEffectQualityUpdate();
}

void XAvatarPart::ChangeHairColor(const std::string& color) {
    const Ref<SkinnedMeshRenderer> renderer = skinnedMeshRenderer();
    if (!renderer) return;
    Color parsed;
    Color::TryParseHtml("#" + color, parsed);
    for (const Ref<Material>& material : renderer->materials())
        if (material && Strings::Contains(material->name(), "hair")) return material->set_color(parsed);
}

void XAvatarPart::UpdateShadow(bool isRemove) {
    const Ref<Renderer> renderer = skinnedMeshRenderer();
    if (!renderer || Frame::isShuttingDown()) return;
    // The avatar must be alive here. A cast is removed from the place it was added to only if isUI
    // has not changed in between.
    const Ref<XProjShadow> shadow = m_XAvatar->isUI ? XProjShadow::gui() : XProjShadow::scene();
    if (!shadow) return;
    if (isRemove)
        shadow->RemoveCast(renderer);
    else
        shadow->AddCast(renderer);
}
