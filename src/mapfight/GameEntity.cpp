/*
 * Holds one fight entity: a scene object with a head anchor, and a set of agents that each handle
 * one side of it, such as movement, avatar, trigger or body effects. Most agents are made when
 * first asked for, so the other methods test them for null and Update passes the frame to those
 * that exist. State such as type, liveness, visibility and state name is kept in the entity and
 * copied to the agents that need it. LuaReset returns the agents to a reusable state, Dispose
 * cleans them up, and CSClean also gives the scene objects back to their pool.
 */
#include "mapfight/GameEntity.h"

#include "assets/GopManager.h"
#include "assets/SceneObjectPool.h"
#include "avatar/entity/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "mapfight/MapFtingPro.h"
#include "mapfight/agents/ETBoundAgent.h"
#include "mapfight/agents/EtAnimAgentLoader.h"
#include "mapfight/agents/EtAutoJumpAgent.h"
#include "mapfight/agents/EtAvatarAnimAgent.h"
#include "mapfight/agents/EtConstraintAgent.h"
#include "mapfight/agents/EtEffectAgent.h"
#include "mapfight/agents/EtMoveAgent.h"
#include "mapfight/agents/FTMotionsAgent.h"
#include "mapfight/agents/LocalEtTriggerAgent.h"
#include "mapfight/agents/MaterialAgents.h"
#include "mapfight/hud/EntityHeadBarBones.h"

using Engine::Collider;
using Engine::SceneObject;
using Engine::Transform;

namespace RUdar::Scene {

namespace {

Engine::GameStatic<Ref<Engine::Map<Ref<GameEntity>, bool>>> s_Total;

// An object must go back to the pool under the key it was taken with: the entity's root uses the
// first, its child empties the second.
constexpr const char* kEntityKey = "EntityEmpty";
constexpr const char* kEmptyKey = "Empty";
constexpr Engine::Vector3 kHeadAnchor{0, 3.5f, 0};
/// The avatar and animation agents are looked at every this many frames.
constexpr int kAvatarPeriod = 5;
constexpr int kBodyType = 1;
constexpr float kPlainRadius = 1.5f;
constexpr float kPlainHeight = 1;
// Half of kPlainHeight, so at body size 1 the plain box spans 0 to 1 above the entity's origin.
constexpr Engine::Vector3 kPlainCentre{0, 0.5f, 0};

Ref<Collider> FirstCollider(const Ref<Transform>& root) {
    return root ? root->GetComponentInChildren<Collider>(true) : nullptr;
}

// Works on its own copy and leaves x and z alone: (0.2, 1, 0) with factor 1.5 gives (0.2, 1.5, 0).
Engine::Vector3 ScaledY(Engine::Vector3 v, float factor) {
    v.y *= factor;
    return v;
}

} // namespace

// The map is made on the first call, and again if the static has been emptied since. Callers share
// the one map, so a change made through the returned reference is seen by the others.
Ref<Engine::Map<Ref<GameEntity>, bool>> GameEntity::g_total() {
    if (!*s_Total) *s_Total = New<Engine::Map<Ref<GameEntity>, bool>>();
    return *s_Total;
}

// MapFtingPro's instance must exist by now, as it is used without a test. A missing GopManager is
// tolerated: m_pool_empty stays null and TakeEmpty creates plain objects instead.
GameEntity::GameEntity(const std::string& name) {
    const Ref<GopManager> manager = GopManager::Instance();
    m_pool_empty = manager ? manager->TryGet(GopManager::Empty) : nullptr;
    m_sceneObject = TakeEmpty(kEntityKey, name);
    m_transfrom = m_sceneObject->transform();
    EngineExtension::SetParentOEx(m_transfrom, Mapfting::MapFtingPro::instance()->entityParent());
    head_temp = TakeEmpty(kEmptyKey, "Head_temp")->transform();
    EngineExtension::SetParentOEx(head_temp, m_transfrom);
    EngineExtension::LocalPositionEx(head_temp, kHeadAnchor.x, kHeadAnchor.y, kHeadAnchor.z);
}

// The name and the active state are set on both routes, since a pooled object is asked for by key
// and knows nothing of the name wanted here.
Ref<SceneObject> GameEntity::TakeEmpty(const std::string& key, const std::string& name) {
    const Ref<SceneObject> object = m_pool_empty ? m_pool_empty->Get(key, true) : SceneObject::Create(name);
    object->SetActive(true);
    object->set_name(name);
    return object;
}

// A null child is accepted, so CSClean can pass camera_pos even if CreateCameraPos was never
// called. Without a pool nothing is done.
void GameEntity::Release(const Ref<Transform>& child, const std::string& key) {
    if (child && m_pool_empty) m_pool_empty->Release(child->sceneObject(), key);
}

// Pushes the type, and where needed the name and id, into agents that already exist; those made
// later read the type from m_entityType. The type must be stored before triggerAgent() is reached,
// because it decides which trigger class is created.
void GameEntity::InitByLua(const std::string& sname, int eType, const std::string& combineid) {
    m_sceneObject->set_name(sname);
    m_entityType = eType;
    m_combineID = combineid;
    EntityHeadBarBones::AddItem(combineid, head_temp);
    // Type 0 counts as in the scene from the start. It is set before triggerAgent() below, which
    // copies the flag into a new agent.
    if (eType == 0) m_inScnece = true;
    if (m_moveAgent) m_moveAgent->entityType = eType;
    if (m_autoJumpAgent) m_autoJumpAgent->entityType = eType;
    if (m_bundAgent) m_bundAgent->entityType = eType;
    if (m_avatarAgent) {
        m_avatarAgent->set_entityType(eType);
        m_avatarAgent->entityName = sname;
        m_avatarAgent->m_combineID = combineid;
    }
    const Ref<EtTriggerAgent> trigger = triggerAgent();
    trigger->combineID = combineid;
    trigger->entityType = eType;
}

Ref<FTMotionsAgent> GameEntity::motionAgent() {
    if (!m_motionAgent) m_motionAgent = New<FTMotionsAgent>(m_transfrom);
    return m_motionAgent;
}

Ref<EtEffectAgent> GameEntity::effectAgent() {
    if (!m_effectAgent) m_effectAgent = New<EtEffectAgent>(m_transfrom);
    return m_effectAgent;
}

// Null while there is no avatar agent or no body part yet; it does not create the avatar agent
// itself.
Ref<Engine::SkinnedMeshRenderer> GameEntity::BodyRenderer() const {
    const Ref<XAvatarPart> body = m_avatarAgent ? m_avatarAgent->GetPart(1) : nullptr;
    return body ? body->skinnedMeshRenderer() : nullptr;
}

// Takes the member by reference, so a newly made agent is stored in the entity. The body's
// renderer is set again on every call, which lets an existing agent follow a changed body. Without
// a body the member is returned as it stands, so callers must expect null if the agent was never
// made.
template <class Agent> Ref<Agent> GameEntity::LookAgent(Ref<Agent>& agent) {
    const Ref<Engine::SkinnedMeshRenderer> body = BodyRenderer();
    if (!body) return agent;
    if (!agent) agent = New<Agent>();
    // The reflective agent has a plain renderer field while the others take it through a setter;
    // the branch is settled at compile time, so each agent needs just its own form.
    if constexpr (std::is_same_v<Agent, EtReflectiveAgent>)
        agent->renderer = body;
    else
        agent->set_renderer(body);
    return agent;
}

Ref<EtReflectiveAgent> GameEntity::reflectiveAgent() {
    return LookAgent(m_reflectiveAgent);
}

Ref<EtDeadDissolveAgent> GameEntity::deadDissolveAgent() {
    return LookAgent(m_deadDissolveAgent);
}

Ref<EtGhostEyeAgent> GameEntity::ghostEyeAgent() {
    return LookAgent(m_ghostEyeAgent);
}

Ref<EtStoneAgent> GameEntity::stoneAgent() {
    return LookAgent(m_stoneAgent);
}

// Cancels the effect while the agent still holds its renderer, then lets the renderer go. The
// agent itself stays in the member; ChangeBodyModel and Dispose clear that themselves.
void GameEntity::DropReflective() {
    if (!m_reflectiveAgent) return;
    m_reflectiveAgent->CanelReflective();
    m_reflectiveAgent->autoClearTime = 0;
    m_reflectiveAgent->renderer = nullptr;
}

Ref<EtMoveAgent> GameEntity::moveAgent() {
    if (!m_moveAgent) {
        m_moveAgent = New<EtMoveAgent>(m_sceneObject);
        m_moveAgent->entityType = m_entityType;
    }
    return m_moveAgent;
}

Ref<EtAutoJumpAgent> GameEntity::GetSkipAgent(const Engine::Callback<void(std::string)>& lanuchFun,
                                              const Engine::Callback<void(int)>& autoJumpFun) {
    // The jump agent works through the move agent, so moveAgent() creates that one too if needed.
    // Both callbacks are replaced on each call, even when the agent already exists.
    if (!m_autoJumpAgent) m_autoJumpAgent = New<EtAutoJumpAgent>(m_transfrom, moveAgent());
    m_autoJumpAgent->entityType = m_entityType;
    m_autoJumpAgent->LaunghJump = lanuchFun;
    m_autoJumpAgent->LaunghJump2 = autoJumpFun;
    return m_autoJumpAgent;
}

Ref<ETBoundAgent> GameEntity::bundAgent() {
    if (!m_bundAgent) m_bundAgent = New<ETBoundAgent>(m_transfrom, m_entityType);
    return m_bundAgent;
}

// The avatar gets an empty child of its own as root, kept in avatarObj so that CSClean can return
// it to the pool. The name is the scene object's at this moment; InitByLua updates it later.
Ref<EtAvatarAnimAgent> GameEntity::avatarAgent() {
    if (!m_avatarAgent) {
        avatarObj = TakeEmpty(kEmptyKey, "AVATAR");
        EngineExtension::SetParentOEx(avatarObj->transform(), m_transfrom);
        m_avatarAgent = New<EtAvatarAnimAgent>(avatarObj->transform(), m_entityType);
        m_avatarAgent->entityName = m_sceneObject->name();
    }
    return m_avatarAgent;
}

// Null until the body part exists, and also until its skeleton does if no agent was made yet. An
// existing agent is returned without checking that the skeleton is still the one it was set up on,
// so a change of model must go through CleanAnimAgent first.
Ref<EtAnimAgent> GameEntity::aimAgent() {
    const Ref<XAvatarPart> body = m_avatarAgent ? m_avatarAgent->GetPart(kBodyType) : nullptr;
    if (!body) return nullptr;
    if (!m_animAgent && body->transformSkeleton()) {
        m_animAgent = New<EtAnimAgent>();
        m_animAgent->InitAnimator(body->transformSkeleton()->sceneObject());
    }
    return m_animAgent;
}

// The first call fixes the class by the current type; changing the type later does not swap the
// component.
Ref<EtTriggerAgent> GameEntity::triggerAgent() {
    if (m_triggerAgent) return m_triggerAgent;
    if (m_entityType != 0) {
        m_triggerAgent = m_sceneObject->GetOrAddComponent<EtTriggerAgent>();
    } else {
        m_triggerAgent = m_sceneObject->GetOrAddComponent<LocalEtTriggerAgent>();
        // Just type 0 reports contacts back to the entity, where they feed the automatic jump.
        m_triggerAgent->GetTriggerEnter = {this, &GameEntity::OnColliderEnter};
    }
    // These may have been set before the agent existed. From here on Dead, Live, SetVisiblely,
    // set_stateName and Update keep their own values in step.
    m_triggerAgent->live = m_blive;
    m_triggerAgent->visible = m_visible;
    m_triggerAgent->inScnece = m_inScnece;
    m_triggerAgent->stateName = m_stateName;
    return m_triggerAgent;
}

// Asks the scene object on every call instead of trusting the member, which is stored for LuaReset
// to use.
Ref<EtConstraintAgent> GameEntity::constraintAgent() {
    m_constraintAgent = m_sceneObject->GetOrAddComponent<EtConstraintAgent>();
    return m_constraintAgent;
}

void GameEntity::set_stateName(const std::string& name) {
    // Kept in the entity as well, so a trigger agent made later starts with the current name.
    m_stateName = name;
    if (m_triggerAgent) m_triggerAgent->stateName = name;
    if (m_avatarAgent) m_avatarAgent->stateName = name;
}

Ref<Transform> GameEntity::CreateCameraPos() {
    camera_pos = TakeEmpty(kEmptyKey, "Camera_pos")->transform();
    EngineExtension::SetParentOEx(camera_pos, m_transfrom);
    // Starts at the head anchor's place, which is also where TweenCameraPos returns to when it has
    // no target.
    camera_pos->set_localPosition(head_temp->localPosition());
    return camera_pos;
}

// CreateCameraPos must have been called, as camera_pos is used without a test. The target's
// position is read once, at the call, so a target that moves afterwards is not followed.
void GameEntity::TweenCameraPos(float time, const Ref<Transform>& target) {
    if (target)
        Engine::TweenShortcuts::TweenPosition(*camera_pos, target->position(), time);
    else
        Engine::TweenShortcuts::TweenLocalPosition(*camera_pos, head_temp->localPosition(), time);
}

// The avatar and move agents must both exist already; neither is tested or created here. A missing
// skeleton is passed on as null.
Ref<Engine::CharacterController> GameEntity::CreatBodyCharacterCtrl() {
    const Ref<Transform> skeleton = m_avatarAgent->GetPartSkeleteon(kBodyType);
    return m_moveAgent->CreatCharacterCtrl(skeleton ? skeleton->sceneObject() : nullptr);
}

// Looks on the skeleton first and falls back to the mesh. Just those two objects are searched, not
// their children, unlike GetPartCollider.
Ref<Engine::ClipPlayer> GameEntity::GetPartAnimation(int type) {
    const Ref<XAvatarPart> part = m_avatarAgent ? m_avatarAgent->GetPart(type) : nullptr;
    if (!part) return nullptr;
    if (const Ref<Transform> skeleton = part->transformSkeleton())
        if (const auto player = skeleton->GetComponent<Engine::ClipPlayer>()) return player;
    const Ref<Transform> mesh = part->transformMesh();
    return mesh ? mesh->GetComponent<Engine::ClipPlayer>() : nullptr;
}

// The skeleton's collider wins over the mesh's. Null if the part is absent or neither branch has
// one, which CorrectCollider handles.
Ref<Collider> GameEntity::GetPartCollider(int type) {
    const Ref<XAvatarPart> part = m_avatarAgent ? m_avatarAgent->GetPart(type) : nullptr;
    if (!part) return nullptr;
    const Ref<Collider> collider = FirstCollider(part->transformSkeleton());
    return collider ? collider : FirstCollider(part->transformMesh());
}

// Resets the agent but keeps it, whereas CleanAnimAgent drops it so that aimAgent builds a new one
// on the skeleton present by then.
void GameEntity::AnimLoadClean() {
    if (m_animAgent) m_animAgent->Reset();
}

void GameEntity::CleanAnimAgent() {
    if (m_animAgent) m_animAgent->Clean();
    m_animAgent = nullptr;
}

// These agents hold on to the old body's animator or renderer. They are cleaned and dropped so
// that the next request makes new ones for the new body.
void GameEntity::ChangeBodyModel() {
    CleanAnimAgent();
    DropReflective();
    m_reflectiveAgent = nullptr;
    if (m_deadDissolveAgent) m_deadDissolveAgent->Clean();
    m_deadDissolveAgent = nullptr;
    if (m_ghostEyeAgent) m_ghostEyeAgent->Clean();
    m_ghostEyeAgent = nullptr;
}

void GameEntity::SwitchAvatar(int num) {
    // Must come before the model changes, since the agent was set up on the current body's
    // skeleton.
    CleanAnimAgent();
    avatarAgent()->ShowModel(num);
}

void GameEntity::SetVisiblely(bool bol, bool blimit) {
    if (m_avatarAgent) m_avatarAgent->SetVisible(bol);
    m_visible = bol;
    if (m_triggerAgent) m_triggerAgent->visible = bol;
    // The limit applies just to a hidden entity: (false, true) sets it, while (true, true) and
    // (false, false) both lift it.
    if (m_bundAgent) m_bundAgent->SetLimit(blimit && !bol);
}

// Gives the entity's own object a collider modelled on that of the given part, reusing the present
// one when its kind fits. Type 0 is refused with false and left untouched.
bool GameEntity::CorrectCollider(int pType, float bodySize) {
    if (m_entityType == 0) return false;
    // Set first because FixEtCollide keeps these values when the source is neither a box nor a
    // character controller.
    boxRadius = kPlainRadius;
    boxHeight = kPlainHeight;
    // One that an earlier fitting destroyed is still there until the end of the frame.
    m_collider = nullptr;
    for (const Ref<Collider>& collider : m_sceneObject->GetComponents<Collider>())
        if (collider && !collider->awaitsDestruction()) {
            m_collider = collider;
            break;
        }
    // May be null; the cast then gives null too and the box route is taken.
    const Ref<Collider> source = GetPartCollider(pType);
    if (source.As<Engine::CapsuleCollider>())
        FixCapsuleCollider(source, bodySize);
    else
        FixEtCollide(source, bodySize);
    // Both branches leave m_collider set. A reused collider may have been disabled or turned into
    // a trigger, so both settings are restored.
    m_collider->set_enabled(true);
    m_collider->isTrigger = false;
    return true;
}

void GameEntity::FixCapsuleCollider(const Ref<Collider>& source, float bodySize) {
    // A destroyed collider lives on until the end of the frame: forget it at once.
    if (m_collider && !m_collider.As<Engine::CapsuleCollider>()) m_collider->Destroy(), m_collider = nullptr;
    // Reached with m_collider either null or already a capsule, so the cast below holds. The
    // source must be a capsule, which CorrectCollider has checked.
    if (!m_collider) m_collider = m_sceneObject->AddComponent<Engine::CapsuleCollider>();
    // The part's collider is switched off so that it and the entity's own do not both take part in
    // collisions.
    source->set_enabled(false);
    const Ref<Engine::CapsuleCollider> from = source.As<Engine::CapsuleCollider>();
    const Ref<Engine::CapsuleCollider> own = m_collider.As<Engine::CapsuleCollider>();
    // With body size 1.5, a source of radius 0.5, height 2 and centre height 1 gives radius 0.75,
    // height 3 and centre height 1.5.
    own->set_center(ScaledY(from->center(), bodySize));
    boxRadius = from->radius() * bodySize;
    boxHeight = from->height() * bodySize;
    own->set_radius(boxRadius);
    own->set_height(boxHeight);
}

void GameEntity::FixEtCollide(const Ref<Collider>& source, float bodySize) {
    if (source) source->set_enabled(false);
    if (m_collider && !m_collider.As<Engine::BoxCollider>()) m_collider->Destroy(), m_collider = nullptr;
    if (!m_collider) m_collider = m_sceneObject->AddComponent<Engine::BoxCollider>();
    const Ref<Engine::BoxCollider> own = m_collider.As<Engine::BoxCollider>();
    if (const auto box = source.As<Engine::BoxCollider>()) {
        boxRadius = box->size().x * bodySize;
        boxHeight = box->size().y * bodySize;
        own->set_size(box->size());
        own->set_center(ScaledY(box->center(), bodySize));
        return;
    }
    // With no source at all and body size 1, the plain values give a box of 1.5 by 1 by 1.5. A
    // character controller replaces the radius, the height and the centre.
    Engine::Vector3 centre = kPlainCentre;
    if (const auto controller = source.As<Engine::CharacterController>()) {
        boxRadius = controller->radius() * bodySize;
        boxHeight = controller->height() * bodySize;
        centre = controller->center();
    }
    own->set_center(ScaledY(centre, bodySize));
    own->set_size({boxRadius, boxHeight, boxRadius});
}

// Puts just the body's skeleton back to its parent's origin and rotation; the entity's own place
// in the scene does not change.
void GameEntity::ResetBodyTrans() {
    const Ref<Transform> skeleton = m_avatarAgent ? m_avatarAgent->GetPartSkeleteon(kBodyType) : nullptr;
    if (!skeleton) return;
    skeleton->set_localPosition(Vector3::zero());
    skeleton->set_localRotation(Engine::Quaternion::identity());
}

void GameEntity::UpdateHUDTextBone(int parType, const std::string& boneName) {
    const Ref<Transform> bone = m_avatarAgent ? m_avatarAgent->GetBone(parType, boneName) : nullptr;
    // Tested before the removal, so an unknown bone leaves the present anchor registered.
    if (!bone) return;
    EntityHeadBarBones::RemoveItem(m_combineID);
    EntityHeadBarBones::AddItem(m_combineID, bone);
}

void GameEntity::OnColliderEnter(Ref<Collider> other) {
    // The type is tested on each contact because InitByLua can change it after the callback was
    // attached.
    if (m_autoJumpAgent && !invalidAutoJump && m_entityType == 0) m_autoJumpAgent->OnColliderEnter(other);
}

void GameEntity::Update(float deltaTime, float time) {
    // Uses the engine's frame count, not one per entity, so entities updated in a frame do this
    // work together, on frames 5, 10, 15 and so on.
    if (Engine::Time::frameCount() % kAvatarPeriod == 0) {
        if (m_avatarAgent) m_avatarAgent->Update();
        if (m_animAgent) m_animAgent->Update();
    }
    if (m_bundAgent) {
        if (m_entityType > 0) m_bundAgent->Update();
        // Copied before the trigger's UpdateEx below, which thus runs with this frame's value.
        if (m_triggerAgent) m_triggerAgent->inScnece = m_bundAgent->m_inScreen;
    }
    if (m_moveAgent) m_moveAgent->Update(deltaTime, time);
    if (m_reflectiveAgent) m_reflectiveAgent->Update(deltaTime, time);
    if (m_deadDissolveAgent) m_deadDissolveAgent->Update(deltaTime, time);
    if (m_effectAgent) m_effectAgent->Update();
    if (m_triggerAgent && m_triggerAgent->trigger) m_triggerAgent->UpdateEx();
    // Time comes first here, the reverse of the other agents. Both are floats, so swapping them
    // would still compile.
    if (m_motionAgent) m_motionAgent->Update(time, deltaTime);
    if (m_autoJumpAgent) m_autoJumpAgent->Update();
}

void GameEntity::Dead() {
    BaseEntity::Dead();
    // Remembered in the entity too, so a trigger agent made after death starts as not live.
    m_blive = false;
    if (m_triggerAgent) m_triggerAgent->live = false;
}

void GameEntity::Live(bool lanuchUpdate) {
    BaseEntity::Live(lanuchUpdate);
    m_blive = true;
    if (m_triggerAgent) m_triggerAgent->live = true;
}

// Keeps the agents and scene objects for another use. The head entry goes with the old id, before
// InitByLua stores a new one and registers head_temp again.
void GameEntity::LuaReset() {
    EntityHeadBarBones::RemoveItem(m_combineID);
    if (m_bundAgent) m_bundAgent->Reset();
    if (m_triggerAgent) m_triggerAgent->Resetx();
    if (m_autoJumpAgent) m_autoJumpAgent->Reset();
    if (m_moveAgent) m_moveAgent->Reset();
    if (m_motionAgent) m_motionAgent->Reset();
    if (m_effectAgent) m_effectAgent->Reset();
    if (m_reflectiveAgent) {
        m_reflectiveAgent->CanelReflective();
        m_reflectiveAgent->autoClearTime = 0;
    }
    if (m_deadDissolveAgent) {
        m_deadDissolveAgent->CanelReflective();
        m_deadDissolveAgent->set_autoTime(0);
    }
    if (m_ghostEyeAgent) m_ghostEyeAgent->Reset();
    if (m_animAgent) m_animAgent->Reset();
    if (m_avatarAgent) m_avatarAgent->ResetEx();
    if (m_constraintAgent) m_constraintAgent->Resetx();
}

void GameEntity::Dispose() {
    RemoveFrame();
    EntityHeadBarBones::RemoveItem(m_combineID);
    if (m_moveAgent) m_moveAgent->Clean();
    if (m_animAgent) m_animAgent->Clean();
    if (m_bundAgent) m_bundAgent->Clean();
    if (m_avatarAgent) m_avatarAgent->Clean();
    if (m_autoJumpAgent) m_autoJumpAgent->Clean();
    if (m_triggerAgent) {
        // The callback points at this entity, but the component sits on a scene object that may
        // return to the pool and outlive it, so the link is cut here.
        m_triggerAgent->GetTriggerEnter = nullptr;
        m_triggerAgent->Resetx();
    }
    if (m_motionAgent) m_motionAgent->Clean();
    DropReflective();
    if (m_deadDissolveAgent) m_deadDissolveAgent->Clean();
    if (m_effectAgent) m_effectAgent->Clean();
    if (m_ghostEyeAgent) m_ghostEyeAgent->Clean();
    m_moveAgent = nullptr;
    m_animAgent = nullptr;
    m_autoJumpAgent = nullptr;
    m_bundAgent = nullptr;
    m_avatarAgent = nullptr;
    m_triggerAgent = nullptr;
    m_reflectiveAgent = nullptr;
    m_deadDissolveAgent = nullptr;
    m_ghostEyeAgent = nullptr;
}

// Dispose comes first because the agents work on the objects given back below. Afterwards the
// scene object and transform are null, and methods that use them must not be called.
void GameEntity::CSClean() {
    Dispose();
    if (m_pool_empty) m_pool_empty->Release(m_sceneObject, kEntityKey);
    Release(head_temp, kEmptyKey);
    Release(camera_pos, kEmptyKey);
    if (avatarObj) Release(avatarObj->transform(), kEmptyKey);
    head_temp = nullptr;
    camera_pos = nullptr;
    avatarObj = nullptr;
    m_transfrom = nullptr;
    m_sceneObject = nullptr;
}

} // namespace RUdar::Scene
