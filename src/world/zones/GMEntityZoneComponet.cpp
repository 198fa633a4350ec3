/*
 * Registers zones and tracked entities for scripts and drives the tracking at a fixed frame
 * interval. Two ZoneTrackers do the work: the ordinary one gets every zone, the arena one only
 * boxes and circles of two types. Both hold the same ZoneArea objects, so what one does to a zone,
 * such as dropping its callback, holds for the other too. Queries read the ordinary tracker's
 * records and test no positions themselves.
 */
#include "world/zones/GMEntityZoneComponet.h"

#include "engine/base/Error.h"
#include "engine/lua/LuaValue.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "world/zones/ZoneTracker.h"

#include <cmath>

namespace BigWorld {

using namespace Engine;

namespace {

constexpr int kDefaultFramesPerStep = 5;

struct State {
    int lastId = 0;
    ZoneTracker ordinary{ZoneTracker::NavigationAreas::Reported};
    ZoneTracker arena{ZoneTracker::NavigationAreas::Ignored};
};

GameStatic<State> s_State;

constexpr int kFewestVertices = 3;

float Coordinate(const std::string& zone, const Any& value) {
    const std::optional<double> number = value.AsNumber();
    // Tested after narrowing to float, so a number such as 1e39, finite as a double, is refused as
    // well.
    if (!number || !std::isfinite(float(*number)))
        Fail("AddPolyArea(\"{0}\"): the vertex coordinate {1} is no finite number", zone, value.ToString());
    return float(*number);
}

std::vector<Vector2> ReadPolygon(const std::string& zone, int count, const Ref<LuaTable>& table) {
    if (count < kFewestVertices)
        Fail("AddPolyArea(\"{0}\"): a polygon needs at least {1} vertices, not {2}", zone, kFewestVertices, count);
    if (!table) Fail("AddPolyArea(\"{0}\"): the vertex table is missing", zone);
    // The first entry decides the layout for the whole table. A triangle needs six entries as {0,
    // 0, 4, 0, 4, 4} but three as {{0, 0}, {4, 0}, {4, 4}}. Entries beyond the needed number are
    // ignored.
    const bool isPoints = table->Get(1).As<LuaTable>() != nullptr;
    const int entries = isPoints ? count : 2 * count;
    if (table->Length() < entries)
        Fail("AddPolyArea(\"{0}\"): {1} vertices need {2} entries, and the table has {3}", zone, count, entries,
             table->Length());
    std::vector<Vector2> vertices;
    for (int i = 0; i < count; ++i) {
        if (!isPoints) {
            vertices.emplace_back(Coordinate(zone, table->Get(2 * i + 1)), Coordinate(zone, table->Get(2 * i + 2)));
            continue;
        }
        const Ref<LuaTable> point = table->Get(i + 1).As<LuaTable>();
        if (!point) Fail("AddPolyArea(\"{0}\"): vertex {1} is no {{x, z}} table", zone, i + 1);
        vertices.emplace_back(Coordinate(zone, point->Get(1)), Coordinate(zone, point->Get(2)));
    }
    return vertices;
}

// Scripts can change this public static, so the next game must start from the default again.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { GMEntityZoneComponet::tickFrameCount = kDefaultFramesPerStep; });

} // namespace

int GMEntityZoneComponet::tickFrameCount = kDefaultFramesPerStep;

int GMEntityZoneComponet::AddArea(const std::string& name, int type, float px, float py, float pz, float sx, float sy,
                                  float sz, float angle, const Listener& onChange) {
    // Ids start at 1 and are not reused after a removal, since the counter only goes up within the
    // state's lifetime.
    const auto zone = New<ZoneArea>(++s_State->lastId, name, type, onChange);
    zone->Place({px, py, pz}, {sx, sy, sz}, angle);
    s_State->ordinary.AddZone(zone);
    if (zone->Is(ZoneAreaType::Area) || zone->Is(ZoneAreaType::CircleArea)) s_State->arena.AddZone(zone);
    return zone->guid;
}

int GMEntityZoneComponet::AddPolyArea(const std::string& name, int PolygonLength, const Ref<LuaTable>& tab,
                                      const Listener& onChange) {
    // Read before anything is registered: a faulty table throws here, uses up no id and leaves no
    // half-made zone behind.
    std::vector<Vector2> vertices = ReadPolygon(name, PolygonLength, tab);
    const auto zone = New<ZoneArea>(++s_State->lastId, name, int(ZoneAreaType::PolygonArea), onChange);
    zone->PlacePolygon(std::move(vertices));
    s_State->ordinary.AddZone(zone);
    return zone->guid;
}

void GMEntityZoneComponet::RemoveArea(int id, const std::string& name) {
    s_State->ordinary.RemoveZone(id, name);
    s_State->arena.RemoveZone(id, name);
}

void GMEntityZoneComponet::Clear() {
    // Both trackers must report their leaves before either removes its zones. RemoveZones drops
    // the callbacks of zones that the other tracker may share, and their listeners would then miss
    // the arena's leaves.
    s_State->ordinary.LeaveAll();
    s_State->arena.LeaveAll();
    s_State->ordinary.RemoveZones();
    s_State->arena.RemoveZones();
}

void GMEntityZoneComponet::AddEntity(int entityId) {
    s_State->ordinary.Track(entityId);
}

void GMEntityZoneComponet::RemoveEntity(int entityId) {
    s_State->ordinary.Untrack(entityId);
}

void GMEntityZoneComponet::AddArenaEntity(int entityId) {
    s_State->arena.Track(entityId);
}

void GMEntityZoneComponet::RemoveArenaEntity(int entityId) {
    s_State->arena.Untrack(entityId);
}

bool GMEntityZoneComponet::IsTypeContains(int entityId, int type) {
    // An untracked entity has an empty list, so the answer is false.
    return std::ranges::any_of(s_State->ordinary.ZonesOf(entityId),
                               [&](const Ref<ZoneArea>& zone) { return zone->areaType == type; });
}

bool GMEntityZoneComponet::IsNameContains(int entityId, const std::string& name) {
    return std::ranges::any_of(s_State->ordinary.ZonesOf(entityId),
                               [&](const Ref<ZoneArea>& zone) { return zone->areaName == name; });
}

void GMEntityZoneComponet::OnUpdate() {
    // Zero has to be tested first, as the remainder by zero is undefined. With 5, steps fall on
    // frames 5, 10, 15 and so on.
    if (tickFrameCount == 0 || Time::frameCount() % tickFrameCount != 0 || !s_State->ordinary.isTracking()) return;
    s_State->ordinary.Step();
    s_State->arena.Step();
}

} // namespace BigWorld
