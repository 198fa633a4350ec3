/*
 * Ranks the head HUDs and shows, for each entity type, as many as its budget allows. A reported
 * addition or removal starts a wait of `tickTime`, while a forced request with no wait running is
 * served at the next update. Either way the pass clears both triggers first.
 */
#include "world/hud/GMEntityVisibleHUDComponet.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "world/GMEntityDefine.h"
#include "world/GMEntityManager.h"
#include "world/hud/EntityHUDObject.h"
#include "world/hud/HUDRegistry.h"
#include "world/hud/HeadHUDs.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr int kExemptPriority = -1;

const ShutdownTask s_Reset(ShutdownStage::Game, [] { GMEntityVisibleHUDComponet::nextFrameForce = false; });

} // namespace

bool GMEntityVisibleHUDComponet::nextFrameForce = false;

void GMEntityVisibleHUDComponet::OnUpdate() {
    const double now = Time::preciseRealtime();
    // Later changes do not restart the wait: with a `tickTime` of 1, changes at 10.0 and 10.8
    // share the pass due at 11.0.
    if (HUDRegistry::TakeAddRemove() && !m_LastTime) m_LastTime = now;
    if (m_LastTime ? now - *m_LastTime < tickTime : !nextFrameForce) return;

    m_LastTime.reset();
    nextFrameForce = false;
    UpdateEntityHUDVisible();
}

void GMEntityVisibleHUDComponet::UpdateEntityHUDVisible() {
    HeadHUDs::SortByPriority();
    std::unordered_map<int, int> countByType;
    for (const Ref<EntityHUDObject>& hud : HeadHUDs::allHUDObject()->ToArray()) {
        const Ref<GMEntity> entity = GMEntityManager::GetEntity(hud->entityId);
        if (!entity) continue;
        const int budget = GMEntityDefine::GetEntityHUDTypeVisibleNum(entity->entityType());
        const bool isExempt = budget == GMEntityDefine::kNoBudget || entity->visibleHUDPriority == kExemptPriority;
        // Exempt HUDs skip the count and use up no budget. With a budget of 2, the counts 0 and 1
        // pass and 2 is culled.
        hud->SetCullingVisible(isExempt || countByType[entity->entityType()]++ < budget);
    }
}

} // namespace BigWorld
