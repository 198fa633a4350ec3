/*
 * Keeps an entity's list of radii and passes the entity on to the shared groups. The list is
 * created by the first radius set and sized from hotRadiusMaxCount at that moment. Updates go to
 * the groups only while some radius is above 0 and the entity is not the local player. Release
 * takes the entity out of the groups and zeroes the radii, but keeps the list.
 */
#include "world/zones/EntityHotRadii.h"

#include "core/XLogger.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"
#include "world/GMEntityManager.h"
#include "world/skin/EntityParts.h"
#include "world/skin/EntitySkin.h"
#include "world/zones/GMEntityHotRadiusComponet.h"

namespace BigWorld {

using namespace Engine;

namespace {

constexpr int kDefaultCount = 3;
constexpr int kLargestCount = 1024;
constexpr int kBodyPart = 0;
constexpr int kBodyRadius = 0;

const ShutdownTask s_Reset(ShutdownStage::Game, [] { EntityHotRadii::hotRadiusMaxCount = kDefaultCount; });

} // namespace

int EntityHotRadii::hotRadiusMaxCount = kDefaultCount;

void EntityHotRadii::HotRadius_SetRadius(int idx, float radius) {
    // Both limits matter because the maximum may change later: a list made with 3 radii refuses
    // index 4 even after the maximum rises to 5.
    if (idx < 0 || idx >= hotRadiusMaxCount || (m_Radii && idx >= m_Radii->Count())) {
        XLogger::ERROR_Format("GMEntity_HotRadius.HotRadius_SetRadius idx: {0}  hotRadiusMaxCount: {1} ", idx,
                              hotRadiusMaxCount);
        return;
    }
    if (!m_Radii) {
        if (hotRadiusMaxCount > kLargestCount)
            Fail("hotRadiusMaxCount is {}, but at most {} radii are possible", hotRadiusMaxCount, kLargestCount);
        m_Radii = New<List<float>>();
        m_Radii->items.resize(hotRadiusMaxCount);
    }
    m_Radii->items.at(idx) = radius;
}

void EntityHotRadii::Utility_SyncHotRadiusByPart(int partType, int hotIdx, bool isMainAvatar) {
    const Ref<Transform> model = m_Entity.parts().Model(partType, isMainAvatar);
    if (!model) return;
    Ref<CapsuleCollider> capsule = model->GetComponent<CapsuleCollider>();
    if (!capsule) capsule = m_Entity.skin().skinCapsuleCollider();
    // A capsule of radius 0.5 on a part scaled by 1.2 gives 1.2.
    if (capsule) HotRadius_SetRadius(hotIdx, model->localScale().y * 2 * capsule->radius());
}

void EntityHotRadii::HotRadius_InitBodyRadius() {
    if (autoSyncBodyHotRadius) Utility_SyncHotRadiusByPart(kBodyPart, kBodyRadius);
}

void EntityHotRadii::HotRadius_Update() {
    if (!m_Radii || std::ranges::none_of(m_Radii->items, [](float radius) { return radius > 0; })) return;
    if (m_Entity.IsLocalPlayer()) return;
    if (const auto groups = GMEntityManager::entityHotRadiusComponet()) groups->UpdateEntity(m_Entity);
}

void EntityHotRadii::HotRadius_Release() {
    autoSyncBodyHotRadius = false;
    if (!m_Radii) return;
    // Must happen here: once the radii are 0, HotRadius_Update returns before it reaches the
    // groups.
    if (const auto groups = GMEntityManager::entityHotRadiusComponet()) groups->LeaveAll(m_Entity.entityId());
    std::ranges::fill(m_Radii->items, 0.0f);
}

} // namespace BigWorld
