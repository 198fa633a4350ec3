/*
 * Binds one entity to the zone tracking by passing its id on to GMEntityZoneComponet. Control also
 * comes back: ZoneTracker calls Zone_OnZoneArea when the entity crosses a border, and that raises
 * one static event shared by the entities, so listeners tell them apart by the id.
 */
#include "world/zones/EntityZones.h"

#include "engine/scene/Frame.h"
#include "world/GMEntity.h"
#include "world/GuardedCall.h"
#include "world/zones/GMEntityZoneComponet.h"

namespace BigWorld {

namespace {

// The event is static, so without this its listeners would stay subscribed after the game has shut
// down.
const Engine::ShutdownTask s_Reset(Engine::ShutdownStage::Game, [] { EntityZones::onZoneAreaEvent.Clear(); });

} // namespace

Engine::Event<void(int, bool, std::string, int)> EntityZones::onZoneAreaEvent;

void EntityZones::Zone_SetAreaActived(bool active) {
    if (active)
        GMEntityZoneComponet::AddEntity(m_Entity.entityId());
    else
        GMEntityZoneComponet::RemoveEntity(m_Entity.entityId());
}

void EntityZones::Zone_SetAreaActived2(bool active) {
    if (active)
        GMEntityZoneComponet::AddArenaEntity(m_Entity.entityId());
    else
        GMEntityZoneComponet::RemoveArenaEntity(m_Entity.entityId());
}

bool EntityZones::Zone_IsContainsType(int type) const {
    return GMEntityZoneComponet::IsTypeContains(m_Entity.entityId(), type);
}

bool EntityZones::Zone_IsContainsName(const std::string& name) const {
    return GMEntityZoneComponet::IsNameContains(m_Entity.entityId(), name);
}

void EntityZones::Zone_OnZoneArea(bool enter, const std::string& name, int type) const {
    RaiseGuarded(onZoneAreaEvent, m_Entity.entityId(), enter, name, type);
}

} // namespace BigWorld
