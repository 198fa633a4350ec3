/*
 * Turns a ready-made model into one part of an avatar and keeps it tied to the other parts.
 * LoadAsset takes assetTemplate, maps its bones by name, resets its pose, links it to a bone of
 * the parent part and has the parts that follow this one look up their bones again. The property
 * blocks are applied after that, when the model's renderers can be found. The bone effect is taken
 * separately by LoadModelEffect and needs the bone map, so the model has to come first.
 */
#include "story/avatars/XStoryAvatarPartNew.h"

#include "core/EngineExtension.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Shader.h"
#include "story/avatars/XStoryAvatarNew.h"

using namespace Engine;

namespace {

constexpr const char* kMultiColorKeyword = "_MULTICOLOR";

void ApplyBlock(const Ref<MaterialPropertyBlock>& block, const Ref<SkinnedMeshRenderer>& renderer) {
    if (block && renderer) renderer->SetPropertyBlock(block);
}

} // namespace

XStoryAvatarPartNew::XStoryAvatarPartNew(const Ref<XStoryAvatarNew>& avatar, int type)
    : _MultiColorEnabled_ID(Shader::PropertyToID("_MultiColorEnabled")), xavatar(avatar), partType(type) {}

void XStoryAvatarPartNew::set_assetName(std::optional<std::string> name) {
    if (name == m_AssetName) return;
    m_AssetName = std::move(name);
    if (m_AssetName && !m_AssetName->empty()) SetDirty();
}

void XStoryAvatarPartNew::set_boneEffAssetName(std::optional<std::string> name) {
    if (name == m_BoneEffAssetName) return;
    m_BoneEffAssetName = std::move(name);
    if (m_BoneEffAssetName && !m_BoneEffAssetName->empty()) SetDirty();
}

void XStoryAvatarPartNew::set_scaleFactor(float factor) {
    if (factor == m_ScaleFactor) return;
    m_ScaleFactor = factor;
    UpdateScale();
}

// Only a renderer that was found is kept; while there is none, each call searches again.
Ref<SkinnedMeshRenderer> XStoryAvatarPartNew::skinnedMeshRenderer() {
    if (!bodySkinnedMeshRenderer && transform)
        bodySkinnedMeshRenderer = transform->GetComponentInChildren<SkinnedMeshRenderer>();
    return bodySkinnedMeshRenderer;
}

// Asking for the block creates it, and Material_RefreshMaterialPropertyBlock passes over a slot
// that has none. Code that only wants to know whether one exists should call hasBodyBlock.
Ref<MaterialPropertyBlock> XStoryAvatarPartNew::bodyMaterialPropertyBlock() {
    if (!m_BodyBlock) m_BodyBlock = New<MaterialPropertyBlock>();
    return m_BodyBlock;
}

Ref<MaterialPropertyBlock> XStoryAvatarPartNew::hairMaterialPropertyBlock() {
    if (!m_HairBlock) m_HairBlock = New<MaterialPropertyBlock>();
    return m_HairBlock;
}

Ref<MaterialPropertyBlock> XStoryAvatarPartNew::faceMaterialPropertyBlock() {
    if (!m_FaceBlock) m_FaceBlock = New<MaterialPropertyBlock>();
    return m_FaceBlock;
}

void XStoryAvatarPartNew::SetDirty() {
    xavatar->SetPartDirty(partType);
}

void XStoryAvatarPartNew::LoadAsset() {
    if (LoadModel()) Material_RefreshMaterialPropertyBlock();
}

int XStoryAvatarPartNew::RootLayer() const {
    const Ref<XStoryAvatarNew> avatar = xavatar.Lock();
    return avatar && avatar->mTransform ? avatar->mTransform->sceneObject()->layer() : 0;
}

// The override wins unless it is -1: with the root on layer 5, an override of 8 gives 8 and -1
// gives 5.
int XStoryAvatarPartNew::AvatarLayer() const {
    const Ref<XStoryAvatarNew> avatar = xavatar.Lock();
    return avatar && avatar->layer != -1 ? avatar->layer : RootLayer();
}

bool XStoryAvatarPartNew::LoadModel() {
    if (!assetTemplate) return false;
    const Ref<Transform> model = assetTemplate->transform();
    // Bones, renderers and skins of an earlier model would keep everything that follows this part on that model.
    if (transform && transform != model) ForgetModel();
    const bool isNewModel = transform != model;
    transform = model;
    // Has to follow ForgetModel: the first entry of a name wins, so a map left from another model
    // would keep that model's bones.
    MapBones();
    // This sets the scale back to one. UpdateParentConstraint below begins with UpdateScale, which
    // restores m_ScaleFactor even for a part without a parent.
    model->SetLocalPose(Vector3::zero(), Quaternion::identity(), Vector3::one());
    if (const Ref<SkinnedMeshRenderer> renderer = skinnedMeshRenderer())
        renderer->sceneObject()->set_layer(RootLayer());
    assetTemplate->SetActive(m_Visible);
    if (const Ref<CapsuleCollider> capsule = assetTemplate->GetComponent<CapsuleCollider>())
        capsule->set_enabled(false);
    UpdateParentConstraint();
    OnSkeletonComplete();
    SetLayer(model, AvatarLayer(), true);
    return isNewModel;
}

void XStoryAvatarPartNew::ForgetModel() {
    allBone = nullptr;
    bodySkinnedMeshRenderer = hairSkinnedMeshRenderer = faceSkinnedMeshRenderer = nullptr;
}

void XStoryAvatarPartNew::MapBones() {
    if (!allBone) allBone = New<BoneMap>();
    for (const Ref<Transform>& bone : transform->GetComponentsInChildren<Transform>())
        if (!allBone->ContainsKey(bone->name())) allBone->Set(bone->name(), bone);
}

// Looks the bone up by name on each run, since a new parent model brings new transforms. A part
// whose parentPartType is -1, or names a part the avatar lacks, only gets its scale.
void XStoryAvatarPartNew::UpdateParentConstraint() {
    if (!transform) return;
    UpdateScale();
    const Ref<XStoryAvatarNew> avatar = xavatar.Lock();
    const Ref<XStoryAvatarPartNew> parent = avatar && parentPartType != -1 ? avatar->GetPart(parentPartType) : nullptr;
    if (!parent) return;
    Ref<Transform> target;
    if (parentBoneName && !parentBoneName->empty()) target = parent->GetBone(*parentBoneName);
    parentConstraint = transform->GetOrAddComponent<ParentConstraint>();
    parentConstraint->isActive = target != nullptr;
    if (parentConstraint->sourceCount() == 0) {
        parentConstraint->AddSource(target, 1);
    } else {
        // The source is a local copy, so it must be written back. Editing it keeps its other
        // settings and avoids adding a second source on later runs.
        ConstraintSource source = parentConstraint->GetSource(0);
        source.transform = target;
        parentConstraint->SetSource(0, source);
    }
    if (!target) {
        transform->set_localPosition(Vector3::zero());
        transform->set_localRotation(Quaternion::identity());
    }
    UpdateScale();
}

void XStoryAvatarPartNew::UpdateScale() {
    if (transform) transform->set_localScale(Vector3(m_ScaleFactor, m_ScaleFactor, m_ScaleFactor));
}

// Lets parts load in any order. If part 3 follows part 1 but loads first, GetBone on part 1 has no
// map to search and part 3 waits with its constraint inactive. When part 1 takes its model, this
// loop repeats the lookup for part 3.
void XStoryAvatarPartNew::OnSkeletonComplete() {
    const Ref<XStoryAvatarNew> avatar = xavatar.Lock();
    if (!avatar || !avatar->avatarParts) return;
    const Ref<XStoryAvatarPartNew> self(this);
    for (const auto& [type, part] : *avatar->avatarParts)
        if (part->parentPartType != -1 && part->parentPartType == partType) part->UpdateParentConstraint();
}

void XStoryAvatarPartNew::InvokePartComplete() {
    const Ref<XStoryAvatarNew> avatar = xavatar.Lock();
    if (avatar && IsLoadComplete()) avatar->OnPartComplete(Ref<XStoryAvatarPartNew>(this));
}

// A piece is done when nothing is wanted or the taken name equals the wanted one: wanting "a" with
// nothing taken is not done, wanting an empty name is.
bool XStoryAvatarPartNew::IsLoadComplete() {
    const auto done = [](const std::optional<std::string>& wanted, const std::optional<std::string>& taken) {
        return !wanted || wanted->empty() || wanted == taken;
    };
    return done(m_AssetName, curAssetName) && done(m_BoneEffAssetName, curBoneEffAssetName);
}

void XStoryAvatarPartNew::ClearModel() {}

void XStoryAvatarPartNew::OnVisible() {
    if (assetTemplate && transform) transform->sceneObject()->SetActive(m_Visible);
    if (boneEffecTransform) boneEffecTransform->sceneObject()->SetActive(m_Visible);
}

// The flag is written without calling OnVisible, so the objects keep their active state here and
// LoadModel applies the flag to the next model taken. As the asset name is forgotten too, setting
// the same name again marks the part dirty.
void XStoryAvatarPartNew::Clear() {
    m_Visible = true;
    ClearModel();
    m_AssetName = m_BoneEffAssetName = curAssetName = curBoneEffAssetName = std::nullopt;
    parentPartType = -1;
    parentBoneName = std::nullopt;
}

void XStoryAvatarPartNew::GetBodyMaterials(const Ref<MaterialList>& list) {
    GetRendererMaterials(skinnedMeshRenderer(), list);
}

void XStoryAvatarPartNew::GetHairMaterials(const Ref<MaterialList>& list) {
    GetRendererMaterials(hairSkinnedMeshRenderer, list);
}

void XStoryAvatarPartNew::GetFaceMaterials(const Ref<MaterialList>& list) {
    GetRendererMaterials(faceSkinnedMeshRenderer, list);
}

// Appends without clearing, so a caller that reuses its list has to empty it first.
void XStoryAvatarPartNew::GetRendererMaterials(const Ref<Renderer>& renderer, const Ref<MaterialList>& list) {
    if (!renderer || !list) return;
    for (const Ref<Material>& material : renderer->materials()) list->items.push_back(material);
}

void XStoryAvatarPartNew::LoadModelEffect() {
    if (!boneEffectAssetTemplate) return;
    boneEffecTransform = boneEffectAssetTemplate->transform();
    UpdateEffectConstraint();
}

// With no bones mapped yet, only the component is put in place. The attaching needs another call
// after LoadModel has filled allBone.
void XStoryAvatarPartNew::UpdateEffectConstraint() {
    if (!boneEffecTransform) return;
    boneEffectComponent = boneEffecTransform->GetOrAddComponent<XStoryAvatarBoneEffect>();
    if (allBone) boneEffectComponent->AttachBone(allBone, RootLayer());
}

Ref<Transform> XStoryAvatarPartNew::GetBone(const std::string& boneName) const {
    const Ref<Transform>* bone = allBone ? allBone->Find(boneName) : nullptr;
    return bone ? *bone : nullptr;
}

void XStoryAvatarPartNew::ShowPart(bool b) {
    if (transform) transform->sceneObject()->SetActive(b);
}

void XStoryAvatarPartNew::SetVisible(bool value) {
    if (value == m_Visible) return;
    m_Visible = value;
    OnVisible();
}

void XStoryAvatarPartNew::Material_RefreshMaterialPropertyBlock() {
    if (m_BodyBlock && skinnedMeshRenderer()) {
        if (!m_RefreshList) m_RefreshList = New<MaterialList>();
        m_RefreshList->items.clear();
        GetBodyMaterials(m_RefreshList);
        // The block holds the switch as a number, while the keyword belongs to the materials, so
        // it is carried over here: 1 turns the keyword on, 0 turns it off.
        const bool isMultiColor = m_BodyBlock->GetFloat(_MultiColorEnabled_ID) > 0;
        for (const Ref<Material>& material : m_RefreshList->items)
            material->SetKeyword(kMultiColorKeyword, isMultiColor);
        // The list holds the materials only while they are switched.
        m_RefreshList->items.clear();
        bodySkinnedMeshRenderer->SetPropertyBlock(m_BodyBlock);
    }
    ApplyBlock(m_HairBlock, hairSkinnedMeshRenderer);
    ApplyBlock(m_FaceBlock, faceSkinnedMeshRenderer);
}

void XStoryAvatarPartNew::SetLayer(const Ref<Transform>& t, int layer, bool allChild) {
    EngineExtension::SetLayer(t, layer, allChild);
}
