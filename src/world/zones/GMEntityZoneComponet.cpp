#include "world/zones/GMEntityZoneComponet.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "world/zones/ZoneTracker.h"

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

const ShutdownTask s_Reset(ShutdownStage::Game, [] { GMEntityZoneComponet::tickFrameCount = kDefaultFramesPerStep; });

} // namespace

int GMEntityZoneComponet::tickFrameCount = kDefaultFramesPerStep;

int GMEntityZoneComponet::AddArea(const std::string& name, int type, float px, float py, float pz, float sx, float sy,
                                  float sz, float angle, const Listener& onChange) {
    const auto zone = New<ZoneArea>(++s_State->lastId, name, type, onChange);
    zone->Place({px, py, pz}, {sx, sy, sz}, angle);
    s_State->ordinary.AddZone(zone);
    if (zone->Is(ZoneAreaType::Area) || zone->Is(ZoneAreaType::CircleArea)) s_State->arena.AddZone(zone);
    return zone->guid;
}

int GMEntityZoneComponet::AddPolyArea(const std::string& name, int, const Ref<LuaTable>&, const Listener& onChange) {
    const auto zone = New<ZoneArea>(++s_State->lastId, name, int(ZoneAreaType::PolygonArea), onChange);
    s_State->ordinary.AddZone(zone);
    return zone->guid;
}

void GMEntityZoneComponet::RemoveArea(int id, const std::string& name) {
    s_State->ordinary.RemoveZone(id, name);
    s_State->arena.RemoveZone(id, name);
}

void GMEntityZoneComponet::Clear() {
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
    return std::ranges::any_of(s_State->ordinary.ZonesOf(entityId),
                               [&](const Ref<ZoneArea>& zone) { return zone->areaType == type; });
}

bool GMEntityZoneComponet::IsNameContains(int entityId, const std::string& name) {
    return std::ranges::any_of(s_State->ordinary.ZonesOf(entityId),
                               [&](const Ref<ZoneArea>& zone) { return zone->areaName == name; });
}

void GMEntityZoneComponet::OnUpdate() {
    if (tickFrameCount == 0 || Time::frameCount() % tickFrameCount != 0 || !s_State->ordinary.isTracking()) return;
    s_State->ordinary.Step();
    s_State->arena.Step();
}

} // namespace BigWorld
