#pragma once

#include "world/movement/MoverPart.h"

namespace BigWorld {

/// Tells the scripts whether the local player or an auto-task robot walks, swims, dives or flies, from its height
/// over the ground and the water.
class EntityEnvironment : public MoverPart {
public:
    using MoverPart::MoverPart;

    /// A change between swimming and diving within 0.3 s of the last report is not reported.
    static Engine::Event<void(int entityId, int state, int lastState)> onEnvStateChangeEvent;
    /// A flier has come as low as it may: once per approach, or in every frame while the player pushes down.
    static Engine::Event<void(int entityId, bool descending)> onMinFlyHeightEvent;
    /// A swimmer has come over a sea floor, or has left it.
    static Engine::Event<void(int entityId, bool canDive)> onCanDivingEvent;
    /// The heights over water and over ground from which an entity flies, and the (negative) one at which it dives.
    static float upWaterDis, upFloorDis, downWaterDis;

    /// Whether the state is checked each frame, and whether it may be one of water or of air.
    bool isCheck3D = false;
    bool isCheckWater = false;
    bool isCheckFly = false;
    GMEntity::StateType curEnvstate = GMEntity::StateType::NORMAL;
    GMEntity::StateType lastEnvstate = GMEntity::StateType::NIL;
    /// Asks a flier to land once it is low enough.
    bool flyGoDown = false;
    /// For the scripts' own use.
    bool isMinFlyHeight = false;

    /// Does nothing unless a scene is ready and the entity stands, is steered or walks a path.
    void Check3DEnvState();
    void State_OnChange(int state, int lastState);
    /// Announces the present state again.
    void UpdateStateType() { State_OnChange(int(curEnvstate), int(lastEnvstate)); }
    void Estate_Release();

    HOST_ONLY void State_Init();
    HOST_ONLY void State_Update(float deltaTime);
    /// From free steering: whether the flier is being kept from going lower.
    HOST_ONLY void NoteMinFlyHeight(bool reached);

private:
    bool CanClassify() const;
    void ClassifyOverWater(float height);
    void ClassifyOverLand(std::optional<float> height);
    bool WantsDown() const;
    void ReportDiving(bool hasSeaFloor);
    void ReportChange();

    bool m_IsMinFly = false;
    bool m_IsCanDiving = false;
    float m_SecondsSinceReport = 0;
};

} // namespace BigWorld
