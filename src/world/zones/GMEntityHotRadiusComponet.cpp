/*
 * Tests entities against the local player by distance and collects who came near and who dropped
 * out, per radius index. UpdateEntity feeds CheckEntity, which passes the outcome to Enter or
 * Leave; these act only on a change and raise the flags that OnUpdate waits for. Report then lets
 * listeners read the groups before it wipes the news.
 */
#include "world/zones/GMEntityHotRadiusComponet.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "world/GMEntityManager.h"
#include "world/GuardedCall.h"
#include "world/zones/EntityHotRadii.h"

namespace BigWorld {

using namespace Engine;

namespace {

constexpr int kFramesPerReport = 5;

} // namespace

void GMEntityHotRadiusComponet::UpdateEntity(GMEntity& entity) {
    const Ref<List<float>>& radii = entity.hotRadii().hotRadius();
    if (!radii) return;
    for (int group = 0; group < radii->Count(); ++group)
        if (const float radius = radii->items[group]; radius > 0) CheckEntity(entity, group, radius);
}

void GMEntityHotRadiusComponet::CheckEntity(GMEntity& entity, int group, float radius) {
    const Ref<GMEntity>& player = GMEntityManager::localEntity();
    if (!player || !player->transform()) return;
    if (!m_GroupMap->ContainsKey(group)) m_GroupMap->Add(group, New<HotRadiusGroup>());

    HotRadiusGroup& members = *m_GroupMap->Item(group);
    // The limit is inclusive and the distance counts height: with radius 5, a distance of exactly
    // 5 is near.
    if (Vector3::Distance(entity.transform()->position(), player->transform()->position()) <= radius)
        Enter(members, entity.entityId());
    else
        Leave(members, entity.entityId());
}

void GMEntityHotRadiusComponet::LeaveAll(int entityId) {
    if (m_IsReporting) return m_ReleasedInReport.push_back(entityId);
    for (const auto& [index, group] : *m_GroupMap)
        if (group) Leave(*group, entityId);
}

void GMEntityHotRadiusComponet::Enter(HotRadiusGroup& group, int entityId) {
    if (group.enterIds->ContainsKey(entityId)) return;
    group.enterIds->Add(entityId, true);
    // An id is never in both tables, so one that drops out and returns between two reports is
    // listed as near only.
    group.leaveIds->Remove(entityId);
    isGroupChange = group.isChange = true;
}

void GMEntityHotRadiusComponet::Leave(HotRadiusGroup& group, int entityId) {
    if (!group.enterIds->Remove(entityId)) return;
    group.leaveIds->Set(entityId, true);
    isGroupChange = group.isChange = true;
}

void GMEntityHotRadiusComponet::OnUpdate() {
    // A change in frame 7 waits for frame 10. Under the lock the flag stays up, so the news goes
    // out after unlocking.
    if (!pauseLock && isGroupChange && Time::frameCount() % kFramesPerReport == 0) Report();
}

void GMEntityHotRadiusComponet::Report() {
    isGroupChange = false;
    m_IsReporting = true;
    RaiseGuarded(onHotChange);
    m_IsReporting = false;

    for (const auto& [index, group] : *m_GroupMap) {
        if (!group) continue;
        group->isChange = false;
        group->leaveIds->Clear();
    }
    // Reporting is over, so LeaveAll now acts at once, and these departures raise the flags for
    // the next report.
    for (const int entityId : std::exchange(m_ReleasedInReport, {})) LeaveAll(entityId);
}

} // namespace BigWorld
