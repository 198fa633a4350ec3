/*
 * Binds one world entity to a scene object and drives the helpers that move, dress and animate it.
 * SetBaseData gives it an identity and starts it hidden, Update steps the helpers in a fixed
 * order, and Release clears it so that it can be set up again; Dispose also drops the scene
 * object. Visibility is a set of reasons to hide, changed through SetVisible, which reports only
 * real changes. Calls made on the way may release the entity, so several methods hold a reference
 * to it while they run.
 */
#include "world/GMEntity.h"

#include "engine/base/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "world/GMEntityManager.h"
#include "world/GuardedCall.h"
#include "world/SplitVector.h"
#include "world/movement/BigWorldUtility.h"
#include "world/movement/EntityMover.h"
#include "world/skin/DoubleMount.h"
#include "world/skin/EntityAnimation.h"
#include "world/skin/EntityHeadLook.h"
#include "world/skin/EntityParts.h"
#include "world/skin/EntitySkin.h"
#include "world/skin/EntitySkinEffects.h"
#include "world/skin/EntitySkinQuality.h"
#include "world/skin/TransitionScrubber.h"
#include "world/zones/EntityHotRadii.h"
#include "world/zones/EntityTargetDraw.h"
#include "world/zones/EntityZones.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr int kPlayerType = 1;
constexpr int kAutoTaskRobotType = 80000;
constexpr float kControllerCenterHeight = 1.2f;

/// The entities whose late update is on; kept by EnableLateUpdate and the destructor alone.
int s_LateUpdating = 0;

// These statics outlast a game, so without the reset changed type numbers and old event handlers
// would carry over.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    GMEntity::playerType = kPlayerType;
    GMEntity::AutoTaskRobotType = kAutoTaskRobotType;
    GMEntity::onVisibleEvent.Clear();
});

} // namespace

int GMEntity::playerType = kPlayerType;
int GMEntity::AutoTaskRobotType = kAutoTaskRobotType;
Event<void(int, int, int)> GMEntity::onVisibleEvent;

GMEntity::GMEntity() {
    m_Mover = std::make_unique<EntityMover>(*this);
    m_Skin = std::make_unique<EntitySkin>(*this);
    // Built on the skin itself, so m_Skin must exist by now.
    m_SkinEffects = std::make_unique<EntitySkinEffects>(*m_Skin);
    m_SkinQuality = std::make_unique<EntitySkinQuality>(*this);
    m_Animation = std::make_unique<EntityAnimation>(*this);
    m_Scrubber = std::make_unique<TransitionScrubber>(*this);
    m_Parts = std::make_unique<EntityParts>(*this);
    m_HeadLook = std::make_unique<EntityHeadLook>();
    m_DoubleMount = std::make_unique<DoubleMount>(*this);
    m_HotRadii = std::make_unique<EntityHotRadii>(*this);
    m_Zones = std::make_unique<EntityZones>(*this);
}

GMEntity::~GMEntity() {
    // An entity destroyed with its late update on would otherwise stay in the count and keep
    // anyLateUpdates true.
    if (m_IsLateUpdateEnabled) --s_LateUpdating;
}

void GMEntity::EnableLateUpdate(bool enabled) {
    // Only a change counts: enabling twice adds one, and a single disable takes it off again.
    if (enabled != m_IsLateUpdateEnabled) s_LateUpdating += enabled ? 1 : -1;
    m_IsLateUpdateEnabled = enabled;
}

bool GMEntity::anyLateUpdates() {
    return s_LateUpdating > 0;
}

float GMEntity::volumeRadius() const {
    return m_VolumeRadius > 0 ? m_VolumeRadius : m_Parts->Utility_GetMainSkinRadius();
}

bool GMEntity::IsLocalPlayer() const {
    return GMEntityManager::localEntity() == this;
}

std::string GMEntity::ToString() const {
    return Format("[GMEntity] name:[{0}] entityType:[{1}] entityId:[{2}]",
                  m_SceneObject.IsEmpty() ? "" : m_SceneObject->name(), m_EntityType, m_EntityId);
}

void GMEntity::SetBaseData(int id, int type, const Ref<SceneObject>& object) {
    if (object != m_SceneObject) {
        m_Transform = object->transform();
        m_SceneObject = object;
    }
    // Set before the SetVisible calls, which can raise onVisibleEvent with this id.
    m_EntityId = id;
    m_EntityType = type;
    cullingRadius = 1;
    // Both reasons are set before Init. CullGroup_Init may lift Culling at once, but MaxCount
    // stays until another call clears it.
    SetVisible(EntityVisibleTag::Culling, false);
    SetVisible(EntityVisibleTag::MaxCount, false);
    Init();
}

void GMEntity::Init() {
    CullGroup_Init();
    m_Mover->environment().State_Init();
}

void GMEntity::WaitCreate() {
    if (!m_Skin->skinInitialized()) m_Skin->Skin_CreateAvatar(true);
}

void GMEntity::Update(float deltaTime) {
    const Ref<GMEntity> held = this;
    // Release raises m_Life. If a step releases this entity, even if it is then set up again, the
    // number differs and the rest of the update is skipped.
    const int life = m_Life;
    m_Mover->Step(deltaTime);
    if (m_Life != life) return;
    CullGroup_Update(deltaTime);
    m_HotRadii->HotRadius_Update();
    m_Skin->Skin_Update();
    if (m_Life != life) return;
    m_Mover->motions().Motion_Update();
    m_Mover->environment().State_Update(deltaTime);
}

void GMEntity::LateUpdate(float) {
    m_Mover->MoveSpecial_Update();
}

void GMEntity::Release() {
    const Ref<GMEntity> held = this;
    // Raised before any helper is released, so an Update further up the call stack notices as soon
    // as control returns to it.
    ++m_Life;
    m_Skin->Skin_Release();
    m_Animation->Anim_Release();
    m_Mover->Move_Release();
    if (const auto controller = std::exchange(m_Move_CharacterController, nullptr)) controller->Destroy();
    m_HotRadii->HotRadius_Release();
    m_HeadLook->HeadLook_Release();
    if (m_Transform) {
        // The next entity on this object must not be carried by this one's mount.
        m_DoubleMount->set_doubleMountExit();
        // Tweens aimed at the transform would go on changing the object after the entity has left
        // it.
        Tweens::Kill(m_Transform);
    }
    m_Zones->Zone_Release();
    CullGroup_Release();
    m_Mover->motions().Motion_Release();
    m_Mover->environment().Estate_Release();
    ForgetIdentity();
    if (const Ref<EntityTargetDraw> drawer = std::exchange(m_TargetDraw, nullptr)) drawer->DestroyImmediate();
}

void GMEntity::ForgetIdentity() {
    m_EntityId = -1;
    m_EntityType = -1;
    m_VolumeRadius = 0;
    // Cleared directly and not through SetVisible, so no visibility event is raised; the change
    // counter therefore has to be raised here.
    m_VisibleTag = 0;
    ++s_VisibleTagChanges;
    visiblePriority = 0;
    visibleHUDPriority = 0;
    m_ReleaseTime = Time::realtimeSinceStartup();
}

void GMEntity::Dispose() {
    const Ref<GMEntity> held = this;
    Release();
    m_HotRadii->HotRadius_Dispose();
    m_Skin->Skin_Dispose();
    // Dropped last, because Release needs the transform to end the mount and the tweens.
    m_SceneObject = nullptr;
    m_Transform = nullptr;
}

void GMEntity::SetVisible(int reasons, bool value) {
    const bool wasShown = IsVisible();
    // A set bit is a reason to hide. From 0, hiding for 1 and then 2 gives 3; showing for 1 leaves
    // 2, so the entity stays hidden until that is lifted too.
    m_VisibleTag = value ? m_VisibleTag & ~reasons : m_VisibleTag | reasons;
    ++s_VisibleTagChanges;
    if (IsVisible() != wasShown) OnVisible(!wasShown, reasons);
}

void GMEntity::OnVisible(bool visible, int reasons) {
    const Ref<GMEntity> held = this;
    m_Skin->Skin_SetVisible(visible);
    RaiseGuarded(onVisibleEvent, m_EntityId, reasons, int(visible));
}

void GMEntity::GetPosition(float& x, float& y, float& z) const {
    Split(m_Transform->localPosition(), x, y, z);
}

void GMEntity::SetPosition(float x, float y, float z) {
    if (x == 0 && y == 0 && z == 0 && IsLocalPlayer()) Log::Error("GMEntity.SetPosition 0,0,0");
    m_Transform->set_localPosition({x, y, z});
    if (m_Move_CharacterController) {
        // Switched off and on so that the controller starts again from the position just written.
        m_Move_CharacterController->set_enabled(false);
        m_Move_CharacterController->set_enabled(true);
    }
}

void GMEntity::SetPosition(float x, float y, float z, float len) {
    // The given y is the height to search from and also receives the floor height. With len at 0
    // or below it is used unchanged.
    if (len > 0) BigWorldUtility::GetFloorHeight(x, y, z, len, y);
    SetPosition(x, y, z);
}

void GMEntity::GetScale(float& x, float& y, float& z) const {
    Split(m_Transform->localScale(), x, y, z);
}

void GMEntity::SetScale(float x, float y, float z) {
    m_Transform->set_localScale({x, y, z});
}

void GMEntity::GetEulerAngles(float& x, float& y, float& z) const {
    Split(m_Transform->localEulerAngles(), x, y, z);
}

void GMEntity::SetEulerAngles(float x, float y, float z) {
    m_Transform->set_localEulerAngles({x, y, z});
}

void GMEntity::GetTargetEulerAngles(float tx, float ty, float tz, float& x, float& y, float& z) const {
    Split(Quaternion::LookRotation(Vector3(tx, ty, tz) - m_Transform->localPosition()).eulerAngles(), x, y, z);
}

Ref<Collider> GMEntity::collider() const {
    // A player gets the controller even when the skin has a capsule. The result can be null, since
    // this does not create a controller as moveCharacterController does.
    if (m_Skin->skinCapsuleCollider() && !IsPlayer()) return m_Skin->skinCapsuleCollider();
    return m_Move_CharacterController;
}

Ref<CharacterController> GMEntity::moveCharacterController() {
    if (!m_Move_CharacterController) {
        m_Move_CharacterController = m_SceneObject->GetOrAddComponent<CharacterController>();
        const Vector3 center = m_Move_CharacterController->center();
        // Only the height of the centre changes, and only when no controller was held; one passed
        // to UseController keeps its own centre.
        m_Move_CharacterController->set_center({center.x, kControllerCenterHeight, center.z});
    }
    return m_Move_CharacterController;
}

void GMEntity::UseController(const Ref<CharacterController>& controller) {
    m_Move_CharacterController = controller;
}

Ref<EntityTargetDraw> GMEntity::entityTargetDraw() {
    if (!m_TargetDraw) m_TargetDraw = m_SceneObject->GetOrAddComponent<EntityTargetDraw>();
    return m_TargetDraw;
}

void GMEntity::CullGroup_Init() {
    cullingGroupEnabled = true;
    // Without a group the Culling reason from SetBaseData stays, until OnXCullingVisible lifts it.
    if (!m_CullingGroup) return;
    // Back from the cache, with the sphere that it left there.
    m_CullingLod = m_CullingGroup->GetDistance(*this);
    m_CullingVisible = m_CullingGroup->IsVisible(*this);
    SetVisible(EntityVisibleTag::Culling, m_CullingVisible);
}

void GMEntity::CullGroup_Update(float) {
    if (cullingGroupEnabled && m_CullingGroup)
        m_CullingGroup->UpdateBoundingSphere(Ref<GMEntity>(this), m_CullingSlot, m_Transform->position(),
                                             cullingRadius);
}

void GMEntity::CullGroup_Release() {
    cullingRadius = 0;
    cullingGroupEnabled = true;
    m_CullingVisible = false;
    m_CullingLod = -1;
}

void GMEntity::OnXCullingVisible(bool visible) {
    // While culling is off for this entity, reports are dropped and the last visibility stays.
    if (!cullingGroupEnabled) return;
    m_CullingVisible = visible;
    SetVisible(EntityVisibleTag::Culling, visible);
}

void GMEntity::OnXCullingDistance(int lod, int) {
    if (!cullingGroupEnabled) return;
    const Ref<GMEntity> held = this;
    // The new level is stored before the call: going from 0 to 2 passes 0 and 2, and code reached
    // from there already finds 2 in m_CullingLod.
    m_SkinQuality->Skin_OnXCullingDistance(std::exchange(m_CullingLod, lod), lod);
}

} // namespace BigWorld
