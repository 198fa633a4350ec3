#pragma once

#include "core/DictionaryExt.h"
#include "world/zones/ZoneArea.h"

namespace BigWorld {

class GMEntity;

/// One kind of zone tracking: a list of zones, and which of them each tracked entity is in.
///
/// Listeners may change both. A zone or an entity that they remove gets no further report in the step under way.
class HOST_ONLY ZoneTracker {
public:
    enum class NavigationAreas { Reported, Ignored };

    explicit ZoneTracker(NavigationAreas navigationAreas) : m_NavigationAreas(navigationAreas) {}

    void AddZone(const Ref<ZoneArea>& zone) { m_AllZone.push_back(zone); }
    /// The first match by name, or by id for an empty name.
    void RemoveZone(int id, const std::string& name);
    void RemoveZones();

    void Track(int entityId);
    void Untrack(int entityId) { m_EntityMap.Remove(entityId); }
    bool isTracking() const { return m_EntityMap.Count() > 0; }
    /// In the order entered.
    std::span<const Ref<ZoneArea>> ZonesOf(int entityId) const;

    /// Reports what each entity has left, and then what it has entered.
    void Step();
    /// Reports every entered zone as left.
    void LeaveAll();

private:
    using Zones = std::vector<Ref<ZoneArea>>;

    struct EntityZone : Engine::Counted {
        explicit EntityZone(int id) : entityId(id) {}

        const int entityId;
        Zones enters;
        int navmeshMask = 1;
        int navmeshIndex = 0;
    };

    /// None once the entity has been deleted or this record dropped.
    Ref<GMEntity> TrackedEntity(const EntityZone& record) const;
    void UpdateNavMeshZone(EntityZone& record);
    void ReportLeaves(EntityZone& record);
    void ReportEnters(EntityZone& record);
    static void CallEvent(const EntityZone& record, const ZoneArea& zone, bool enter);

    const NavigationAreas m_NavigationAreas;
    Zones m_AllZone;
    DictionaryExt<int, Ref<EntityZone>> m_EntityMap;
    /// What a step walks over; kept between steps only for their memory.
    std::vector<int> m_StepIds;
    Zones m_Crossed;
};

} // namespace BigWorld
