/*
 * Runs display scenes that hold several characters, each kept as a slot under an index in
 * m_avatarDic. Get takes a stage from the pool or builds one, and Release clears it, returns it
 * and closes the gap in the row of live stages. The stage owns the camera, the main light and the
 * bloom state, while calls about one character are passed to its slot. Part loads travel the other
 * way: a slot reports to PureAvatarLoadDone, which passes the index and part type to the caller's
 * callback. When the camera or light direction changes the model light, the stage works out its
 * angles first and then has the slots update.
 */
#include "ui/stage/XGUIMultiAvatar.h"

#include "avatar/world/XAvatar.h"
#include "engine/postprocess/PostProcessLayer.h"
#include "engine/postprocess/PostProcessVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "render/quality/BloomQuality.h"
#include "ui/UIAdpat.h"
#include "ui/controls/XTouchRotTarget.h"
#include "ui/stage/BoundsObject.h"
#include "ui/stage/StagePool.h"
#include "ui/stage/XGUIPureAvatar.h"

using namespace Engine;
using XGUI::Detail::StagePool;

namespace XGUI {
namespace {

// The live stages and their root are shared by the whole class. The row starts at x -5000 and
// grows towards positive x.
constexpr float kRowX = -5000;
/// Below the single-model stages, so that neither camera sees the other's scene.
constexpr float kRowY = -1000;
constexpr float kRowGap = 100;
// Local position of the scene root while the stage is hidden, far from where its camera looks when
// shown.
constexpr Vector3 kParked = {10000, 0, 0};
constexpr float kAdaptFar = 100;
constexpr Vector3 kAdaptOffset = {0.07f, 0, -2.63f};

struct Stages {
    Ref<Transform> root;
    Ref<XGUIMultiAvatar::StageList> live = New<XGUIMultiAvatar::StageList>();
};
EngineStatic<Stages> s_Stages;

} // namespace

Vector3 XGUIMultiAvatar::lightDirction = {32.81f, 52, 32.02f};
const Matrix4x4 XGUIMultiAvatar::s_ArtLightEnv = Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));

// Made on first use and again if the old root is gone. It is kept across scene changes, so the
// stages under it survive them.
Ref<Transform> XGUIMultiAvatar::s_GUIAvatarRoot() {
    Ref<Transform>& root = s_Stages->root;
    if (!root) {
        const Ref<SceneObject> object = SceneObject::Create("XGUIMultiAvatar");
        object->KeepAcrossScenes();
        root = object->transform();
    }
    return root;
}

Ref<XGUIMultiAvatar::StageList> XGUIMultiAvatar::s_XGUIAvatars() {
    return s_Stages->live;
}

// The pool is shared with the single-model stages under the same "root" key, so a pooled object
// counts only if it carries this component. Either way the stage is woken and then added to the
// live list, which Release relies on. Without a pool, a new object is built.
Ref<XGUIMultiAvatar> XGUIMultiAvatar::Get() {
    const Ref<SceneObjectPool> pool = StagePool(GopManager::GUIAvatarRoot);
    if (const Ref<SceneObject> pooled = pool ? pool->Get("root") : nullptr) {
        if (const Ref<XGUIMultiAvatar> stage = pooled->GetComponent<XGUIMultiAvatar>()) {
            pooled->SetActive(true);
            pooled->transform()->SetParent(s_GUIAvatarRoot(), true);
            stage->mAwake();
            s_XGUIAvatars()->Add(stage);
            return stage;
        }
        // A root of the single-model stages goes back for them.
        pool->Release(pooled, "root");
    }
    const Ref<SceneObject> object = SceneObject::Create();
    object->transform()->SetParent(s_GUIAvatarRoot(), true);
    const Ref<XGUIMultiAvatar> stage = object->AddComponent<XGUIMultiAvatar>();
    stage->mAwake();
    s_XGUIAvatars()->Add(stage);
    return stage;
}

void XGUIMultiAvatar::Release(const Ref<XGUIMultiAvatar>& avatar) {
    const Ref<SceneObjectPool> pool = StagePool(GopManager::GUIAvatarRoot);
    // Clearing comes before the live check, so a stage that is not live still drops its scene and
    // slots.
    avatar->Clear();
    // A stage that already waits in the pool is not queued twice.
    if (!pool || !s_XGUIAvatars()->Contains(avatar)) return;
    pool->Release(avatar->sceneObject(), "root");
    s_XGUIAvatars()->Remove(avatar);
    ReCalcAvatarBounds();
}

// Each stage starts where the one before ends, plus the gap. With widths 20 and 30, three stages
// stand at x -5000, -4880 (-5000 + 20 + 100) and -4750. A stage without bounds counts as width 0,
// and one without a display scene takes no place. The loop walks a copy of the list, so changes to
// the live list cannot upset it.
void XGUIMultiAvatar::ReCalcAvatarBounds() {
    float x = kRowX;
    for (const Ref<XGUIMultiAvatar>& stage : std::vector(s_XGUIAvatars()->items)) {
        if (!stage || !stage->m_SceneSceneObject) continue;
        stage->transform()->set_position({x, kRowY, 0});
        x += (stage->m_Bounds ? stage->m_Bounds->bounds.size().x : 0) + kRowGap;
    }
}

void XGUIMultiAvatar::mAwake() {
    // A stage from the pool passes here again; the flag keeps its setup from running twice.
    if (mbAwake) return;
    mbAwake = true;
    AwakeScene();
    m_Transform->set_eulerAngles({0, 180, 0});
}

void XGUIMultiAvatar::Clear() {
    ClearStage();
    ReleaseAllAvatar();
    // Dropped so that a later user of the pooled stage does not trigger the former caller's
    // callback.
    onAvatarPartLoadDone = nullptr;
}

void XGUIMultiAvatar::OnSceneTaken(const Ref<Transform>& /*scene*/) {
    if (!m_Camera) return;
    m_PostProcessLayer = m_Camera->GetComponent<PostProcessLayer>();
    m_PostProcessVolume = m_Camera->GetComponent<PostProcessVolume>();
    // Remembered so that OnCameraCleared can undo changes made to the field of view while the
    // scene was in use.
    m_FieldOfView = m_Camera->fieldOfView;
}

void XGUIMultiAvatar::OnShown(bool active, bool isEx) {
    // Hiding moves the scene away and showing brings it back to the origin; with isEx set, the
    // position is left alone.
    if (!isEx && m_SceneRoot) m_SceneRoot->set_localPosition(active ? Vector3::zero() : kParked);
}

void XGUIMultiAvatar::OnCameraCleared() {
    m_Camera->fieldOfView = m_FieldOfView;
}

void XGUIMultiAvatar::OnBloom(BloomQuality& bloom) {
    bloom.set_bloomPlusState(m_ActiveBloomPlusState);
}

void XGUIMultiAvatar::set_activeBloomPlusState(int state) {
    if (state == m_ActiveBloomPlusState) return;
    // Stored before the refresh, since OnBloom reads the field.
    m_ActiveBloomPlusState = state;
    UpdateUIBloomQuality();
}

void XGUIMultiAvatar::SetCameraType(int value) {
    // Without a camera the choice is dropped, not kept for the next scene.
    if (m_Camera) m_Camera->orthographic = value == int(ECameraType::Orthographic);
}

// Both changes are added to the present values, so every further call shifts the camera again. A
// far plane of 50 becomes 150, and a local z of -5 becomes -7.63. OnSceneComplete calls this for
// each scene, which is when isAdaptCamera takes effect.
void XGUIMultiAvatar::UpdateAdaptPos() {
    if (!m_Camera || !m_CameraActive || !UIAdpat::IsCanAdpScale() || !m_IsAdaptCamera) return;
    m_Camera->farClipPlane += kAdaptFar;
    const Ref<Transform> eye = m_Camera->transform();
    eye->set_localPosition(eye->localPosition() + kAdaptOffset);
}

void XGUIMultiAvatar::set_lightDirAngles(Vector3 angles) {
    m_LightDirAngles = angles;
    // Without a camera the given angles stand and the slots are updated with them; with one they
    // are worked out anew from avatarLightDir.
    UpdateAvatarCustomLight();
}

void XGUIMultiAvatar::UpdateAvatarCustomLight() {
    if (m_Camera) {
        // The half turn flips x and z and keeps y. With avatarLightDir at zero, forward (0, 0, 1)
        // becomes (0, 0, -1) in camera space, and the camera's transform then carries it into the
        // world. The light therefore follows the camera.
        const Vector3 local = s_ArtLightEnv.MultiplyVector(Quaternion::Euler(avatarLightDir) * Vector3::forward());
        const Quaternion rotation = Quaternion::LookRotation(m_Camera->transform()->TransformVector(local));
        if (m_MainLight) m_MainLight->transform()->set_rotation(rotation);
        m_LightDirAngles = rotation.eulerAngles();
    }
    // Runs last, once m_LightDirAngles holds the new value, and also when there is no camera.
    SetAllAvatarLightDirAngles();
}

void XGUIMultiAvatar::PureAvatarLoadDone(int index, int partType) {
    onAvatarPartLoadDone(index, partType);
}

// The slots.

Ref<XGUIPureAvatar> XGUIMultiAvatar::Slot(int index) const {
    const Ref<XGUIPureAvatar>* slot = m_avatarDic->Find(index);
    return slot ? *slot : nullptr;
}

// Returns a copy of the values, so the loops below stay valid even if a slot call changes the map.
std::vector<Ref<XGUIPureAvatar>> XGUIMultiAvatar::Slots() const {
    return m_avatarDic->Values();
}

// Returns the existing slot, or makes one under this stage. The new slot gets its link to the
// stage and its load callback before it is stored, so part loads requested through it are reported
// from the start.
Ref<XGUIPureAvatar> XGUIMultiAvatar::GetPureAvatar(int index) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) return slot;
    const Ref<XGUIPureAvatar> slot = XGUIPureAvatar::Get(transform(), index);
    slot->set_xGUIMultiAvatar(this);
    slot->onPartLoadDone = {this, &XGUIMultiAvatar::PureAvatarLoadDone};
    (*m_avatarDic)[index] = slot;
    return slot;
}

void XGUIMultiAvatar::SetPureAvatarInfo(const XGUIAvatar::AvatarPartInfo& partInfo, int index) {
    GetPureAvatar(index)->SetAvatarInfo(partInfo);
}

// A missing slot reads as false and is not made.
bool XGUIMultiAvatar::GetAvatarCombination(int index) const {
    const Ref<XGUIPureAvatar> slot = Slot(index);
    return slot && slot->iscombination;
}

void XGUIMultiAvatar::SetAvatarCombination(int index, bool iscombination) {
    GetPureAvatar(index)->iscombination = iscombination;
}

void XGUIMultiAvatar::SetAvatarTransform(int index, Vector3 pos, Vector3 rot, Vector3 scale) {
    GetPureAvatar(index)->SetTransform(pos, rot, scale);
}

void XGUIMultiAvatar::SetAvatarUiBoneName(int index, const std::string& boneName) {
    GetPureAvatar(index)->uiBoneName = boneName;
}

void XGUIMultiAvatar::SetAvatarSpeciallyUiBoneName(int index, const std::string& boneName) {
    GetPureAvatar(index)->set_uiSpeciallyBoneName(boneName);
}

// The target must not be null. A touch component already on it is reused and now turns this slot's
// pivot; the stage itself remembers just the latest one.
void XGUIMultiAvatar::SetAvatarDragTarget(const Ref<Transform>& ts, int index) {
    const Ref<XGUIPureAvatar> slot = GetPureAvatar(index);
    m_XTouchRotTarget = ts->GetOrAddComponent<XTouchRotTarget>();
    m_XTouchRotTarget->target = slot->pivotTs();
    slot->set_xTouchRotTarget(m_XTouchRotTarget);
}

// From here on, calls for an index without a slot are ignored instead of making one, so settings
// sent before the slot exists are lost.
void XGUIMultiAvatar::SetAvatarPartEffectVisible(int index, int partType, bool visible) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->xAvatar()->SetPartEffectVisible(partType, visible);
}

void XGUIMultiAvatar::SetAvatarMulityColors(int index, uint32_t colorNum1, uint32_t colorNum2, uint32_t colorNum3) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->animators.SetMulityColors(colorNum1, colorNum2, colorNum3);
}

void XGUIMultiAvatar::SetAvatarHairColors(int index, uint32_t colorNum) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->animators.SetHairColor(colorNum);
}

void XGUIMultiAvatar::SetAvatarSaturation(int index, int saturation) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->animators.SetSaturation(saturation);
}

void XGUIMultiAvatar::SetAvatarPlayQueue(int index, const std::string& str) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->animators.Anim_PlayQueue(str, 1);
}

void XGUIMultiAvatar::SetAvatarAnimTrigger(int index, int id, int tag) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->animators.Anim_SetTrigger(id, tag);
}

void XGUIMultiAvatar::SetAvatarAnimFloat(int index, int id, float value, int tag) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->animators.Anim_SetFloat(id, value, tag);
}

void XGUIMultiAvatar::SetAvatarAnimInteger(int index, int id, int value, int tag) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->animators.Anim_SetInteger(id, value, tag);
}

void XGUIMultiAvatar::SetAvatarAnimTriggerInteger(int index, int trigger, int integer, int integerValue, int tag) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index))
        slot->animators.Anim_SetTriggerInteger(trigger, integer, integerValue, tag);
}

void XGUIMultiAvatar::SetAvatarAnimTriggerFloat(int index, int trigger, int integer, float floatValue, int tag) {
    // Goes through the slot itself, not through its animators as the calls above do.
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->Anim_SetTriggerFloat(trigger, integer, floatValue, tag);
}

void XGUIMultiAvatar::SetAvatarPartScale(int index, int partType, float scaleX, float scaleY, float scaleZ) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->SetPartScale(partType, {scaleX, scaleY, scaleZ});
}

void XGUIMultiAvatar::SetAvatarPartFadeIn(int index, int partType) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->xAvatar()->SetAvatarPartFadeIn(partType);
}

void XGUIMultiAvatar::ClearAvatar(int index) {
    if (const Ref<XGUIPureAvatar> slot = Slot(index)) slot->ClearAvatar();
}

// The slots are told to refresh and are not handed the angles, so m_LightDirAngles must be up to
// date before this call.
void XGUIMultiAvatar::SetAllAvatarLightDirAngles() {
    for (const Ref<XGUIPureAvatar>& slot : Slots())
        if (slot) slot->UpdateAvatarCustomLight();
}

void XGUIMultiAvatar::SetAllAvatarPartEffectVisible(int partType, bool visible) {
    for (const Ref<XGUIPureAvatar>& slot : Slots())
        if (slot && slot->xAvatar()) slot->xAvatar()->SetPartEffectVisible(partType, visible);
}

// Reaches the slots that exist now; a slot made later starts with its own setting.
void XGUIMultiAvatar::DisableAvatarSpringBone() {
    for (const Ref<XGUIPureAvatar>& slot : Slots())
        if (slot) slot->isUseSpring = false;
}

void XGUIMultiAvatar::ClearAllAvatar() {
    for (const Ref<XGUIPureAvatar>& slot : Slots())
        if (slot) slot->ClearAvatar();
}

// The map is emptied before the slots are released, so a call that arrives during a release finds
// no slot. The local copy keeps them alive until the loop is done.
void XGUIMultiAvatar::ReleaseAllAvatar() {
    const std::vector<Ref<XGUIPureAvatar>> slots = Slots();
    m_avatarDic->Clear();
    for (const Ref<XGUIPureAvatar>& slot : slots)
        if (slot) XGUIPureAvatar::Release(slot);
}

void XGUIMultiAvatar::OnDestroy() {
    XGUIStage::OnDestroy();
    onAvatarPartLoadDone = nullptr;
    // IfMade keeps the shared state from being created just to remove a stage from it, as could
    // happen during shutdown.
    if (const Ref<StageList> live = s_Stages.IfMade() ? s_Stages->live : nullptr) live->Remove(this);
}

} // namespace XGUI
