/*
 * Keeps the values behind the settings that the world shares with its scripts. Layers, areas, grid
 * sizes and tags are plain statics, filled from names and constants at start-up and again in the
 * Game stage of shutdown; distance limits and budgets per type lie in a table. Writing the
 * distances also updates a running culling group, and a change of HUD budgets asks for a recount,
 * while the entity budgets are just stored for others to read.
 */
#include "world/GMEntityDefine.h"

#include "engine/navigation/NavigationAreas.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "world/GMEntityManager.h"
#include "world/hud/GMEntityVisibleHUDComponet.h"

using namespace Engine;

namespace BigWorld {
namespace {

using Budgets = DictionaryExt<int, int>;

struct Tables {
    std::vector<float> cullingDistances{10, 20, 30, 40, 70};
    Budgets m_EntityTypeVisibleNum;
    Budgets m_EntityHUDTypeVisibleNum;
};

GameStatic<Tables> s_Tables;

// Tests the pointer and not the number, so a stored budget of 0 comes back as 0, and a type
// without an entry gives -1.
int BudgetOf(const Budgets& budgets, int entityType) {
    const int* budget = budgets.Find(entityType);
    return budget ? *budget : GMEntityDefine::kNoBudget;
}

void SetDefaults() {
    GMEntityDefine::entityLayer = Layers::Find("GMEntityLayer");
    GMEntityDefine::floorLayer = Layers::Find("Floor");
    GMEntityDefine::wallLayer = Layers::Find("Wall");
    GMEntityDefine::waterSurface = Layers::Find("WaterSurface");
    GMEntityDefine::FightParticleLayer = Layers::Find("FightEffect");
    // This one stays an index, while the next goes through Bit to become a mask; the two cannot be
    // swapped in a query.
    GMEntityDefine::WalkableLowArea = NavigationAreas::Find("WalkableLow");
    GMEntityDefine::WalkableArea = NavigationAreas::Bit(NavigationAreas::Find("Walkable"));
    GMEntityDefine::ngridCellSize = 20;
    GMEntityDefine::ngridMaxSize = 2000;
    GMEntityDefine::wallJumpTag = "Untagged";
    GMEntityDefine::skipJumpTag = "SkipGate";
}

} // namespace

int GMEntityDefine::entityLayer, GMEntityDefine::floorLayer, GMEntityDefine::wallLayer, GMEntityDefine::waterSurface,
    GMEntityDefine::FightParticleLayer, GMEntityDefine::WalkableLowArea, GMEntityDefine::WalkableArea,
    GMEntityDefine::ngridCellSize, GMEntityDefine::ngridMaxSize;
std::string GMEntityDefine::wallJumpTag, GMEntityDefine::skipJumpTag;

// After the definitions above, whose constructors would otherwise empty the tags again.
[[maybe_unused]] static const bool s_HasDefaults = (SetDefaults(), true);
static const ShutdownTask s_RestoreDefaults(ShutdownStage::Game, &SetDefaults);

std::vector<float> GMEntityDefine::entityCullingDistances() {
    return s_Tables->cullingDistances;
}

void GMEntityDefine::set_entityCullingDistances(const std::vector<float>& limits) {
    s_Tables->cullingDistances = limits;
    // There is no group before GMEntityManager::Initialize, which then reads the stored limits
    // itself.
    if (const Ref<XCullingGroup> group = GMEntityManager::entityCullingGroup()) group->set_distances(limits);
}

int GMEntityDefine::GetEntityTypeVisibleNum(int entityType) {
    return BudgetOf(s_Tables->m_EntityTypeVisibleNum, entityType);
}

void GMEntityDefine::SetEntityTypeVisibleNum(int entityType, int count) {
    s_Tables->m_EntityTypeVisibleNum.Set(entityType, count);
}

void GMEntityDefine::ResetEntityTypeVisible() {
    // Every type then reads as kNoBudget, not as a budget of 0.
    s_Tables->m_EntityTypeVisibleNum.Clear();
}

int GMEntityDefine::GetEntityHUDTypeVisibleNum(int entityType) {
    return BudgetOf(s_Tables->m_EntityHUDTypeVisibleNum, entityType);
}

void GMEntityDefine::SetEntityHUDTypeVisibleNum(int entityType, int count) {
    s_Tables->m_EntityHUDTypeVisibleNum.Set(entityType, count);
    GMEntityVisibleHUDComponet::nextFrameForce = true;
}

void GMEntityDefine::ResetEntityHUDTypeVisible() {
    s_Tables->m_EntityHUDTypeVisibleNum.Clear();
    GMEntityVisibleHUDComponet::nextFrameForce = true;
}

} // namespace BigWorld
