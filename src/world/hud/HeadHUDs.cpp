/*
 * Keeps the head HUDs by type and entity in a HUDTable and orders how they are drawn by moving
 * them among their siblings. Creation looks among the HUDs in use, then in the cache, and only
 * then makes a new one. A reused HUD or a loaded template marks the order as out of date; Update
 * mends that when enough time has passed, then updates the HUDs and lets them load.
 */
#include "world/hud/HeadHUDs.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "render/XCamera.h"
#include "world/hud/EntityHUDObject.h"
#include "world/hud/HUDTable.h"

namespace BigWorld {

using namespace Engine;

namespace {

constexpr int kBubbleType = 1;
constexpr float kSecondsBetweenSorts = 0.5f;

struct State {
    HUDTable<EntityHUDObject> huds;
    bool sortDir = false;
    bool sortAll = false;
    float sortLastTime = 0;
};

GameStatic<State> s_State;

// The bubble type matters only in 2D: a 3D HUD of type 1 goes to the common container.
Ref<Transform> ContainerFor(int type, bool is2DHUD) {
    if (!is2DHUD) return HUDRegistry::headHudContainer.Lock();
    return (type == kBubbleType ? HUDRegistry::headBubbleHudContainer_2D : HUDRegistry::headHudContainer_2D).Lock();
}

Ref<EntityHUDObject> Reuse(int cacheId) {
    const Ref<EntityHUDObject> hud = s_State->huds.TakeCached(cacheId);
    if (!hud) return nullptr;
    hud->cacheTime = -1;
    // A reused HUD may already have its template, and would then not report a load that marks the
    // order as out of date.
    s_State->sortDir = true;
    return hud;
}

/// Stable, highest key first.
template <class KeyOf> void SortList(KeyOf keyOf) {
    using Entry = std::pair<double, Ref<EntityHUDObject>>;
    std::vector<Ref<EntityHUDObject>>& huds = s_State->huds.all->items;
    std::vector<Entry> entries;
    entries.reserve(huds.size());
    // Keys are worked out once, before sorting, so the comparisons stay consistent. keyOf must not
    // add or remove HUDs, because this loop walks the live list.
    for (const Ref<EntityHUDObject>& hud : huds) {
        const double key = keyOf(*hud);
        // A NaN would break the strict ordering that the sort requires, so it counts as 0.
        entries.emplace_back(std::isnan(key) ? 0 : key, hud);
    }
    // Compares keys alone, so equal ones keep the order they had.
    std::ranges::stable_sort(entries, std::greater(), &Entry::first);
    std::ranges::transform(entries, huds.begin(), &Entry::second);
}

} // namespace

Ref<EntityHUDObject> HeadHUDs::HUD_CreateHeadHUDObject(int type, int eid, const std::string& assetName, int cacheId,
                                                       int cameraIdx, bool is2DHUD) {
    // Comes before the lookup, so a HUD that outlives its entity is not returned here either.
    if (!GMEntityManager::GetEntity(eid)) return nullptr;
    const Ref<Transform> container = ContainerFor(type, is2DHUD);
    Ref<EntityHUDObject> hud = s_State->huds.Find(type, eid);
    if (!hud) {
        hud = Reuse(cacheId);
        if (!hud) hud = New<EntityHUDObject>(assetName, type, cameraIdx);
        hud->container = container;
        hud->entityId = eid;
        hud->SetTargetBoneName(HUDRegistry::defaultHUDBoneName);
        // Add moves and activates the HUD, so its container, entity and bone are set first.
        s_State->huds.Add(type, eid, hud, container);
    }
    // Reached by found, reused and new HUDs alike. A HUD already in the right mode is not moved.
    if (hud->is2DHUD != is2DHUD) {
        hud->is2DHUD = is2DHUD;
        hud->container = container;
        hud->MoveUnder(container);
    }
    return hud;
}

Ref<EntityHUDObject> HeadHUDs::HUD_GetHeadHUDObject(int type, int eid) {
    return s_State->huds.Find(type, eid);
}

void HeadHUDs::HUD_RemoveHeadHUDObject(int type, int eid) {
    s_State->huds.Remove(type, eid);
}

bool HeadHUDs::HUD_CacheHeadHUDObject(int type, int eid) {
    const Ref<EntityHUDObject> hud = s_State->huds.Cache(type, eid);
    if (hud) hud->cacheTime = Math::ToInt(Time::time());
    return bool(hud);
}

void HeadHUDs::HUD_RemoveCacheHeadHUDObject(int hudId) {
    // Looks only in the cache, so a HUD in use is left alone. An entry whose holder is gone is
    // dropped with nothing to dispose of.
    if (const Ref<EntityHUDObject> hud = s_State->huds.TakeCached(hudId)) hud->Dispose();
}

Ref<List<Ref<EntityHUDObject>>> HeadHUDs::allHUDObject() {
    return s_State->huds.all;
}

bool HeadHUDs::sortDir() {
    return s_State->sortDir;
}

void HeadHUDs::set_sortDir(bool outOfDate) {
    s_State->sortDir = outOfDate;
}

bool HeadHUDs::sortAll() {
    return s_State->sortAll;
}

void HeadHUDs::set_sortAll(bool all) {
    s_State->sortAll = all;
}

void HeadHUDs::HUD_SortHeadAllEntity() {
    if (const Ref<Transform> camera = XCamera::mainCameraTransform())
        SortList([eye = camera->position()](const EntityHUDObject& hud) {
            // Highest key first puts the farthest HUD at the front of the list. One without a
            // holder counts as distance 0 and goes to the end.
            return hud.transform() ? Vector3::Distance(hud.transform()->position(), eye) : 0;
        });
    // The list spans several containers, so a place in it is no sibling index. Filling from the back suits them all.
    const std::vector<Ref<EntityHUDObject>> huds = s_State->huds.all->ToArray();
    // For a list A, B, C under one parent the calls go C, B, A and leave A, B, C, with the nearest
    // last and so on top.
    for (auto hud = huds.rbegin(); hud != huds.rend(); ++hud)
        if (const Ref<Transform> holder = (*hud)->transform()) holder->SetAsFirstSibling();
    // Has to follow the loop, which has just placed the player's HUDs by distance as well.
    HUD_SortTopLocalPlyer();
}

void HeadHUDs::HUD_SortTopLocalPlyer() {
    const Ref<GMEntity> player = GMEntityManager::localEntity();
    if (!player) return;
    // FindAll goes by ascending type, so among the player's HUDs under one parent the highest type
    // ends on top.
    for (const Ref<EntityHUDObject>& hud : s_State->huds.FindAll(player->entityId()))
        if (hud->transform()) hud->transform()->SetAsLastSibling();
}

// HUDTable::Update loads the first HUD that is ready, so this order decides who gets a template
// first. A HUD without a live entity counts as 0, and equal priorities keep their earlier order.
void HeadHUDs::SortByPriority() {
    SortList([](const EntityHUDObject& hud) {
        const Ref<GMEntity> entity = GMEntityManager::GetEntity(hud.entityId);
        return entity ? entity->visibleHUDPriority : 0;
    });
}

void HeadHUDs::Update() {
    State& state = *s_State;
    // A request that comes too early stays set: after a sort at 10.0 s, one made at 10.2 s is
    // served once 10.5 s has passed.
    if (state.sortDir && Time::time() - state.sortLastTime > kSecondsBetweenSorts) {
        // Cleared before the sort, so a request made meanwhile is kept for the next one.
        state.sortDir = false;
        state.sortLastTime = Time::time();
        state.sortAll ? HUD_SortHeadAllEntity() : HUD_SortTopLocalPlyer();
    }
    state.huds.Update([](EntityHUDObject& hud) { hud.LoadAsset(); });
}

} // namespace BigWorld
