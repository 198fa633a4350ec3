#pragma once

#include "engine/base/Event.h"

namespace BigWorld {

class GMEntity;

/// An entity's side of GMEntityZoneComponet.
class EntityZones {
public:
    /// A change of navigation area comes with the name "none" and the area's index as its type.
    static Engine::Event<void(int entityId, bool enter, std::string name, int type)> onZoneAreaEvent;

    HOST_ONLY explicit EntityZones(GMEntity& entity) : m_Entity(entity) {}
    EntityZones(const EntityZones&) = delete;

    /// Starts or ends ordinary tracking, and arena tracking.
    void Zone_SetAreaActived(bool active);
    void Zone_SetAreaActived2(bool active);
    /// By ordinary tracking, as of its last step.
    bool Zone_IsContainsType(int type) const;
    bool Zone_IsContainsName(const std::string& name) const;
    /// Raises `onZoneAreaEvent` and logs its failure.
    void Zone_OnZoneArea(bool enter, const std::string& name, int type = 0) const;
    /// Arena tracking goes on until a script ends it.
    void Zone_Release() { Zone_SetAreaActived(false); }

private:
    GMEntity& m_Entity;
};

} // namespace BigWorld
