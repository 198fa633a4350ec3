#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class LuaTable;
}

namespace BigWorld {

/// Named zones on the ground, and the entities that are tracked through them. Entering and leaving is reported to the
/// zone's callback and then to the entities' `onZoneAreaEvent`. The registry's one instance runs the steps.
///
/// Ordinary tracking covers all zones and the navigation area underfoot. Arena tracking, independent of it, covers the
/// types Area and CircleArea, and rests while no entity is tracked in the ordinary way.
class GMEntityZoneComponet : public Engine::Behaviour {
public:
    /// Any number is a valid type. Only Area, CircleArea and PolygonArea mean something to the client.
    enum class ZoneAreaType {
        Area = 1,
        SceneArea = 2,
        FogArea = 3,
        AngleChangeArea = 4,
        AngleChangeAreaNow = 5,
        TailFollowArea = 6,
        SysnLineArea = 7,
        CircleArea = 10,
        PolygonArea = 12,
        TakePhotoArea = 13,
        CaiWaterArea = 14,
        ChuanGongArea = 15,
    };
    using Listener = Engine::Callback<void(bool enter, int entityId, std::string name)>;

    /// The frames from one step to the next; 0 stops the steps.
    static int tickFrameCount;

    /// A box of size `s` around `p`, turned anticlockwise from above by `angle` degrees, which is against the entities'
    /// yaw. A CircleArea has the diameter `sy` and no height limits. Gives the zone's id.
    static int AddArea(const std::string& name, int type, float px, float py, float pz, float sx, float sy, float sz,
                       float angle, const Listener& onChange = nullptr);
    /// A polygon on the ground of `PolygonLength` vertices, at every height, that holds its edges and vertices; a point
    /// inside it by the even-odd rule is inside the zone. `tab` gives the vertices in order round the polygon, either
    /// flat as {x1, z1, x2, z2, ...} or as points {{x1, z1}, {x2, z2}, ...}. Fewer than 3 vertices, a table that holds
    /// fewer than the count, or a coordinate that is no finite number, is an error that names the zone.
    static int AddPolyArea(const std::string& name, int PolygonLength, const Ref<Engine::LuaTable>& tab,
                           const Listener& onChange = nullptr);
    /// The first zone of that name or, without a name, the one with that id. Nobody is told of leaving it.
    static void RemoveArea(int id, const std::string& name = "");
    /// Reports every entered zone as left, then removes all zones. The entities stay tracked.
    static void Clear();

    /// Ending the tracking reports nothing.
    static void AddEntity(int entityId);
    static void RemoveEntity(int entityId);
    static void AddArenaEntity(int entityId);
    static void RemoveArenaEntity(int entityId);
    /// By ordinary tracking, as of its last step.
    static bool IsTypeContains(int entityId, int type);
    static bool IsNameContains(int entityId, const std::string& name);

private:
    void OnUpdate() override;
    void OnDestroy() override { Clear(); }
};

} // namespace BigWorld
