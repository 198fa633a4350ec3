#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"
#include "engine/base/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

/// The walkable surface of a scene as convex polygons: what baking gives and what a packed navigation mesh holds.
struct HOST_ONLY BakedPolygons {
    static constexpr int kMostCorners = 6;
    static constexpr int kMostPolygons = 0x7ffe;
    /// Marks an unused corner, and an edge without a neighbour.
    static constexpr uint16_t kNone = 0xffff;

    struct Polygon {
        std::array<uint16_t, kMostCorners> corners;
        /// The polygon beyond the edge that starts at each corner.
        std::array<uint16_t, kMostCorners> neighbours;
    };
    /// The triangles that give one polygon its true heights. Its first vertices repeat the polygon's corners.
    struct Relief {
        uint32_t firstVertex, vertexCount, firstTriangle, triangleCount;
    };

    Vector3 min, max;
    float cellSize = 0, cellHeight = 0;
    float agentHeight = 0, agentRadius = 0, agentClimb = 0;

    /// In cells from `min`.
    std::vector<std::array<uint16_t, 3>> vertices;
    std::vector<Polygon> polygons;
    /// One for each polygon.
    std::vector<uint8_t> areas;
    std::vector<Relief> reliefs;
    std::vector<Vector3> reliefVertices;
    /// Three vertices of the relief, then flags for the edges that lie on the polygon's outline.
    std::vector<std::array<uint8_t, 4>> reliefTriangles;

    Bytes Encode() const;
    /// Throws unless the bytes hold polygons that are safe to search.
    static BakedPolygons Decode(ByteView bytes);
};

} // namespace Engine
