#pragma once

#include "render/quality/ParticleLayers.h"

#include <string>
#include <vector>

namespace BigWorld {

/// The settings that the world and the scripts share. The registry reads the grid sizes and the entity layer once, when
/// it is initialised, and the world queries take their layers on first use.
class GMEntityDefine : public Engine::Counted {
public:
    /// The budget of a type that has none.
    HOST_ONLY static constexpr int kNoBudget = -1;

    /// Layer numbers.
    static int entityLayer, floorLayer, wallLayer, waterSurface, FightParticleLayer;
    /// The index of one navigation area, and the mask of another.
    static int WalkableLowArea, WalkableArea;
    /// The interest grid's cell and side, in world units.
    static int ngridCellSize, ngridMaxSize;
    /// The tags of walls and of jump gates.
    static std::string wallJumpTag, skipJumpTag;

    /// The layers by which effects mark their detail; the first three rise in this order.
    PROPERTY static int ParticleHighLayer() { return ParticleLayers::Get().high; }
    static void set_ParticleHighLayer(int layer) { ParticleLayers::Get().high = layer; }
    PROPERTY static int ParticleMidLayer() { return ParticleLayers::Get().mid; }
    static void set_ParticleMidLayer(int layer) { ParticleLayers::Get().mid = layer; }
    PROPERTY static int ParticleLowLayer() { return ParticleLayers::Get().low; }
    static void set_ParticleLowLayer(int layer) { ParticleLayers::Get().low = layer; }
    PROPERTY static int ParticleSHideLayer() { return ParticleLayers::Get().sHide; }
    static void set_ParticleSHideLayer(int layer) { ParticleLayers::Get().sHide = layer; }

    /// The limits of the entities' distance bands, rising.
    static std::vector<float> entityCullingDistances();
    static void set_entityCullingDistances(const std::vector<float>& limits);

    /// How many entities of a type may be shown at once. A change counts from the next report or recount on.
    static int GetEntityTypeVisibleNum(int entityType);
    static void SetEntityTypeVisibleNum(int entityType, int count);
    static void ResetEntityTypeVisible();

    /// The same for their head HUDs. A change is applied in the next frame.
    static int GetEntityHUDTypeVisibleNum(int entityType);
    static void SetEntityHUDTypeVisibleNum(int entityType, int count);
    static void ResetEntityHUDTypeVisible();
};

} // namespace BigWorld
