#pragma once

#include "core/DictionaryExt.h"
#include "engine/scene/Behaviour.h"

namespace BigWorld {

class GMEntity;

/// Keeps, for each index of the entities' hot radii, whose radius holds the local player. The entities test themselves
/// every frame; changes are reported on every fifth.
class GMEntityHotRadiusComponet : public Engine::Behaviour {
public:
    class HotRadiusGroup : public Engine::Counted {
    public:
        /// Since the last report.
        bool isChange = false;
        /// The entities that the player is near, in the order they came. All values are true.
        const Ref<DictionaryExt<int, bool>> enterIds = New<DictionaryExt<int, bool>>();
        /// Those that have dropped out since the last report.
        const Ref<DictionaryExt<int, bool>> leaveIds = New<DictionaryExt<int, bool>>();
    };
    using GroupTable = DictionaryExt<int, Ref<HotRadiusGroup>>;

    /// While set, changes pile up unreported.
    bool pauseLock = false;
    /// The time to read `groupMap`.
    Engine::Event<void()> onHotChange;

    /// By radius index. A group appears when a radius of its index is first tested.
    const Ref<GroupTable>& groupMap() const { return m_GroupMap; }
    /// Tests each of the entity's positive radii, or one. Nothing without a local player.
    void UpdateEntity(GMEntity& entity);
    void CheckEntity(GMEntity& entity, int group, float radius);
    /// Drops the id out of every group that has it.
    HOST_ONLY void LeaveAll(int entityId);

private:
    void OnUpdate() override;
    void Report();
    void Enter(HotRadiusGroup& group, int entityId);
    void Leave(HotRadiusGroup& group, int entityId);

    const Ref<GroupTable> m_GroupMap = New<GroupTable>();
    bool isGroupChange = false;
    bool m_IsReporting = false;
    /// Entities that a listener has released. They leave after the report, whose end would wipe out the news.
    std::vector<int> m_ReleasedInReport;
};

} // namespace BigWorld
