#pragma once

#include "engine/base/Vector3.h"

#include "world/zones/GMEntityZoneComponet.h"
#include <vector>

namespace BigWorld {

/// One zone of GMEntityZoneComponet: its identity and its shape.
class HOST_ONLY ZoneArea : public Engine::Counted {
public:
    ZoneArea(int id, std::string name, int type, GMEntityZoneComponet::Listener listener)
        : guid(id), areaName(std::move(name)), areaType(type), onChange(std::move(listener)) {}

    const int guid;
    const std::string areaName;
    const int areaType;
    GMEntityZoneComponet::Listener onChange;

    bool Is(GMEntityZoneComponet::ZoneAreaType type) const { return areaType == int(type); }
    void Place(Engine::Vector3 centre, Engine::Vector3 size, float angle);
    /// A polygon on the ground, at every height, by its vertices (x, z) in order round it.
    void PlacePolygon(std::vector<Engine::Vector2> vertices) { m_Polygon = std::move(vertices); }
    /// A box includes its faces; a circle excludes its rim; a polygon includes its edges and vertices.
    bool Contains(Engine::Vector3 point) const;

private:
    bool IsInCircle(Engine::Vector2 point) const;
    bool IsInRect2(Engine::Vector2 point) const;
    bool IsInPolygon(Engine::Vector2 point) const;

    Engine::Vector2 m_Centre;
    /// Clockwise from above.
    std::array<Engine::Vector2, 4> m_Corners;
    float miny = 0;
    float maxy = 0;
    std::vector<Engine::Vector2> m_Polygon;
};

} // namespace BigWorld
