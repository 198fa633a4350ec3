/*
 * Keeps a HUD at an entity's bone or root, either as a view in the scene that faces the camera or
 * as a point on the interface. Update first makes sure that the anchor and the view still exist,
 * then places and scales the view, and last moves the fade, the trail of the health bar and the
 * distance text along. While the entity's body is hidden, the place above its root can stand in
 * for the bone. Lookups that would recur in every frame are remembered together with change
 * counters, and are repeated when a counter or an id differs.
 */
#include "world/hud/EntityHUDObject.h"

#include "avatar/world/XAvatar.h"
#include "core/EngineExtension.h"
#include "engine/base/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "render/XCamera.h"
#include "ui/images/XImage.h"
#include "ui/text/XMeshText.h"
#include "world/GMEntityManager.h"
#include "world/hud/HUDRegistry.h"
#include "world/skin/EntityParts.h"

namespace BigWorld {

using namespace Engine;

// These get their values from UseDefaults and not here, so that one function can set them at the
// start and again at shutdown.
float EntityHUDObject::SIZE_THRESHOLD, EntityHUDObject::s_SizeMax;
float EntityHUDObject::FADE_DISTANCE, EntityHUDObject::FADE_THRESHOLD;

namespace {

constexpr float kFadeSpeed = 7;
constexpr Vector3 kParked(-5000, 0, 0);
constexpr Vector3 kOffScreen(0, 1000, 0);
constexpr float kBehindCamera = -0.1f;
// SethpBarValue stores nothing below 0, so this cannot be mistaken for a value that was set.
constexpr float kNoHpValue = -1;

int s_GUID;

// Runs once during static initialization and again in the shutdown stage of the game, so changed
// thresholds and the running number do not carry over.
void UseDefaults() {
    s_GUID = 0;
    EntityHUDObject::SIZE_THRESHOLD = 0.12f;
    EntityHUDObject::s_SizeMax = 3.24f;
    EntityHUDObject::FADE_DISTANCE = 30.6f;
    EntityHUDObject::FADE_THRESHOLD = 0;
}

[[maybe_unused]] const bool s_HasDefaults = (UseDefaults(), true);
const ShutdownTask s_Reset(ShutdownStage::Game, &UseDefaults);

/// The entity's transform; none when either is gone.
Ref<Transform> RootOf(const Ref<GMEntity>& entity) {
    return entity ? entity->transform() : nullptr;
}

bool IsHidingBody(const GMEntity& entity) {
    // One of the two reasons is enough. Other visibility reasons do not move the HUD away from its
    // bone.
    constexpr int kReasons = int(GMEntity::EntityVisibleTag::MaxCount) | int(GMEntity::EntityVisibleTag::Shielding);
    return (entity.visibleTag() & kReasons) != 0;
}

float ScaleOnScreen(float depth) {
    // A point behind the camera can still project onto the screen, so the HUD is shrunk to nothing
    // there.
    if (depth < kBehindCamera) return 0;
    const float full = HUDRegistry::headHud2d_Multipler;
    // The full size holds up to a certain depth and then shrinks in a straight line. With a full
    // size of 1.2, a threshold of 0.12, no offset and a threshold multiplier of 1, that depth is
    // 10. At 15 the excess of 5 costs 0.6 and leaves 0.6, and from 20 on the result is 0.
    const float excess = depth - (full / EntityHUDObject::SIZE_THRESHOLD + HUDRegistry::headHud2d_DistanceOffset);
    const float loss =
        excess > 0 ? excess * EntityHUDObject::SIZE_THRESHOLD * HUDRegistry::headHud2d_sizeThresholdMultipler : 0;
    return std::max(full - loss, 0.0f);
}

} // namespace

EntityHUDObject::EntityHUDObject(const std::string& assetName, int type, int cameraIdx)
    : HUDObject(assetName, type, cameraIdx, kFadeSpeed), UICamera(XCamera::guiCamera()),
      SceneCamera(XCamera::mainCamera()) {
    m_Guid = ++s_GUID;
}

void EntityHUDObject::SetVisible(bool visible) {
    if (std::exchange(m_IsVisible, visible) != visible) RefreshVisible();
}

void EntityHUDObject::SetCullingVisible(bool visible) {
    if (std::exchange(m_IsCullingVisible, visible) != visible) RefreshVisible();
}

// Only hiding needs work here: the view is moved far away and stays active. A HUD that becomes
// visible is put in its place by its next Update.
void EntityHUDObject::RefreshVisible() {
    if (!IsVisible() && m_Transform) m_Transform->set_localPosition(kParked);
}

void EntityHUDObject::SetTargetBoneName(const std::optional<std::string>& boneName, int partType) {
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(entityId);
    if (!entity) return;
    // No name means the default bone, while an empty name asks for the entity's root.
    const std::string name = boneName.value_or(HUDRegistry::defaultHUDBoneName);
    const Ref<Transform> bone = name.empty() ? entity->transform() : TryGetVaildHUDBone(entity, partType, name);
    m_EnabledNullOffset = !bone;
    // When the bone is not found, the HUD hangs at the root, and the flag above records that.
    target = bone ? bone : entity->transform();
}

Ref<Transform> EntityHUDObject::TryGetVaildHUDBone(const Ref<GMEntity>& entity, int partType,
                                                   const std::string& boneName) const {
    if (!entity) return nullptr;
    // A part type of -1 stands for the body.
    if (partType == -1) partType = XAvatar::bodyType;
    const Ref<Transform> bone = entity->parts().Utility_GetBoneByPart(partType, boneName);
    if (bone || partType == XAvatar::bodyType) return bone;
    // The second try looks for the default bone on the body, not for the requested name, which may
    // exist only on the other part. For the body itself there is no second try.
    return entity->parts().Utility_GetBoneByPart(XAvatar::bodyType, HUDRegistry::defaultHUDBoneName);
}

// A hidden HUD loads nothing, and the request is not remembered here.
void EntityHUDObject::LoadAsset() {
    if (IsVisible()) HUDObject::LoadAsset();
}

void EntityHUDObject::OnViewCreated() {
    // A template may lack some of these nodes, so each use of the images checks for none.
    m_ProgressImg = EngineExtension::FindComponent<XGUI::XImage>(m_ViewTransform, "bar/progress_img");
    m_ProgressTweenImg = EngineExtension::FindComponent<XGUI::XImage>(m_ViewTransform, "bar/progress_tween_img");
    m_ProgressHitImg = EngineExtension::FindComponent<Image>(m_ViewTransform, "bar/progress_img/progress_hit_img");
    if (m_ProgressHitImg) {
        m_ProgressHitImg->set_maskable(false);
        // ShowHp moves the hit marker along this width, which is read once, when the view is
        // created.
        m_ProgressWidth = m_ProgressImg ? m_ProgressImg->transform()->sizeDelta().x : 0;
    }
    // Scripts may have set the value while the template was on its way, and setting it again would change nothing.
    ShowHp(m_HpValue == kNoHpValue ? 1 : m_HpValue, false);
    HUDRegistry::RemoveMapFightComponent(*m_ViewSceneObject, "RUdar::Scene::EntityHead");
    // The registry is told last, when the images are found and the bar already shows its value.
    HUDRegistry::HUD_OnLoadCompleteHUDObject(*this);
}

void EntityHUDObject::Update() {
    // The check of the anchor must come before the placement, since AnchorMatrix relies on the
    // slot that it clears.
    if (!IsVisible() || !CanStillFollow()) return;
    if (is2DHUD) {
        if (!SceneCamera) SceneCamera = XCamera::mainCamera();
        // Without a scene camera the fade, the trail and the text rest too, and the next frame
        // looks for a camera again.
        if (!SceneCamera) return;
        Update_2D();
    } else {
        Update_3D();
    }
    FadeIn();
    EaseTrail();
    CalculateDistance();
}

/// The bones of a hidden body are no place to hang at, so the HUD moves to `height` above the root, if that is
/// positive.
Ref<Transform> EntityHUDObject::RootOfHiddenBody(float height) {
    // The remembered answer settles the usual case of a visible body without a lookup. Only for a
    // hidden one is the entity fetched, because its transform is needed.
    if (!IsBodyHidden()) return nullptr;
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(entityId);
    return entity && IsHidingBody(*entity) && height > 0 ? entity->transform() : nullptr;
}

/// The entity is looked up again only once the entity map, some entity's visibility or the id has changed.
bool EntityHUDObject::IsBodyHidden() {
    const BodyLook now{GMEntityManager::entityMap()->version(), GMEntity::visibleTagChanges(), entityId, true};
    if (m_BodyLook.isKnown && now.mapVersion == m_BodyLook.mapVersion &&
        now.visibleTagChanges == m_BodyLook.visibleTagChanges && now.entityId == m_BodyLook.entityId)
        return m_BodyLook.isHidden;
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(entityId);
    // A missing entity is remembered as well, as not hidden, so it is not looked up in every frame
    // until the map's version changes.
    m_BodyLook = now;
    m_BodyLook.isHidden = entity && IsHidingBody(*entity);
    return m_BodyLook.isHidden;
}

bool EntityHUDObject::CanStillFollow() {
    // An address alone proves nothing, since a new object can take the place of a destroyed one.
    // While the count of destructions stands still, the same address means the same living object,
    // and CanFollow can be skipped. Any destruction elsewhere costs one full check.
    const FollowCheck now{target.counted(), m_ViewSceneObject.counted(), Counted::destructions()};
    if (now.target && now == m_FollowCheck) return bool(m_Transform);
    // The anchor may be another, or another transform at the same address, with another slot.
    m_AnchorSlot = {};
    // A failure is stored as an empty check, which never passes the shortcut above, so the next
    // frame asks CanFollow again.
    m_FollowCheck = CanFollow() ? now : FollowCheck{};
    return m_FollowCheck.target != nullptr;
}

const Matrix4x4& EntityHUDObject::AnchorMatrix() {
    TransformArrays& arrays = TransformArrays::All();
    // A slot number holds only within one generation of the arrays, so it is read again from the
    // transform when the generation has moved on.
    if (m_AnchorSlot.slot < 0 || m_AnchorSlot.generation != arrays.generation())
        m_AnchorSlot = {target->slot(), arrays.generation()};
    return arrays.WorldMatrix(m_AnchorSlot.slot);
}

void EntityHUDObject::Update_3D() {
    const Ref<Transform> camera = CameraTransform();
    if (!camera) return;
    const Vector3 lift(0, HUDRegistry::headHud_onCull_posY, 0);
    const Ref<Transform> root = RootOfHiddenBody(lift.y);
    // The matrix is fetched only when the bone is used. The lines below test `root` before they
    // touch this pointer.
    const Matrix4x4* anchor = root ? nullptr : &AnchorMatrix();
    const Vector3 reference = root ? root->localPosition() + lift : anchor->position();

    FaceCamera(root ? root->TransformPoint(OffsetOr(lift)) : anchor->MultiplyPoint3x4(OffsetOr(m_Offeset)), *camera);
    const float depth = camera->InverseTransformPoint(reference).z;
    // The scale grows with depth, so the HUD keeps its size on screen. With the defaults 0.12 and
    // 3.24 it is 1.2 at a depth of 10 and reaches its limit at 27, beyond which the HUD looks
    // smaller.
    m_Transform->set_localScale(Vector3::one() * std::min(s_SizeMax, depth * SIZE_THRESHOLD));
}

void EntityHUDObject::Update_2D() {
    const Ref<Transform> camera = CameraTransform();
    if (!camera) return;
    const Vector3 lift(0, HUDRegistry::headHud2d_onCull_posY, 0);
    const Ref<Transform> root = RootOfHiddenBody(lift.y);
    const Vector3 reference = root ? root->localPosition() + lift : target->position();

    const float scale = ScaleOnScreen(camera->InverseTransformPoint(reference).z);
    m_Transform->SetLocalPose(GetScreenPos(reference, OffsetOr(m_Offeset)), Quaternion::identity(),
                              Vector3::one() * scale);
}

Ref<Transform> EntityHUDObject::GetParentRTS() {
    if (m_ParentRts) return m_ParentRts;
    const Ref<Transform> parent = m_Transform ? m_Transform->parent() : nullptr;
    // A parent without a rect is not remembered, so the next call looks again.
    return m_ParentRts = parent && parent->hasRect() ? parent : nullptr;
}

// SceneCamera is used without a check, because Update returns before this point when there is
// none.
Vector3 EntityHUDObject::GetScreenPos(Vector3 position, Vector3 offset) {
    const Ref<Transform> parent = GetParentRTS();
    if (!UICamera || !parent) return kOffScreen;
    // By way of the viewport, since the scene may be drawn at another resolution than the interface.
    const Vector3 onScreen = UICamera->ViewportToScreenPoint(SceneCamera->WorldToViewportPoint(position));
    Vector2 local;
    // A position that cannot be projected, or does not meet the parent's plane, gives a place off
    // the screen instead of a broken one.
    if (!onScreen.isFinite() || !RectGeometry::ScreenPointToLocalPoint(parent, onScreen.xy(), UICamera, local))
        return kOffScreen;
    return Vector3(local + offset.xy());
}

Ref<Transform> EntityHUDObject::progressHitTs() const {
    return m_ProgressHitImg ? m_ProgressHitImg->transform() : nullptr;
}

void EntityHUDObject::SethpBarValue(float value, bool isTween) {
    // This comes before the NaN test. NaN equals nothing, so it always goes on to be turned into
    // 0.
    if (value == m_HpValue) return;
    // A script's 0 / 0 counts as an empty bar.
    if (std::isnan(value)) value = 0;
    m_HpValue = std::max(value, 0.0f);
    ShowHp(value, isTween);
}

void EntityHUDObject::ShowHp(float value, bool isTween) {
    const float fill = std::max(value, 0.0f);
    if (m_ProgressImg) m_ProgressImg->set_fillAmount(fill);
    // With isTween the trail is left where it was. When the value falls from 1 to 0.4, the bar
    // jumps to 0.4 and EaseTrail draws the trail after it.
    if (m_ProgressTweenImg && !isTween) m_ProgressTweenImg->set_fillAmount(fill);
    if (!m_ProgressHitImg) return;
    // The marker sits at the edge of the fill, so it is off for an empty and for a full bar. With
    // a width of 200 and a value of 0.4 it stands at 80.
    m_ProgressHitImg->set_enabled(value != 0 && value != 1);
    progressHitTs()->set_anchoredPosition({m_ProgressWidth * value, 0});
}

void EntityHUDObject::SethpBarAsset(const std::string& assetName, const std::string& assetName2) {
    if (m_ProgressImg && !assetName.empty()) m_ProgressImg->set_spriteAssetName(assetName);
    if (m_ProgressTweenImg && !assetName2.empty()) m_ProgressTweenImg->set_spriteAssetName(assetName2);
}

void EntityHUDObject::EaseTrail() {
    if (!m_ProgressTweenImg) return;
    const float fill = m_ProgressTweenImg->fillAmount();
    // Each frame closes a share of the gap that is left, so the trail slows down as it gets near
    // the value.
    if (fill != m_HpValue)
        m_ProgressTweenImg->set_fillAmount(Math::Lerp(fill, m_HpValue, kTrailSpeed * Time::deltaTime()));
}

void EntityHUDObject::SetDistancetxt(const std::string& txtpath) {
    // The first text that is found stays, and later paths are ignored. A path that finds nothing
    // leaves the way open for another call.
    if (!txtpath.empty() && !m_DistanceTxt)
        m_DistanceTxt = EngineExtension::FindComponent<XGUI::XMeshText>(m_ViewTransform, txtpath);
}

void EntityHUDObject::CalculateDistance() {
    if (!m_DistanceTxt || !m_DistanceTxt->sceneObject()->activeSelf()) return;
    const Ref<Transform> own = RootOf(GMEntityManager::GetEntity(entityId));
    const Ref<Transform> player = RootOf(GMEntityManager::localEntity());
    if (own && player) m_DistanceTxt->set_text(Format("{0}", Vector3::Distance(own->position(), player->position())));
}

// A node without a CanvasGroup gets one, so its alpha can be set without preparing the template.
Ref<CanvasGroup> EntityHUDObject::GroupAt(const std::string& path) const {
    const Ref<Transform> node = m_ViewTransform ? m_ViewTransform->Find(path) : nullptr;
    return node ? node->GetOrAddComponent<CanvasGroup>() : nullptr;
}

void EntityHUDObject::SetNodeAlpha(const std::string& path, float alpha) {
    if (const Ref<CanvasGroup> group = GroupAt(path)) group->set_alpha(alpha);
}

void EntityHUDObject::SetNodeFade(const std::string& path, float alpha, float time) {
    const Ref<CanvasGroup> group = GroupAt(path);
    if (!group) return;
    // An earlier fade to 0 may have switched the node off, and it must be active to be seen fading
    // in.
    if (alpha > 0) EngineExtension::SetActive(group, true);
    // An earlier fade to 0 that went on running would work against the new one and switch the node
    // off at its end.
    TweenShortcuts::KillTweens(*group);
    // `time` is the duration of a full fade from 0 to 1, and shorter ways take less. From 0.25 to
    // 1 with a time of 2, the fade lasts 1.5.
    const Ref<Tween> fade = TweenShortcuts::TweenAlpha(*group, alpha, std::abs(group->alpha() - alpha) * time);
    if (alpha <= 0) fade->OnComplete([group] { EngineExtension::SetActive(group, false); });
}

void EntityHUDObject::ReleasePool() {
    HUDObject::ReleasePool();
    // The next user of this HUD starts as if no value had been set. A value left over from the
    // last one would make SethpBarValue ignore an equal first value.
    m_HpValue = kNoHpValue;
    // Entity ids start at 1, so this matches no entity.
    entityId = -1;
}

void EntityHUDObject::Dispose() {
    HUDObject::Dispose();
    // The images belong to the view, so the references go with it. Setters called afterwards find
    // none and leave the display alone.
    m_ProgressImg.Reset();
    m_ProgressTweenImg.Reset();
    m_ProgressHitImg.Reset();
    m_DistanceTxt.Reset();
}

} // namespace BigWorld
