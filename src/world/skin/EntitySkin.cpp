/*
 * Builds an entity's avatar below a node of its own, fits the entity's collider to the loaded body
 * and reports parts that come and go. Skin_CreateAvatar has to run first: it prepares node,
 * collider and avatar and then raises onCreateEvent, after which Skin_SetAvatarPart can describe
 * the parts. The avatar calls back when a part is loaded or uninstalled, and the callbacks bring
 * animation, head look and quality up to date before they raise the static events. Skin_Release
 * empties the avatar but keeps the objects for reuse, while Skin_Dispose lets go of them.
 */
#include "world/skin/EntitySkin.h"

#include "avatar/world/AvatarQuality.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "core/EngineExtension.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "world/GMEntity.h"
#include "world/GMEntityDefine.h"
#include "world/GuardedCall.h"
#include "world/skin/EntityAnimation.h"
#include "world/skin/EntityHeadLook.h"
#include "world/skin/EntitySkinQuality.h"
#include "world/skin/ModelCapsule.h"
#include "world/zones/EntityHotRadii.h"

using namespace Engine;

namespace BigWorld {
namespace {

/// A hidden avatar keeps its models and waits here, out of sight.
constexpr Vector3 kHidingPlace{0, -99999, 0};
constexpr float kPlayerSlopeLimit = 50;
/// A player's capsule that is centred at a height of 1 is lifted by the gap that the controller keeps to the ground.
constexpr float kLiftedCenterHeight = 1.08f;

struct SkinLayer {
    int number = GMEntityDefine::entityLayer;
};

GameStatic<SkinLayer> s_Layer;

// The events are static and outlive the entities, so without this they would hold their listeners
// past the end of the game stage.
const ShutdownTask s_ClearEvents(ShutdownStage::Game, [] {
    EntitySkin::onCreateEvent.Clear();
    EntitySkin::onDestroyEvent.Clear();
    EntitySkin::onPartChangeEvent.Clear();
    EntitySkin::onPartParticleChangeEvent.Clear();
});

} // namespace

Event<void(int)> EntitySkin::onCreateEvent;
Event<void(int)> EntitySkin::onDestroyEvent;
EntitySkin::PartEvent EntitySkin::onPartChangeEvent;
EntitySkin::PartEvent EntitySkin::onPartParticleChangeEvent;

int EntitySkin::GMEntityLayer() {
    return s_Layer->number;
}

// Existing objects are not touched; an entity takes the new layer at its next Skin_CreateAvatar.
void EntitySkin::set_GMEntityLayer(int layer) {
    s_Layer->number = layer;
}

Ref<XAvatar> EntitySkin::Avatar(bool isMain) const {
    return isMain && m_MainAvatar ? m_MainAvatar : nullptr;
}

Ref<XAvatarPart> EntitySkin::Part(int partType, bool isMain) const {
    return isMain && m_MainAvatar ? m_MainAvatar->GetPart(partType) : nullptr;
}

void EntitySkin::Skin_CreateAvatar(bool isMain) {
    const Ref<SceneObject> object = m_Entity.sceneObject();
    // Stands before the first change of state, so a failure here does not leave the skin marked as
    // initialized.
    object->RequireAlive();
    // Set before Skin_SetVisible runs below, which then leaves the recorded frame alone and may
    // start the leave time.
    m_IsInitialized = true;
    if (!m_SkinNode) {
        m_SkinNode = SceneObject::Create("skins")->transform();
        EngineExtension::SetParentOEx(m_SkinNode, m_Entity.transform());
    }
    // Chosen again on each creation, because the reused object may have served a player before and
    // not now, or the reverse.
    ChooseCollider();
    object->SetActive(true);
    // Has to precede Skin_SetVisible, which enables or disables the avatar and sets its shadow; an
    // avatar made afterwards would miss both.
    if (isMain && !m_MainAvatar) MakeMainAvatar();
    Skin_SetVisible(m_Entity.IsVisible());
    if (object->layer() != GMEntityLayer()) EngineExtension::SetLayer(object->transform(), GMEntityLayer(), true);
    // Raised last, so that listeners find the avatar and its node in place and can add parts at
    // once.
    RaiseGuarded(onCreateEvent, m_Entity.entityId());
}

// A player gets a CharacterController, another entity a CapsuleCollider. A capsule from earlier
// use is kept and only switched, on for others and off for a player.
void EntitySkin::ChooseCollider() {
    if (m_Capsule) {
        m_Capsule->set_enabled(!m_Entity.IsPlayer());
    } else if (m_Entity.IsPlayer()) {
        m_Entity.UseController(m_Entity.sceneObject()->GetOrAddComponent<CharacterController>());
        m_Entity.controller()->set_enabled(true);
    } else {
        m_Capsule = m_Entity.sceneObject()->GetOrAddComponent<CapsuleCollider>();
        // A controller left from use as a player is switched off, or it would stay active beside
        // the capsule.
        if (m_Entity.controller()) m_Entity.controller()->set_enabled(false);
        m_Capsule->set_enabled(true);
    }
}

void EntitySkin::MakeMainAvatar() {
    m_MainAvatar = SceneObject::Create("MainAvatar")->AddComponent<XAvatar>();
    EngineExtension::SetParentOEx(m_MainAvatar->transform(), m_SkinNode);
    // The callbacks are connected before the avatar has any parts, so the first part to finish is
    // already reported.
    m_MainAvatar->onPartParticle = {&m_Entity, this, &EntitySkin::Skin_OnPartParticleChange};
    m_MainAvatar->onPartComplete = {&m_Entity, this, &EntitySkin::Skin_OnMainAvatarPartComplete};
    m_MainAvatar->onPartUninstall = {&m_Entity, this, &EntitySkin::Skin_OnMainAvatarPartUninstall};
}

// Hides by moving the node away instead of deactivating it, so the models stay loaded and showing
// again is a mere move back.
void EntitySkin::Skin_SetVisible(bool visible) {
    // Until the avatar is created only the frame is noted: shown in frame 120 gives 120, hidden
    // gives 0. Afterwards the value stays until release.
    if (!m_IsInitialized) m_InitFrameCount = visible ? Time::frameCount() : 0;
    if (!m_SkinNode) return;

    // Showing uses the local position, which puts the node back on the entity. Hiding uses the
    // world position, so the height is -99999 even if the entity stands at 30.
    if (visible)
        m_SkinNode->set_localPosition({});
    else
        m_SkinNode->set_position(kHidingPlace);
    m_Entity.animation().SetPosed(visible);
    if (m_MainAvatar) m_MainAvatar->set_enabled(visible);
    // Hiding starts the clock that Skin_Update reads and showing stops it. Hiding again while
    // hidden starts it anew.
    if (skinLeaveClearTime > 0 && m_IsInitialized) skinLeaveTime = visible ? 0 : Time::time();
    m_Entity.skinQuality().Skin_UpdateShadowQuality();
}

// Drops the models of an avatar that stayed hidden long enough. With a clear time of 30 and hiding
// at 100, the first update at 130 or later does it.
void EntitySkin::Skin_Update() {
    if (skinLeaveClearTime <= 0 || skinLeaveTime <= 0) return;
    if (Time::time() - skinLeaveTime < skinLeaveClearTime || m_Entity.IsVisible()) return;
    // Zeroed first, so the drop happens once for each hiding and not on every later update.
    skinLeaveTime = 0;
    if (const Ref<XAvatar> avatar = Avatar()) avatar->FakeClear();
}

// Resets flags, times and quality, but keeps node, avatar and capsule for the next
// Skin_CreateAvatar. The clear time becomes 0 instead of its initial -1; both switch the drop off.
void EntitySkin::Skin_Release() {
    skinLeaveClearTime = 0;
    skinLeaveTime = 0;
    m_IsInitialized = false;
    m_InitFrameCount = 0;
    onCreateEventCall = false;
    onPartChangeEventCall = false;
    m_Entity.skinQuality().Skin_Quality_Release();
    if (const Ref<XAvatar> avatar = Avatar()) avatar->Clear();
    // Raised after the avatar was cleared, and also when there was none.
    RaiseGuarded(onDestroyEvent, m_Entity.entityId());
}

// Only drops the references and destroys nothing itself. Afterwards Avatar and Part give null, so
// the operations built on them do nothing.
void EntitySkin::Skin_Dispose() {
    m_SkinNode = nullptr;
    m_MainAvatar = nullptr;
    m_Capsule = nullptr;
}

void EntitySkin::Skin_SetAvatarPart(int partType, const Name& skl, const Name& body, const Name& face, const Name& hair,
                                    const Name& hand, const Name& leg, const Name& armor, int parentType,
                                    const Name& parentBoneName, bool isMain) {
    const Ref<XAvatar> avatar = Avatar(isMain);
    if (!avatar) return;
    // The cast keeps the low eight bits: 257 would become 1, and a parent type of -1 becomes 255.
    const Ref<XAvatarPart> part = avatar->AddPart(uint8_t(partType));
    part->set_parentPartType(uint8_t(parentType));
    // The tests on the names ask whether one was given, not what it holds.
    if (parentBoneName) part->set_parentBoneName(parentBoneName);
    if (skl) part->set_assetName(skl);

    // Null for a part that is not a body, which therefore takes only the parent, the bone and the
    // `skl` name.
    const Ref<XAvatarBodyPart> bodyPart = part.As<XAvatarBodyPart>();
    if (!bodyPart) return;
    if (body) bodyPart->set_bodyAssetName(body);
    if (face) bodyPart->set_faceAssetName(face);
    if (hair) bodyPart->set_hairAssetName(hair);
    if (hand) bodyPart->set_handAssetName(hand);
    if (leg) bodyPart->set_legAssetName(leg);
    if (armor) bodyPart->set_armorAssetName(armor);
}

void EntitySkin::Skin_UpdateAvatarPart_ParentConstraint(int partType, bool isMain) {
    if (const Ref<XAvatarPart> part = Part(partType, isMain)) part->UpdateParentConstraint();
}

// The scale is not stored for later, so the part must have been added first.
void EntitySkin::Skin_SetAvatarPartScale(int partType, float x, float y, float z, bool isMain) {
    if (const Ref<XAvatarPart> part = Part(partType, isMain)) part->set_scaleFactor({x, y, z});
}

void EntitySkin::Skin_SetAvatarPartPosition(float x, float y, float z, bool isMain) {
    if (const Ref<XAvatar> avatar = Avatar(isMain)) avatar->transform()->set_localPosition({x, y, z});
}

void EntitySkin::Skin_SetAvatarPartVisible(int partType, bool visible, bool isMain) {
    if (const Ref<XAvatar> avatar = Avatar(isMain)) avatar->SetPartVisible(partType, visible);
}

// Scales the current radius, not an original one: 0.5 scaled twice by 2 ends at 2. A controller is
// not affected, and the next loaded body fits the capsule anew.
void EntitySkin::Skin_SetColliderRadiusScaling(float scale) {
    if (m_Capsule) m_Capsule->set_radius(m_Capsule->radius() * scale);
}

void EntitySkin::Skin_InitCollider(const XAvatarPart& body) {
    const Ref<CapsuleCollider> model = body.transform() ? body.transform()->GetComponent<CapsuleCollider>() : nullptr;
    if (!model) return;
    // The model's capsule is only a measure. Left enabled, it would collide beside the entity's
    // own collider.
    model->set_enabled(false);

    if (m_Entity.IsPlayer()) {
        const Ref<CharacterController> controller = m_Entity.moveCharacterController();
        FitToModel(*controller, *model);
        const Vector3 center = controller->center();
        // The comparison is exact: 1 becomes 1.08, while 0.9 or 1.1 stays. It comes after the fit,
        // which supplies the centre.
        if (center.y == 1) controller->set_center({center.x, kLiftedCenterHeight, center.z});
        controller->slopeLimit = kPlayerSlopeLimit;
    } else if (m_Capsule) {
        FitToModel(*m_Capsule, *model);
    }
}

// The body brings what concerns the entity as a whole, such as collider and head look; then the
// part, whatever its type, gets its animator. The event comes last, so listeners meet a part that
// is set up.
void EntitySkin::Skin_OnMainAvatarPartComplete(const Ref<XAvatarPart>& part) {
    const int partType = part->partType();
    EntitySkinQuality& quality = m_Entity.skinQuality();
    if (partType == XAvatar::bodyType) {
        Skin_InitCollider(*part);
        m_Entity.headLook().HeadLook_InitController(*part);
        m_Entity.hotRadii().HotRadius_InitBodyRadius();
        // The spring bones sit on the body's model, so a level chosen earlier can take effect only
        // now.
        quality.Skin_UpdateSpringBoneQuality();
    }
    if (partType == XAvatar::bodyType || partType == XAvatar::mountType) quality.Skin_UpdateFurMaterialQuality();
    m_Entity.animation().Anim_InitPartAnimator(*part);

    if (m_Entity.IsPlayer() && m_MainAvatar) {
        for (const int group : {0, 1}) m_MainAvatar->quality->Quality_OnDecorateQualityChange(group, partType);
    }
    RaiseGuarded(onPartChangeEvent, m_Entity.entityId(), partType, true, true);
}

void EntitySkin::Skin_OnMainAvatarPartUninstall(const Ref<XAvatarPart>& part) {
    if (part->partType() == XAvatar::bodyType) {
        // The manager is cached and searched for only while null. If it were kept, the next body's
        // spring bones would not be found.
        m_Entity.skinQuality().ForgetSpringBones();
        m_Entity.headLook().HeadLook_Clear();
    }
    m_Entity.animation().Anim_UnInitPartAnimator(*part);
    RaiseGuarded(onPartChangeEvent, m_Entity.entityId(), part->partType(), false, true);
}

// The last argument is true because only the main avatar is connected to this callback.
void EntitySkin::Skin_OnPartParticleChange(const Ref<XAvatarPart>& part, bool isAttach) {
    RaiseGuarded(onPartParticleChangeEvent, m_Entity.entityId(), part->partType(), isAttach, true);
}

} // namespace BigWorld
