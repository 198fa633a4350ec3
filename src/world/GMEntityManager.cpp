/*
 * Registers the world's entities: hands out ids, steps the live ones each frame, and moves ended
 * ones to a cache or a pool. CreateEntity takes an object from the pool and DeleteEntity returns
 * it there; CacheEntity parks one under its id, from which CreateCacheEntity revives it. Both ways
 * of ending run through Retire, which keeps the entity findable while its listeners hear of it.
 * OnUpdate steps the entities, queues those shown without an avatar, and builds at most one avatar
 * every second frame. The tables and side components sit in one shared state, and Initialize must
 * have run before entities can be created.
 */
#include "world/GMEntityManager.h"

#include "core/EngineExtension.h"
#include "core/ObjectPool.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "render/XProjShadow.h"
#include "world/EntityLoggerComponent.h"
#include "world/GMEntityDefine.h"
#include "world/GuardedCall.h"
#include "world/culling/GMEntityVisibleComponet.h"
#include "world/hud/FloatingTexts.h"
#include "world/hud/GMEntityVisibleHUDComponet.h"
#include "world/hud/HUDRegistry.h"
#include "world/hud/HeadHUDs.h"
#include "world/hud/SceneHUDs.h"
#include "world/movement/EntityMover.h"
#include "world/skin/EntitySkin.h"
#include "world/skin/EntitySkinQuality.h"
#include "world/zones/EntityZones.h"
#include "world/zones/GMEntityHotRadiusComponet.h"
#include "world/zones/GMEntityNGridComponent.h"
#include "world/zones/GMEntityZoneComponet.h"

using namespace Engine;

namespace BigWorld {
namespace {

using EntityTable = GMEntityManager::EntityTable;

// The y that DeleteEntity gives an entity on its way to the pool, far below the scene.
constexpr float kPooledHeight = -999999;

// A live id is in m_EntityMap and a parked one in m_CacheMap. m_WaitCreateMap holds live entities
// a second time while they wait for an avatar, so ending one has to clear both.
struct RegistryState {
    bool s_IsInit = false;
    // Raised before use, so the first entity gets 1. One revived from the cache keeps its old id.
    int s_GUID = 0;
    int createCount = 0;
    Ref<GMEntityManager> m_Instance;
    Ref<Transform> s_Transform, s_Actives, s_Cache, s_Pool, s_Pool_HUD;

    Ref<EntityTable> m_EntityMap = New<EntityTable>();
    EntityTable m_WaitCreateMap;
    EntityTable m_CacheMap;
    /// The ids whose release is under way. They are still live, for the listeners that hear of it.
    std::vector<int> leaving;
    Ref<GMEntity> s_LocalEntity;

    Ref<XCullingGroup> cullingGroup;
    Ref<GMEntityVisibleComponet> budget;
    Ref<GMEntityVisibleHUDComponet> hudBudget;
    Ref<GMEntityHotRadiusComponet> hotRadii;
    Ref<GMEntityZoneComponet> zones;
    Ref<GMEntityNGridComponent> grid;
};

GameStatic<RegistryState> s_State;
// The event is a static member and not part of s_State, so it needs a clearing of its own.
const ShutdownTask s_ClearEvent(ShutdownStage::Game, [] { GMEntityManager::onUpdateEvent.Clear(); });

Ref<Transform> MakeBranch(const std::string& name) {
    const Ref<Transform> branch = SceneObject::Create(name)->transform();
    EngineExtension::SetParentOEx(branch, s_State->s_Transform);
    return branch;
}

// Entities on either layer pass through themselves, each other and the Default layer. Pairs with
// other layers, such as Floor, are left as they were.
void LetEntitiesPassThroughEachOther() {
    const int others = Layers::Find("Entity");
    const int scenery = Layers::Find("Default");
    const int entities = GMEntityDefine::entityLayer;
    Physics::IgnoreLayerCollision(others, others);
    Physics::IgnoreLayerCollision(others, scenery);
    Physics::IgnoreLayerCollision(entities, entities);
    Physics::IgnoreLayerCollision(entities, scenery);
    Physics::IgnoreLayerCollision(entities, others);
}

/// Takes a live entity out of the queue and the table, and runs `leave` in between. None when it is not live, or when
/// a listener asks for this while it is under way.
template <class Leave> Ref<GMEntity> Retire(int id, Leave leave) {
    RegistryState& state = *s_State;
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(id);
    if (!entity || std::ranges::find(state.leaving, id) != state.leaving.end()) return nullptr;

    // Marked before `leave` runs, since the entity is still in the table then: a listener that
    // deletes or caches the same id gets none, and the object cannot be pooled or cached twice.
    state.leaving.push_back(id);
    state.m_WaitCreateMap.Remove(id);
    // Guarded, so that a failure while leaving still reaches the lines below; otherwise the id
    // would stay live and marked as leaving.
    Guarded(nullptr, "GMEntity.Release", [&] { leave(*entity); });
    state.m_EntityMap->Remove(id);
    // Nested calls end in reverse order, so the last id is this one. If a listener of 5 retires 7,
    // the list is {5, 7}, and 7 is popped before 5.
    state.leaving.pop_back();
    return entity;
}

/// An entity waits for its avatar for as long as it is shown without one.
void UpdateQueuePlace(int id, const Ref<GMEntity>& entity) {
    // An entry whose avatar was made by other means may stay queued; WaitCreate does nothing for
    // it at its turn, and it is removed then.
    if (entity->skin().skinInitialized()) return;
    if (entity->skin().skinInitFrameCount() > 0)
        s_State->m_WaitCreateMap.Set(id, entity);
    else
        s_State->m_WaitCreateMap.Remove(id);
}

} // namespace

Event<void()> GMEntityManager::onUpdateEvent;

Vector2 GMEntityManager::GroundNormalAngle() {
    return s_State->m_Instance ? s_State->m_Instance->m_GroundNormalAngle : kGroundNormalAngle;
}

float GMEntityManager::GroundNormalUnit() {
    return s_State->m_Instance ? s_State->m_Instance->groundNormalUnit : 1;
}

void GMEntityManager::Initialize() {
    RegistryState& state = *s_State;
    // The flag is set in the same step as it is tested, so a second call returns before it makes
    // another root.
    if (std::exchange(state.s_IsInit, true)) return;

    const Ref<SceneObject> root = SceneObject::Create("GMEntityManager");
    // Must be set before MakeBranch, which hangs each branch under it.
    state.s_Transform = root->transform();
    state.m_Instance = root->AddComponent<GMEntityManager>();
    state.s_Actives = MakeBranch("GMEntity_Actives");
    state.s_Cache = MakeBranch("GMEntity_Cache");
    state.s_Pool = MakeBranch("GMEntity_Pool");
    state.s_Pool_HUD = MakeBranch("GMEntity_Pool_HUD");
    AddSideComponents(*root);
    root->KeepAcrossScenes();

    LetEntitiesPassThroughEachOther();
    // OnDestroy removes this handler again.
    QualityManager::onChange.Add(&GlobalQualityOnChange);
}

void GMEntityManager::AddSideComponents(SceneObject& root) {
    RegistryState& state = *s_State;
    state.cullingGroup = root.AddComponent<XCullingGroup>();
    state.cullingGroup->set_targetCamera(Camera::main());
    // Limits that were written before the group existed take effect here.
    state.cullingGroup->set_distances(GMEntityDefine::entityCullingDistances());
    // From here on, the group's reports of entities coming into view or leaving it drive the
    // budget.
    state.cullingGroup->onVisibleEvent.Add(&OnCullingGroupVisibleChange);

    state.budget = root.AddComponent<GMEntityVisibleComponet>();
    state.hudBudget = root.AddComponent<GMEntityVisibleHUDComponet>();
    state.hotRadii = root.AddComponent<GMEntityHotRadiusComponet>();
    state.zones = root.AddComponent<GMEntityZoneComponet>();
    state.grid = root.AddComponent<GMEntityNGridComponent>();
    state.grid->totalSize = GMEntityDefine::ngridMaxSize;
    state.grid->cellSize = GMEntityDefine::ngridCellSize;
    root.AddComponent<EntityLoggerComponent>();
}

Ref<GMEntity> GMEntityManager::CreateEntity(int entityType) {
    RegistryState& state = *s_State;
    // Counts failed attempts and cache misses too, but not entities revived from the cache.
    // OnUpdate sets it back to 0.
    ++state.createCount;
    const Ref<GMEntity> entity = Pool<GMEntity>::Get();
    const int id = ++state.s_GUID;
    try {
        if (!state.m_Instance) Fail("the registry is not initialised");
        // A pooled entity usually brings the scene object of its last life, avatar included. One
        // that is new, or has lost its object, gets a fresh one.
        const Ref<SceneObject> object = entity->sceneObject() ? entity->sceneObject() : SceneObject::Create();
        object->set_tag("Player");
        // Comes before the table entry, so whoever hears of the entity during this call does not
        // find it through GetEntity yet.
        entity->SetBaseData(id, entityType, object);
        EngineExtension::SetParentOEx(entity->transform(), state.s_Actives);
        object->SetActive(true);
        state.m_EntityMap->Add(id, entity);
        state.cullingGroup->AddCullingObject(*entity);
    } catch (const std::exception& failure) {
        // The entity is returned after a failure too, so a result alone does not prove that it is
        // live; GetEntity tells.
        XLogger::ERROR_Format("GMEntityManager.CreateEntity  {0}", failure.what());
    }
    return entity;
}

Ref<GMEntity> GMEntityManager::CreateCacheEntity(int entityType, int id) {
    RegistryState& state = *s_State;
    Ref<GMEntity> entity;
    if (!state.m_CacheMap.TryGetValue(id, entity)) {
        // The new entity gets the next id and not the one asked for: with 40 handed out so far, a
        // miss on 7 returns entity 41. Callers must read entityId() from the result.
        entity = CreateEntity(entityType);
        XLogger::WARNING_Format("GMEntityManager.CreateCacheEntity cache not hit etype = {0} id = {1} ", entityType,
                                id);
        return entity;
    }

    try {
        EngineExtension::SetParentOEx(entity->transform(), state.s_Actives);
        // Before the scripts hear of it, so that they cannot take it from the cache a second time.
        state.m_CacheMap.Remove(id);
        entity->SetBaseData(id, entityType, entity->sceneObject());
        // There is no AddCullingObject here as in CreateEntity, just as CacheEntity makes no call
        // to RemoveCullingObject.
        state.m_EntityMap->Add(id, entity);
        // Queued at once instead of after its first update. From then on UpdateQueuePlace decides
        // whether it keeps the place.
        state.m_WaitCreateMap.Add(id, entity);
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("GMEntityManager.CreateCacheEntity  {0}", failure.what());
    }
    return entity;
}

bool GMEntityManager::CacheEntity(int id) {
    RegistryState& state = *s_State;
    if (state.m_CacheMap.ContainsKey(id)) {
        XLogger::ERROR_Format("GMEntityManager.CacheEntity exist entity {0}", id);
        return false;
    }

    const Ref<GMEntity> cached = Retire(id, [&](GMEntity& entity) {
        // Before Release, after which the entity's id and type read -1.
        state.budget->RemoveMaxCountEntity(entity);
        entity.Release();
        EngineExtension::SetParentOEx(entity.transform(), state.s_Cache);
        entity.sceneObject()->SetActive(false);
    });
    // Retire has taken the id out of the live table by now, so it is not in both. For an id that
    // is not live, or is already leaving, nothing is cached and the result is false.
    if (cached) state.m_CacheMap.Add(id, cached);
    return bool(cached);
}

bool GMEntityManager::DeleteEntity(int id) {
    RegistryState& state = *s_State;
    const Ref<GMEntity> deleted = Retire(id, [&](GMEntity& entity) {
        // Taken out of the group while it still has its identity; CreateEntity adds it again in
        // its next life.
        state.cullingGroup->RemoveCullingObject(entity);
        state.budget->RemoveMaxCountEntity(entity);
        // A script may have destroyed the object; the entity's next life then gets a new one.
        if (entity.transform()) entity.SetPosition(0, kPooledHeight, 0);
        entity.Release();
        // A pause outlasts the cache, but must not hold an unrelated entity.
        entity.mover().Move_Pause(true);
        if (entity.transform()) entity.transform()->SetParent(state.s_Pool);
    });
    // Last of all, because the pool may hand the object out again at once under a new id, and by
    // then the old id must no longer lead to it.
    if (deleted) Pool<GMEntity>::Release(deleted);
    return bool(deleted);
}

// Finds an entity that is being released, but not one that lies in the cache.
Ref<GMEntity> GMEntityManager::GetEntity(int id) {
    const Ref<GMEntity>* entity = s_State->m_EntityMap->Find(id);
    return entity ? *entity : nullptr;
}

const Ref<EntityTable>& GMEntityManager::entityMap() {
    return s_State->m_EntityMap;
}

bool GMEntityManager::IsWaitCreate(int id) {
    return s_State->m_WaitCreateMap.ContainsKey(id);
}

int GMEntityManager::currFrameCreateCount() {
    return s_State->createCount;
}

const Ref<GMEntity>& GMEntityManager::localEntity() {
    return s_State->s_LocalEntity;
}

void GMEntityManager::set_localEntity(const Ref<GMEntity>& entity) {
    RegistryState& state = *s_State;
    if (state.m_Instance) {
        // None is a valid argument, used by OnDestroy: the shadow and the grid then lose their
        // centre, and the grid is also switched off and emptied.
        const Ref<Transform> centre = entity ? entity->transform() : nullptr;
        if (const Ref<XProjShadow> shadow = XProjShadow::scene()) shadow->centerTransform = centre;
        state.grid->referenceTarget = centre;
        if (!entity && state.grid) {
            state.grid->set_enabled(false);
            state.grid->Clear();
        }
    }
    state.s_LocalEntity = entity;
}

bool GMEntityManager::pauseCreate() {
    return s_State->m_Instance && s_State->m_Instance->m_PauseCreate;
}

// Holds back avatars and the culling, grid and hot radius work, but not CreateEntity or the
// entities' own updates. Those shown meanwhile gather in the queue. Without an instance the call
// does nothing.
void GMEntityManager::set_pauseCreate(bool paused) {
    RegistryState& state = *s_State;
    if (!state.m_Instance) return;
    state.m_Instance->m_PauseCreate = paused;
    state.cullingGroup->cullingGroup()->enabled = !paused;
    state.grid->set_enabled(!paused);
    state.hotRadii->pauseLock = paused;
}

// None until Initialize has added the component; the same holds for the getters that follow.
Ref<XCullingGroup> GMEntityManager::entityCullingGroup() {
    return s_State->cullingGroup;
}

Ref<GMEntityVisibleComponet> GMEntityManager::entityVisibleComponet() {
    return s_State->budget;
}

Ref<GMEntityVisibleHUDComponet> GMEntityManager::entityHUDVisibleComponet() {
    return s_State->hudBudget;
}

Ref<GMEntityHotRadiusComponet> GMEntityManager::entityHotRadiusComponet() {
    return s_State->hotRadii;
}

Ref<GMEntityZoneComponet> GMEntityManager::entityZoneComponet() {
    return s_State->zones;
}

Ref<GMEntityNGridComponent> GMEntityManager::entityNGridComponet() {
    return s_State->grid;
}

Ref<GMEntityManager> GMEntityManager::instance() {
    return s_State->m_Instance;
}

Ref<Transform> GMEntityManager::s_Transform() {
    return s_State->s_Transform;
}

Ref<Transform> GMEntityManager::s_Pool_HUD() {
    return s_State->s_Pool_HUD;
}

/// Visits the entities that were live when the pass began and still are at their turn. One's failure is logged and
/// does not cost the others their step.
///
/// The entities found for the ids are kept from pass to pass until the map changes: looking each up again touched
/// two cache lines of the map's own for each entity in every frame.
template <class Step> void GMEntityManager::StepEntities(Step step) {
    const EntityTable& map = *entityMap();
    // The ids are compared as well as the version, so a list that differs in content or order is
    // noticed even under the same version.
    if (m_PassVersion != map.version() || m_PassIds != map.mList()->items) {
        m_PassIds = map.mList()->items;
        m_PassEntities.clear();
        for (const int id : m_PassIds) {
            const Ref<GMEntity>* entity = map.Find(id);
            // A plain pointer does not keep the entity alive; the map's reference does. It may
            // therefore be used only while the map's version is still m_PassVersion.
            m_PassEntities.push_back(entity ? entity->get() : nullptr);
        }
        m_PassVersion = map.version();
    }
    // By index, and each entity held before its step: a step may change the map, after which the rest are looked up.
    for (size_t i = 0; i < m_PassIds.size(); ++i) {
        const int id = m_PassIds[i];
        // With ids 3, 5 and 9, if the step of 3 deletes 9 and creates 10, the version differs: 5
        // is looked up and stepped, 9 is not found and skipped, and 10 waits for the next pass.
        const Ref<GMEntity> entity = map.version() == m_PassVersion ? Ref(m_PassEntities[i]) : GetEntity(id);
        if (entity) Guarded(entity->sceneObject().get(), "GMEntity.Update", [&] { step(id, entity); });
    }
}

void GMEntityManager::OnUpdate() {
    // Raised before the pass, so entities that a listener creates or deletes already count in this
    // frame.
    RaiseGuarded(onUpdateEvent);

    const float deltaTime = Time::deltaTime();
    StepEntities([deltaTime](int id, const Ref<GMEntity>& entity) {
        const int life = entity->life();
        entity->Update(deltaTime);
        // A script called by Update may have ended this life or reused the object. Queueing it
        // then would put an ended or unrelated entity under the old id.
        if (entity->life() == life) UpdateQueuePlace(id, entity);
    });

    // After the pass, so an entity queued in this frame can already be served. Ten waiting avatars
    // take about twenty frames, which spreads their cost.
    if (!m_PauseCreate && Time::frameCount() % 2 == 0) CreateNextAvatar();
    s_State->createCount = 0;
}

void GMEntityManager::OnLateUpdate() {
    // Few entities follow a target late in the frame, and looking up all of them for none missed the cache at each.
    if (GMEntity::anyLateUpdates())
        StepEntities([deltaTime = Time::deltaTime()](int, const Ref<GMEntity>& entity) {
            if (entity->isLateUpdateEnabled()) entity->LateUpdate(deltaTime);
        });
    // The HUDs come after the entities' late step, so they work from where it leaves them.
    HUD_Update();
    HUDFloat_Update();
    HUDScene_Update();
}

void GMEntityManager::HUD_Update() {
    HeadHUDs::Update();
}

void GMEntityManager::HUDFloat_Update() {
    FloatingTexts::Update();
}

void GMEntityManager::HUDScene_Update() {
    SceneHUDs::Update();
}

void GMEntityManager::CreateNextAvatar() {
    EntityTable& queue = s_State->m_WaitCreateMap;
    if (queue.Count() == 0) return;
    // By id, since the listeners of the creation may change the queue.
    const int id = queue.GetKey(0);
    // A reference of its own, since a listener may delete the entity while its avatar is being
    // made.
    const Ref<GMEntity> entity = queue.Item(id);
    Guarded(nullptr, "GMEntity.WaitCreate", [&] { entity->WaitCreate(); });
    // Removed after a failure too, so that one bad entity does not block the head of the queue. If
    // it is still shown without an avatar, its next update queues it again.
    queue.Remove(id);
}

void GMEntityManager::OnDestroy() {
    set_localEntity(nullptr);
    // Runs over a copy of the ids and looks each one up again, because disposing of one entity may
    // end others and change the map.
    for (const int id : entityMap()->mList()->ToArray()) {
        if (const Ref<GMEntity> entity = GetEntity(id)) Guarded(this, "Dispose", [&] { entity->Dispose(); });
    }
    entityMap()->Clear();

    onUpdateEvent.Clear();
    // The static events are cleared after the entities are disposed of, so their listeners can
    // still hear of these last releases.
    GMEntity::onVisibleEvent.Clear();
    EntityMover::ClearEvents();
    EntitySkin::onCreateEvent.Clear();
    EntitySkin::onPartChangeEvent.Clear();
    EntityZones::onZoneAreaEvent.Clear();
    HUDRegistry::onHUDCompleteEvent.Clear();
    HUDRegistry::onSceneHUDCompleteEvent.Clear();
    // Only this handler is removed, not the whole event, which belongs to QualityManager.
    QualityManager::onChange.Remove(&GlobalQualityOnChange);
}

void GMEntityManager::GlobalQualityOnChange(QualityManager::QualityLevel, QualityManager::QualityLevel) {
    for (const int id : entityMap()->mList()->ToArray()) {
        const Ref<GMEntity> entity = GetEntity(id);
        // An entity without an avatar has nothing to adjust yet and is passed over.
        if (entity && entity->skin().skinInitialized()) entity->skinQuality().Skin_UpdateAvatarQuality();
    }
}

void GMEntityManager::OnCullingGroupVisibleChange(const Ref<XCullingGroup::ICulling>& object, bool visible) {
    // The group reports any ICulling; objects that are not entities give none here and are
    // ignored.
    const Ref<GMEntity> entity = object.As<GMEntity>();
    if (!entity) return;
    // An entity joins its type's count when it comes into view and leaves it on going out, so
    // those out of view do not use up the budget.
    if (visible)
        s_State->budget->AddMaxCountEntity(*entity);
    else
        s_State->budget->RemoveMaxCountEntity(*entity);
}

} // namespace BigWorld
