/*
 * Compares tracked entities' positions with the zones and reports the differences from the last
 * step. Step takes the entities one by one: navigation area first if wanted, then zones left, then
 * zones entered. Each record's list of entered zones is the memory between steps, and it is
 * changed before the matching report goes out. Listeners may untrack entities or remove zones at
 * any point, so the code works on copies and checks again before each report.
 */
#include "world/zones/ZoneTracker.h"

#include "engine/scene/Transform.h"
#include "world/GMEntityManager.h"
#include "world/GuardedCall.h"
#include "world/movement/BigWorldUtility.h"
#include "world/zones/EntityZones.h"

#include <bit>

namespace BigWorld {

using namespace Engine;

namespace {

constexpr int kNoMesh = -1;
constexpr const char* kNavigationAreaName = "none";

/// -1 unless exactly one bit is set.
int MaskToIndex(int mask) {
    // Mask 8 gives 3, while 0 and 6 give -1. The bit functions accept unsigned types only.
    return std::has_single_bit(uint32_t(mask)) ? std::countr_zero(uint32_t(mask)) : -1;
}

bool Has(const std::vector<Ref<ZoneArea>>& zones, const Ref<ZoneArea>& zone) {
    return std::ranges::find(zones, zone) != zones.end();
}

Ref<ZoneArea> TakeFirstMatch(std::vector<Ref<ZoneArea>>& zones, int id, const std::string& name) {
    const auto match = std::ranges::find_if(
        zones, [&](const Ref<ZoneArea>& zone) { return name.empty() ? zone->guid == id : zone->areaName == name; });
    if (match == zones.end()) return nullptr;
    // Holds its own reference, as erasing the entry would otherwise release the zone before it is
    // returned.
    const Ref<ZoneArea> zone = *match;
    zones.erase(match);
    return zone;
}

} // namespace

void ZoneTracker::RemoveZone(int id, const std::string& name) {
    const Ref<ZoneArea> zone = TakeFirstMatch(m_AllZone, id, name);
    if (!zone) return;
    // A running step or the other tracker may still hold the zone, so its callback is cut off
    // here. Erasing it from the records means that no leave follows.
    zone->onChange = nullptr;
    for (const auto& [entityId, record] : m_EntityMap) std::erase(record->enters, zone);
}

void ZoneTracker::RemoveZones() {
    // The entities' records are not touched, so LeaveAll has to come first if the zones are to be
    // reported as left.
    for (const Ref<ZoneArea>& zone : std::exchange(m_AllZone, {})) zone->onChange = nullptr;
}

void ZoneTracker::Track(int entityId) {
    if (!m_EntityMap.ContainsKey(entityId)) m_EntityMap.Add(entityId, New<EntityZone>(entityId));
}

std::span<const Ref<ZoneArea>> ZoneTracker::ZonesOf(int entityId) const {
    const Ref<EntityZone>* record = m_EntityMap.Find(entityId);
    if (!record) return {};
    return (*record)->enters;
}

void ZoneTracker::Step() {
    // A copy, because listeners may change the map during the loop. Entities they add wait for the
    // next step, and those they remove fail the lookup below.
    m_StepIds = m_EntityMap.mList()->items;
    for (const int entityId : m_StepIds) {
        Ref<EntityZone> record;
        if (!m_EntityMap.TryGetValue(entityId, record)) continue;
        if (!GMEntityManager::GetEntity(entityId)) {
            XLogger::WARNING_Format("GMEntityZoneComponet.Update id invalid {0}", entityId);
            continue;
        }
        if (m_NavigationAreas == NavigationAreas::Reported) UpdateNavMeshZone(*record);
        ReportLeaves(*record);
        ReportEnters(*record);
    }
    // Lets go of the last zones handled, which would otherwise keep a removed zone alive until the
    // next step.
    m_Crossed.clear();
}

void ZoneTracker::LeaveAll() {
    for (const int entityId : m_EntityMap.mList()->ToArray()) {
        Ref<EntityZone> record;
        if (!m_EntityMap.TryGetValue(entityId, record)) continue;
        // Each zone is out of the list before its report, or a listener that clears again would never return.
        for (const Ref<ZoneArea>& zone : Zones(record->enters))
            if (std::erase(record->enters, zone) > 0) CallEvent(*record, *zone, false);
    }
}

Ref<GMEntity> ZoneTracker::TrackedEntity(const EntityZone& record) const {
    const Ref<EntityZone>* current = m_EntityMap.Find(record.entityId);
    // An entity that was untracked and tracked again has a new record. Comparing addresses stops
    // work on the old one, even though the id matches.
    if (!current || current->get() != &record) return nullptr;
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(record.entityId);
    return entity && entity->transform() ? entity : nullptr;
}

void ZoneTracker::UpdateNavMeshZone(EntityZone& record) {
    const Ref<GMEntity> entity = TrackedEntity(record);
    if (!entity) return;
    const auto [x, y, z] = entity->transform()->position();
    const int mask = BigWorldUtility::GetNavMeshLayerMask(x, y, z);
    // Off the mesh the last area stays in force, so crossing a gap and returning to the same area
    // reports nothing.
    if (mask == kNoMesh || mask == record.navmeshMask) return;

    // Going from mask 8 to 16 reports area 3 as left, then area 4 as entered. The record must
    // still hold the old index here.
    entity->zones().Zone_OnZoneArea(false, kNavigationAreaName, record.navmeshIndex);
    record.navmeshMask = mask;
    record.navmeshIndex = MaskToIndex(mask);
    if (TrackedEntity(record)) entity->zones().Zone_OnZoneArea(true, kNavigationAreaName, record.navmeshIndex);
}

void ZoneTracker::ReportLeaves(EntityZone& record) {
    const Ref<GMEntity> entity = TrackedEntity(record);
    if (!entity) return;
    const Vector3 position = entity->transform()->position();
    // Collected first and reported afterwards, since a listener may change the list of entered
    // zones, which would break a loop over it.
    m_Crossed.clear();
    for (const Ref<ZoneArea>& zone : record.enters)
        if (!zone->Contains(position)) m_Crossed.push_back(zone);

    for (const Ref<ZoneArea>& zone : m_Crossed)
        if (TrackedEntity(record) && std::erase(record.enters, zone) > 0) CallEvent(record, *zone, false);
}

void ZoneTracker::ReportEnters(EntityZone& record) {
    const Ref<GMEntity> entity = TrackedEntity(record);
    if (!entity) return;
    const Vector3 position = entity->transform()->position();
    m_Crossed.clear();
    for (const Ref<ZoneArea>& zone : m_AllZone)
        if (zone->Contains(position) && !Has(record.enters, zone)) m_Crossed.push_back(zone);

    for (const Ref<ZoneArea>& zone : m_Crossed) {
        // An earlier listener in this loop may have ended the tracking or removed the zone;
        // entering it now would leave a dead zone in the record.
        if (!TrackedEntity(record) || !Has(m_AllZone, zone)) continue;
        // Listed before the report, so a listener that asks whether the entity is in this zone
        // already gets the new answer.
        record.enters.push_back(zone);
        CallEvent(record, *zone, true);
    }
}

void ZoneTracker::CallEvent(const EntityZone& record, const ZoneArea& zone, bool enter) {
    RaiseGuarded(zone.onChange, enter, record.entityId, zone.areaName);
    // Looked up only after the zone's callback, which may have removed the entity. The callback is
    // told even if the entity no longer exists.
    if (const Ref<GMEntity> entity = GMEntityManager::GetEntity(record.entityId))
        entity->zones().Zone_OnZoneArea(enter, zone.areaName, zone.areaType);
}

} // namespace BigWorld
