/*
 * Dresses the body model in skins. A new name queues the part; its load pass brings in the model
 * first and then the slots whose wanted name, m_AssetName, differs from the applied one,
 * curAssetName. A loaded skin's look goes onto the slot's hidden child, and the children are shown
 * together once nothing is pending. Taking a skin off first drops the template and then gives the
 * child back the look noted in OnSkeletonComplete.
 */
#include "avatar/world/XAvatarBodyPart.h"

#include "avatar/PartAssets.h"
#include "avatar/world/AvatarQuality.h"
#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/XProjShadow.h"

using namespace Engine;
using Strings::IsNullOrEmpty;

namespace BigWorld {
namespace {

/// More numbers than all looks together write to the Body block.
constexpr int kRoomForLooks = 32;

// Not even the first hit may allocate. Blocks and renderers keep the room of the most values that they have held, so
// the body's are stretched beforehand.
void Stretch(MaterialPropertyBlock& block) {
    // The numbers and zeros have no meaning here: 32 different entries make the room, and the
    // callers replace the values at once.
    for (int id = 0; id < kRoomForLooks; ++id) block.SetFloat(id, 0);
}

void MakeRoomForLooks(Renderer& renderer) {
    const auto present = New<MaterialPropertyBlock>();
    const auto stretched = New<MaterialPropertyBlock>();
    Stretch(*stretched);
    // The present values are read first and put back last, so the renderer looks the same
    // afterwards.
    renderer.GetPropertyBlock(present);
    renderer.SetPropertyBlock(stretched);
    renderer.SetPropertyBlock(present);
}

} // namespace

XAvatarBodyPart::XAvatarBodyPart(const Ref<XAvatar>& xavatar, int partType) : XAvatarPart(xavatar, partType) {
    for (const RendererSlot id : kRendererSlots) {
        Slot& slot = m_Slots[int(id)];
        slot.id = id;
        slot.info = New<PartInfo>();
        slot.info->renderName = renderName[int(id)];
        // The two enums are cast into each other here and in LoadAsset, so they must list the
        // slots in the same order.
        slot.info->stype = BodyPartSkinType(id);
        m_SkinTable->Add(slot.info->stype, slot.info);
    }
    MaterialPropertyBlock& block = *materials.BlockOf(RendererSlot::Body);
    Stretch(block);
    block.Clear();
}

void XAvatarBodyPart::SetSkinName(BodyPartSkinType type, const Name& name) {
    Name& wanted = SlotOf(type).info->m_AssetName;
    if (name == wanted) return;
    wanted = name;
    // An empty name needs no load, so it does not queue the part.
    IsNullOrEmpty(name) ? ClearSkinByType(type) : SetDirty();
}

Ref<SkinnedMeshRenderer> XAvatarBodyPart::ChildRenderer(const Slot& slot) const {
    return EngineExtension::FindComponent<SkinnedMeshRenderer>(transform(), slot.info->renderName);
}

bool XAvatarBodyPart::IsLoadComplete() const {
    const auto isPending = [](const Slot& slot) { return IsPending(slot.info->m_AssetName, slot.info->curAssetName); };
    return std::ranges::none_of(m_Slots, isPending) && XAvatarPart::IsLoadComplete();
}

Routine XAvatarBodyPart::LoadAsset() {
    // The skins need the model's children and bones, so the model comes first.
    co_await XAvatarPart::LoadAsset();
    if (const auto body = ChildRenderer(SlotOf(BodyPartSkinType::Body)))
        crossFade.lastBodySharedMesh = body->sharedMesh;
    for (Slot& slot : m_Slots) {
        // The model may have been released while an earlier slot was loading.
        if (!transform()) co_return;
        if (slot.info->curAssetName == slot.info->m_AssetName) continue;
        ChooseSkinVariant(slot);
        co_await LoadSkinMesh(BodyPartSkinType(slot.id), slot.info->m_AssetName);
    }
}

void XAvatarBodyPart::ChooseSkinVariant(Slot& slot) {
    Name& wanted = slot.info->m_AssetName;
    if (IsNullOrEmpty(wanted) || (slot.id != RendererSlot::Body && slot.id != RendererSlot::Face)) return;
    std::string variant;
    // The variant replaces the wanted name itself, since that is what gets compared with the
    // applied name. The getters return the variant's name from then on.
    if (m_Avatar->quality->Quality_GetAssetName(*wanted, variant)) wanted = variant;
}

// The name is taken by value: the wanted name can change during the wait, and isWanted compares it
// with this copy.
Routine XAvatarBodyPart::LoadSkinMesh(BodyPartSkinType type, Name name) {
    Slot& slot = SlotOf(type);
    PartInfo& info = *slot.info;
    if (IsNullOrEmpty(name)) {
        WarnOfLoad("XAvatarBodyPart.LoadSkinMesh loadAssetName IsNullOrEmpty name:{0} type:{1}");
        // After a skin was taken off with "", the wanted name is "" but the applied one is unset,
        // so the pass comes here. Resetting makes the two equal, and the next pass skips the slot.
        info.m_AssetName.reset();
        co_return;
    }

    const auto load = AssetLoad<SceneObject>::Shared(*name);
    co_await load;
    const auto isWanted = [&] { return info.m_AssetName == name && transform(); };
    if (!isWanted()) co_return;
    if (const std::string error = load->Error(); !error.empty()) {
        WarnOfLoad("XAvatarBodyPart.LoadSkinMesh load error name:{0} type:{1} loadAssetName:{2}  {3}", *name, error);
        // With both names unset the slot is no longer pending and cannot hold the others back. A
        // former skin stays on and visible; only a slot without one is marked as failed.
        info.m_AssetName = info.curAssetName = std::nullopt;
        slot.failed = slot.failed || !info.rawObject;
    } else {
        RetireSkin(slot);
        // Asked again, in case the name or the model changed while the old skin and its bone
        // effect were being dropped.
        if (!isWanted()) co_return;
        info.rawObject = load->Take();
        info.curAssetName = name;
        InitSkinRendererInfo(slot);
    }
    // Set after a failure as well, so that one missing skin does not keep the loaded ones hidden.
    m_SkinsAwaitShowing = true;
    ShowSkinsIfComplete();
}

Ref<Transform> XAvatarBodyPart::FindOrAddChild(const std::string& name) {
    if (Ref<Transform> child = transform()->Find(name)) return child;
    XLogger::WARNING_Format("XAvatarBodyPart.InitSkinRendererInfo rendererTs == null rendererName: {0}", name);
    const Ref<Transform> child = SceneObject::Create(name)->transform();
    EngineExtension::SetParentOEx(child, transform());
    return child;
}

void XAvatarBodyPart::InitSkinRendererInfo(Slot& slot) {
    const std::string& childName = slot.info->renderName;
    const Ref<Transform> child = FindOrAddChild(childName);
    // Hidden while its look changes; OnVisible shows it again with the others.
    EngineExtension::SetActive(child, false);
    const auto source = slot.info->rawObject->GetComponentInChildren<SkinnedMeshRenderer>();
    slot.failed = !source;
    if (!source)
        return XLogger::WARNING_Format("XAvatarBodyPart.InitSkinRendererInfo rawRenderer == null rendererName: {0}",
                                       childName);

    const auto target = m_Renderers[int(slot.id)] = child->GetOrAddComponent<SkinnedMeshRenderer>();
    materials.ReleaseRenderer(target);
    // This has to precede PutOn: the child still wears the previous mesh, which the cross-fade
    // needs.
    if (slot.id == RendererSlot::Body) {
        crossFade.Material_ModelFadeIn(childName, true);
        crossFade.lastBodySharedMesh = target->sharedMesh;
        MakeRoomForLooks(*target);
    }
    BindToModel(*slot.info->rawObject, *source, *target).PutOn(*target);
    child->sceneObject()->set_layer(m_Avatar->RendererLayer());
    m_SkinVisible = true;
}

SkinLook XAvatarBodyPart::BindToModel(SceneObject& skin, const SkinnedMeshRenderer& source,
                                      const SkinnedMeshRenderer& target) const {
    SkinLook look = SkinLook::Of(source);
    // A skin without a root bone keeps the one its child has at this moment.
    look.rootBone = source.rootBone ? GetBone(source.rootBone->name()) : target.rootBone;

    const Ref<Transform> boneList = skin.transform()->Find("bones");
    look.bones.clear();
    // The names come from the children of the skin's "bones" object or, when it has none, from the
    // bones the child is bound to now.
    for (const Ref<Transform>& named : boneList ? boneList->GetChildren() : target.bones)
        if (const Ref<Transform> bone = named ? GetBone(named->name()) : nullptr) look.bones.push_back(bone);
    // Without a single matching bone the mesh is left out, but the slot does not count as failed.
    if (look.bones.empty()) {
        look.mesh = nullptr;
        Log::Error("XAvatarBodyPart.InitSkinRendererInfo 蒙皮无骨骼信息(导致模型无法正常显示) {0}", skin.name());
    }
    return look;
}

void XAvatarBodyPart::ShowSkinsIfComplete() {
    // If Body and Hair both changed, the call after Body finds Hair pending and returns; the call
    // after Hair reports and shows both.
    if (!m_SkinsAwaitShowing || !IsLoadComplete()) return;
    m_SkinsAwaitShowing = false;
    InvokePartComplete();
    OnVisible();
}

void XAvatarBodyPart::FinishPass() {
    // Asked once more, because LoadSkinMesh returns early on an empty or outdated name without
    // asking.
    ShowSkinsIfComplete();
    XAvatarPart::FinishPass();
}

void XAvatarBodyPart::OnSkeletonComplete() {
    for (Slot& slot : m_Slots) {
        const auto renderer = ChildRenderer(slot);
        // Taken before a skin is put on, since RestoreChild relies on it being the model's own
        // look.
        slot.modelLook = renderer ? SkinLook::Of(*renderer) : SkinLook();
    }
    if (const auto renderer = bodySkinnedMeshRenderer()) MakeRoomForLooks(*renderer);
    SkinVisible(false);
    XAvatarPart::OnSkeletonComplete();
}

void XAvatarBodyPart::SkinVisible(bool show) {
    for (const Slot& slot : m_Slots)
        if (transform()) EngineExtension::SetActiveChild(transform(), slot.info->renderName, show && !slot.failed);
}

void XAvatarBodyPart::OnVisible() {
    // Without a Body skin the base class decides about the model's visibility.
    if (IsNullOrEmpty(bodyAssetName())) return XAvatarPart::OnVisible();
    // The root is inactive when the model arrived while the part was hidden.
    if (visible) EngineExtension::SetActive(transform(), true);
    SkinVisible(m_SkinVisible && visible);
    EngineExtension::SetActive(boneEffecTransform(), visible);
}

/// Lets go of the skin with all that goes with it, but leaves it on its child.
void XAvatarBodyPart::RetireSkin(Slot& slot) {
    if (slot.info->rawObject) {
        materials.ClearBlock(slot.id);
        if (slot.id == RendererSlot::Body) DropBoneEffect();
    }
    ForgetSkin(slot);
}

void XAvatarBodyPart::ForgetSkin(Slot& slot) {
    slot.info->curAssetName.reset();
    m_Renderers[int(slot.id)] = nullptr;
    // The slot is emptied before the template is given back, so the reference is returned once.
    if (const auto skin = std::exchange(slot.info->rawObject, nullptr))
        AssetManagement::AssetUtility::DestroyAsset(skin);
}

void XAvatarBodyPart::RestoreChild(Slot& slot) {
    // Lifting the mark lets SkinVisible show the model's own child again.
    slot.failed = false;
    const auto renderer = ChildRenderer(slot);
    if (!renderer) return;
    materials.ReleaseRenderer(renderer);
    slot.modelLook.PutOn(*renderer);
    renderer->SetPropertyBlock(nullptr);
    if (const Ref<XProjShadow> shadow = m_Avatar->GetProjShadow()) shadow->RemoveCast(m_Avatar->instanceId(), renderer);
}

void XAvatarBodyPart::ClearSkinByType(BodyPartSkinType type) {
    const Ref<XAvatarPart> held = this;
    Slot& slot = SlotOf(type);
    // Read before RetireSkin, which empties rawObject. A child that wore no skin is left alone.
    const bool wasApplied = !slot.info->rawObject.IsEmpty();
    RetireSkin(slot);
    if (wasApplied) RestoreChild(slot);
}

void XAvatarBodyPart::OnModelRelease() {
    for (Slot& slot : m_Slots) {
        // The wanted names survive here, so a later pass finds the named slots unapplied and
        // dresses the next model. Clear resets them too.
        ForgetSkin(slot);
        RestoreChild(slot);
        slot.modelLook = {};
    }
    crossFade.lastBodySharedMesh = nullptr;
    m_SkinsAwaitShowing = false;
}

void XAvatarBodyPart::Clear() {
    const Ref<XAvatarPart> held = this;
    // While the skins are on, which is when their blocks go with them.
    for (const Slot& slot : m_Slots)
        if (slot.info->rawObject) materials.ClearBlock(slot.id);
    XAvatarPart::Clear();
    m_SkinVisible = false;
    for (Slot& slot : m_Slots) slot.info->m_AssetName.reset();
}

} // namespace BigWorld
