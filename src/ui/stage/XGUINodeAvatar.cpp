/*
 * Builds a character model below an interface node and keeps it drawn in step with the surrounding
 * canvas. Get wakes the node, which makes the "XAvatar" and "Pivot" objects and hooks the avatar's
 * part callbacks; SetAvatarInfo then names the parts, and OnPartLoaded gives an arriving model its
 * layer, draw order and animator settings. Before the first wake the avatar and its transforms are
 * null, so setters such as SetAvatarPosition do nothing. ClearAvatar drops the wake flag but
 * leaves the objects in place, and the next Get replaces them.
 */
#include "ui/stage/XGUINodeAvatar.h"

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "avatar/world/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "engine/animation/OverrideController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "render/XCamera.h"
#include "ui/controls/XTouchClick.h"
#include "ui/controls/XTouchRotTarget.h"
#include "ui/views/TemplateLoader.h"

using namespace Engine;
using BigWorld::XAvatarPart;

namespace XGUI {
namespace {

/// The canvas's transparent queue, which the model's materials draw after.
constexpr int kCanvasQueue = 3000;

/// Sorting order 0 for every active renderer below `root`.
void ResetSortingOrders(const Ref<Transform>& root) {
    if (!root) return;
    for (const Ref<Renderer>& renderer : root->GetComponentsInChildren<Renderer>())
        if (renderer) renderer->sortingOrder = 0;
}

} // namespace

// Turns local forward (0, 0, 1) into (0, 0, -1), so with avatarLightDir at zero the light
// direction runs opposite to the interface camera's forward axis.
const Matrix4x4 XGUINodeAvatar::s_ArtLightEnv = Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));

// `obj` must not be null. Repeated calls are cheap, since mAwake returns at once while the node is
// awake.
Ref<XGUINodeAvatar> XGUINodeAvatar::Get(const Ref<SceneObject>& obj) {
    const Ref<XGUINodeAvatar> node = obj->GetComponent<XGUINodeAvatar>();
    if (node) node->mAwake();
    return node;
}

// Runs its body once per wake flag. ClearAvatar lowers the flag, and that is what lets a later Get
// build a fresh model root.
void XGUINodeAvatar::mAwake() {
    if (mbAwake) return;
    mbAwake = true;
    m_LayerMask = Layers::Find("UIModel");
    m_Transform = transform();
    // An absolute angle, so a rebuild after ClearAvatar sets the same half turn and does not add
    // another.
    if (!isCustomRotation) m_Transform->set_localEulerAngles({0, 180, 0});
    // The model of a node cleared before is removed, so that the node has one model root.
    if (m_XAvatarTs) m_XAvatarTs->sceneObject()->DestroyImmediate();
    // The loader was a component of the old pivot, which went with the model root;
    // set_effectTemplate takes one from the new pivot.
    m_TemplateLoader = nullptr;
    m_XAvatarTs = SceneObject::Create("XAvatar")->transform();
    // The chain is node, "XAvatar", "Pivot". The SetAvatar... placement calls move the middle
    // object, while dragging and bone alignment work on the pivot, so neither overwrites the
    // other.
    EngineExtension::SetParentOEx(m_XAvatarTs, m_Transform);
    m_Pivot = SceneObject::Create("Pivot")->transform();
    EngineExtension::SetParentOEx(m_Pivot, m_XAvatarTs);
    m_XAvatar = m_Pivot->GetOrAddComponent<BigWorld::XAvatar>();
    m_XAvatar->onPartComplete.Add(this, &XGUINodeAvatar::OnPartLoaded);
    m_XAvatar->onPartUninstall.Clear();
    m_XAvatar->onPartUninstall.Add(this, &XGUINodeAvatar::OnPartUninstall);
    m_XAvatar->onPartParticle.Clear();
    m_XAvatar->onPartParticle.Add(this, &XGUINodeAvatar::OnPartEffect);
    // Comes after both objects hang below the node. Models arrive later, so OnPartLoaded sets the
    // layer again for them.
    EngineExtension::SetLayer(m_Transform, m_LayerMask, true);
}

Ref<Canvas> XGUINodeAvatar::canvas() {
    // Looked for again while there is none, since the node may be moved below one.
    if (!m_Canvas) m_Canvas = GetComponentInParent<Canvas>();
    return m_Canvas;
}

// Only describes the part; the model itself is handled in OnPartLoaded. An empty controller name
// leaves the part's animation asset as it is.
void XGUINodeAvatar::SetAvatarInfo(const XGUIAvatar::AvatarPartInfo& partInfo, const std::string& /*fileName*/) {
    if (!m_XAvatar) return;
    const Ref<XAvatarPart> part = m_XAvatar->AddPart(partInfo.partType);
    // A refreshed part may already have a model, whose renderers go back to order 0 here. A new
    // part has none, which the helper accepts.
    ResetSortingOrders(part->transform());
    partInfo.ApplyNames(part);
    if (!partInfo.animatorController.empty()) part->set_animationAssetName(partInfo.animatorController);
}

void XGUINodeAvatar::SetOtherAvatarInfo(const XGUIAvatar::AvatarPartInfo& /*partInfo*/) {}

// Part type 0 is the body. Layer and draw order are set before onBodyLoadDone, and onPartLoadDone
// comes last, so its receiver finds the part finished. It is called even when the part has no
// model.
void XGUINodeAvatar::OnPartLoaded(Ref<XAvatarPart> part) {
    if (part->partType() == 0) UpdateUIBoneTransform();
    if (const Ref<Transform> model = part->transform()) {
        EngineExtension::SetLayer(model, m_LayerMask, true);
        UpdateOrder(model);
        if (part->partType() == 0) onBodyLoadDone();
        // Each loaded model gets its own queue and the field holds the one loaded last.
        // Anim_PlayQueue looks up the body's queue itself and does not read the field.
        m_AnimationQueue = model->GetOrAddComponent<XGUIAvatarAnimationQueue>();
        if (const Ref<Animator> animator = model->GetComponent<Animator>()) {
            // The animator keeps running while its renderers are culled, so the pose does not
            // freeze out of view.
            animator->cullingMode = Animator::CullingMode::AlwaysAnimate;
            animator->set_enabled(true);
        }
    }
    onPartLoadDone(part->partType());
}

void XGUINodeAvatar::OnPartUninstall(Ref<XAvatarPart> /*part*/) {}

void XGUINodeAvatar::OnPartEffect(Ref<XAvatarPart> part, bool loaded) {
    if (loaded && part->boneEffecTransform()) UpdateOrder(part->transform());
}

void XGUINodeAvatar::UpdateOrder(const Ref<Transform>& root) {
    if (!root) return;
    // Outside any canvas the canvas's order counts as 0.
    const Ref<Canvas> parent = canvas();
    // With the canvas at 10 and sortingOrder at 1, the renderers get 11.
    const int order = (parent ? parent->sortingOrder() : 0) + sortingOrder;
    // Inactive renderers are included, so a piece switched on later already has its order.
    for (const Ref<Renderer>& renderer : root->GetComponentsInChildren<Renderer>(true)) {
        if (!renderer) continue;
        // These are the shared materials, so a new queue shows on each renderer that uses the same
        // material.
        for (const Ref<Material>& material : renderer->sharedMaterials()) {
            if (!material) continue;
            const int queue = material->renderQueue();
            // A queue of 2000 becomes 3001 and 3000 becomes 3002, which keeps the lower group
            // drawing first. Values above 3000 stay, so a second pass over the same material
            // changes nothing.
            if (queue < kCanvasQueue)
                material->set_renderQueue(kCanvasQueue + 1);
            else if (queue == kCanvasQueue)
                material->set_renderQueue(kCanvasQueue + 2);
        }
        renderer->sortingOrder = order;
    }
}

// sortingOrder is a plain field and applies nothing by itself; call this after changing it to
// reach parts already loaded. Bone effects are visited separately from the part's model.
void XGUINodeAvatar::UpdatePartsOrder() {
    if (!m_XAvatar || !m_XAvatar->avatarParts()) return;
    for (const Ref<XAvatarPart>& part : m_XAvatar->Parts()) {
        if (part->transform()) UpdateOrder(part->transform());
        if (part->boneEffecTransform()) UpdateOrder(part->boneEffecTransform());
    }
}

// A name set before the body has loaded is kept, and OnPartLoaded applies it when the body
// arrives.
void XGUINodeAvatar::set_uiBoneName(const std::string& name) {
    if (name == m_UIBoneName) return;
    m_UIBoneName = name;
    UpdateUIBoneTransform();
}

void XGUINodeAvatar::set_uiSpeciallyBoneName(const std::string& name) {
    if (name == m_UISpeciallyBoneName) return;
    m_UISpeciallyBoneName = name;
    UpdateUIBoneTransform();
}

// Without a bone name nothing happens, and the light direction is not set either.
void XGUINodeAvatar::UpdateUIBoneTransform() {
    if (m_UIBoneName.empty() || !m_XAvatar) return;
    if (const Ref<Camera> gui = XCamera::guiCamera()) {
        // The light angles become a direction, get the half turn and then go from camera space to
        // world space. LookRotation turns the result back into the angles that the materials take.
        const Vector3 local = s_ArtLightEnv.MultiplyVector(Quaternion::Euler(avatarLightDir) * Vector3::forward());
        const Vector3 angles = Quaternion::LookRotation(gui->transform()->TransformDirection(local)).eulerAngles();
        m_XAvatar->effects.Material_SetLightDir(angles.x, angles.y, angles.z, true);
    }
    StageAnimators::ApplyUIBone(m_XAvatar, m_Pivot, m_UIBoneName, m_UISpeciallyBoneName, false);
}

// Before the first wake there is no pivot and the name is not stored, so it must be set after Get.
void XGUINodeAvatar::set_effectTemplate(const std::string& name) {
    if (name == m_EffectTemplate || !m_Pivot) return;
    m_EffectTemplate = name;
    m_TemplateLoader = m_Pivot->GetOrAddComponent<TemplateLoader>();
    m_TemplateLoader->set_assetName(name);
}

// All three values are local to the node. onPosChange follows a move made here or in
// SetAvatarPosition; setting only the rotation or the scale does not report.
void XGUINodeAvatar::SetAvatarTransform(Vector3 pos, Vector3 rot, Vector3 scale) {
    if (!m_XAvatarTs) return;
    m_XAvatarTs->set_localPosition(pos);
    m_XAvatarTs->set_localEulerAngles(rot);
    m_XAvatarTs->set_localScale(scale);
    onPosChange();
}

void XGUINodeAvatar::SetAvatarPosition(Vector3 pos) {
    if (!m_XAvatarTs) return;
    m_XAvatarTs->set_position(pos);
    onPosChange();
}

void XGUINodeAvatar::SetAvatarRotation(Vector3 rot) {
    if (m_XAvatarTs) m_XAvatarTs->set_localEulerAngles(rot);
}

void XGUINodeAvatar::SetAvatarScale(Vector3 scale) {
    if (m_XAvatarTs) m_XAvatarTs->set_localScale(scale);
}

// Acts on the model present now. The scale is not stored, so a call made before the part has a
// model is lost.
void XGUINodeAvatar::SetPartScale(int partType, float scale) {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    if (part && part->transform()) part->transform()->set_localScale({scale, scale, scale});
}

void XGUINodeAvatar::SetPartPositionOffset(int partType, float scale) {
    SetPartScale(partType, scale);
}

void XGUINodeAvatar::SetMulityColors(uint32_t colorNum1, uint32_t colorNum2, uint32_t colorNum3) {
    StageAnimators::SetMulityColors(m_XAvatar, {colorNum1, colorNum2, colorNum3}, color1, color2, color3);
}

void XGUINodeAvatar::SetHairColor(uint32_t colorNum) {
    StageAnimators::SetHairColor(m_XAvatar, colorNum, color1);
}

void XGUINodeAvatar::SetSaturation(int saturation) {
    if (m_XAvatar) m_XAvatar->effects.Material_SetSaturation(saturation, -1);
}

// An empty callback takes the click component off again. The node does not remember the graphic,
// so pass the same one that was used to set the callback.
void XGUINodeAvatar::SetClickAvatar(const Callback<void(std::string name)>& callback,
                                    const Ref<Transform>& raycastGraphic) {
    if (callback == m_OnClickAvatar || !raycastGraphic) return;
    m_OnClickAvatar = callback;
    if (callback)
        raycastGraphic->GetOrAddComponent<XTouchClick>()->onClick = {this, &XGUINodeAvatar::OnClick};
    else if (const Ref<XTouchClick> click = raycastGraphic->GetComponent<XTouchClick>())
        click->Destroy();
}

void XGUINodeAvatar::OnClick(Ref<PointerEvent> event) {
    const Ref<Camera> gui = XCamera::guiCamera();
    if (!gui || !m_OnClickAvatar) return;
    // Pixels become a fraction of the screen: x = 960 on a width of 1920 gives 0.5. The whole
    // screen is the viewport because the interface camera draws the model directly.
    const Vector3 viewport(event->position.x / float(Screen::width()), event->position.y / float(Screen::height()), 0);
    if (Physics::Raycast(gui->ViewportPointToRay(viewport), tempRaycastHit, Physics::kUnlimited,
                         Physics::kDefaultLayers))
        m_OnClickAvatar(tempRaycastHit.transform()->sceneObject()->name());
}

std::string XGUINodeAvatar::GetAnimations(int index) const {
    // Index 1 reads element 0. With three names, 0 and 4 both give "".
    if (index < 1 || index > int(m_ActionNames.size())) return "";
    return m_ActionNames[size_t(index - 1)];
}

// The queue is made when the body loads; a request before that is dropped.
void XGUINodeAvatar::Anim_PlayQueue(const std::string& str) {
    const Ref<XAvatarPart> body = m_XAvatar ? m_XAvatar->GetPart(0) : nullptr;
    const Ref<XGUIAvatarAnimationQueue> queue =
        body && body->transform() ? body->transform()->GetComponent<XGUIAvatarAnimationQueue>() : nullptr;
    if (queue) queue->PlayAnimation(str);
}

void XGUINodeAvatar::PlayActionAnim(int trigger, int integer, int integerValue) {
    const Ref<XAvatarPart> body = m_XAvatar ? m_XAvatar->GetPart(0) : nullptr;
    if (!body) return;
    body->Anim_SetTrigger(trigger);
    body->Anim_SetInteger(integer, integerValue);
}

void XGUINodeAvatar::Anim_SetFloat(int id, float value, int partType) {
    if (const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr)
        part->Anim_SetFloat(id, value);
}

void XGUINodeAvatar::Anim_SetTrigger(int id) {
    if (const Ref<XAvatarPart> body = m_XAvatar ? m_XAvatar->GetPart(0) : nullptr) body->Anim_SetTrigger(id);
}

bool XGUINodeAvatar::Anim_IsAnimationClipExist(int partType, const std::string& overrideClipName) {
    const Ref<XAvatarPart> part = m_XAvatar ? m_XAvatar->GetPart(partType) : nullptr;
    const Ref<Transform> model = part ? part->transform() : nullptr;
    return model && Anim_IsAnimationClipExist(model->GetComponent<Animator>(), overrideClipName);
}

// The first pair whose original clip has the name decides. A pair without a replacement counts as
// absent, as does a controller that is not an override controller.
bool XGUINodeAvatar::Anim_IsAnimationClipExist(const Ref<Animator>& animator, const std::string& overrideClipName) {
    if (!animator || overrideClipName.empty()) return false;
    const Ref<OverrideController> controller = animator->controller().As<OverrideController>();
    if (!controller) return false;
    for (const ClipOverride& pair : controller->GetOverrides())
        if (pair.original && pair.original->name() == overrideClipName) return pair.replacement != nullptr;
    return false;
}

// Dragging turns the pivot, so the rotation given by SetAvatarRotation stays. Call it after Get,
// and again after a rebuild, which makes a new pivot.
void XGUINodeAvatar::SetDragTarget(const Ref<Transform>& ts) {
    m_XTouchRotTarget = ts->GetOrAddComponent<XTouchRotTarget>();
    m_XTouchRotTarget->target = m_Pivot;
}

void XGUINodeAvatar::ClearAvatar() {
    // The exchange empties the field first, so a second ClearAvatar does not touch the same queue
    // again.
    if (const Ref<XGUIAvatarAnimationQueue> queue = std::exchange(m_AnimationQueue, nullptr)) {
        queue->animation = nullptr;
        queue->Destroy();
    }
    if (m_TemplateLoader) {
        // With the stored name emptied, set_effectTemplate does not take the same template for an
        // unchanged one.
        m_EffectTemplate.clear();
        m_TemplateLoader->set_assetName("");
        m_TemplateLoader->Clear();
    }
    mbAwake = false;
    if (m_XAvatar) {
        // Has to precede Clear, while the models still hang below the avatar.
        ResetSortingOrders(m_XAvatar->transform());
        m_XAvatar->Clear();
    }
}

void XGUINodeAvatar::OnDestroy() {
    XView::OnDestroy();
    // Dropping the callbacks lets go of whatever they capture.
    onBodyLoadDone = nullptr;
    onPosChange = nullptr;
    m_OnClickAvatar = nullptr;
    onPartLoadDone = nullptr;
    mbAwake = false;
}

} // namespace XGUI
