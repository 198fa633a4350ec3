/*
 * Turns a baked navigation mesh into bytes and back, and refuses bytes that do not form a
 * consistent mesh. Transfer names the fields once, and Writer and Reader both go through it, so
 * the two directions keep the same order. Encode puts a format number in front. Decode compares
 * that number before it reads on, and then lets Check test the counts, ranges and indices that tie
 * the arrays together, so a mesh is returned only after all of them hold.
 */
#include "engine/navigation/BakedPolygons.h"

#include "engine/base/Error.h"
#include "engine/navigation/NavigationAreas.h"

#include <bit>
#include <cstring>

namespace Engine {
namespace {

static_assert(std::endian::native == std::endian::little, "the arrays are stored as they lie in memory");

// Decode accepts this number alone, so a change to the order in Transfer or to the layout of an
// element needs a new one.
constexpr uint32_t kFormat = 1;
constexpr float kFarthest = 1e6f;

/// The byte layout, for reading and writing alike.
template <class Baked, class Stream> void Transfer(Baked& baked, Stream& stream) {
    stream.Values(baked.min, baked.max, baked.cellSize, baked.cellHeight, baked.agentHeight, baked.agentRadius,
                  baked.agentClimb);
    stream.Array(baked.vertices);
    stream.Array(baked.polygons);
    stream.Array(baked.areas);
    stream.Array(baked.reliefs);
    stream.Array(baked.reliefVertices);
    stream.Array(baked.reliefTriangles);
}

void Require(bool holds, const char* what) {
    if (!holds) Fail("the navigation mesh is damaged ({})", what);
}

struct Writer {
    Bytes bytes;

    void Raw(const void* data, size_t size) {
        const auto* first = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    }
    void Values(const auto&... values) { (Raw(&values, sizeof values), ...); }
    // The count comes first as four bytes, then the items as they lie in memory: three areas take
    // 4 + 3 = 7 bytes. This works only for items that can be copied bytewise.
    template <class T> void Array(const std::vector<T>& items) {
        Values(uint32_t(items.size()));
        Raw(items.data(), items.size() * sizeof(T));
    }
};

struct Reader {
    ByteView rest;

    void Raw(void* data, size_t size) {
        Require(size <= rest.size(), "cut short");
        // An empty vector may give a null pointer, which memcpy must not get even for a size of 0.
        if (size > 0) std::memcpy(data, rest.data(), size);
        rest = rest.subspan(size);
    }
    void Values(auto&... values) { (Raw(&values, sizeof values), ...); }
    template <class T> void Array(std::vector<T>& items) {
        uint32_t count = 0;
        Values(count);
        // Dividing avoids the overflow that multiplying a huge count could cause, and the test
        // stops such a count before memory is reserved for it. With 40 bytes left and reliefs of
        // 16 bytes, at most 2 can follow.
        Require(count <= rest.size() / sizeof(T), "cut short");
        items.resize(count);
        Raw(items.data(), count * sizeof(T));
    }
};

// A NaN or infinite coordinate makes the comparison false, so it is refused as well.
bool IsNear(const Vector3& point) {
    return point.magnitude() < kFarthest;
}
bool IsMeasure(float value, float least) {
    return value >= least && value < kFarthest;
}

/// Gives the number of corners.
size_t CheckPolygon(const BakedPolygons& baked, const BakedPolygons::Polygon& polygon) {
    // The corners end at the first kNone, or at the end of the array when all are used: {4, 7, 9,
    // kNone, ...} gives 3.
    const size_t count = std::ranges::find(polygon.corners, BakedPolygons::kNone) - polygon.corners.begin();
    Require(count >= 3, "corners");
    for (size_t i = 0; i < count; ++i) {
        Require(polygon.corners[i] < baked.vertices.size(), "corners");
        const uint16_t neighbour = polygon.neighbours[i];
        Require(neighbour == BakedPolygons::kNone || neighbour < baked.polygons.size(), "neighbours");
    }
    return count;
}

void CheckRelief(const BakedPolygons& baked, const BakedPolygons::Relief& relief, size_t cornerCount) {
    // The relief repeats the polygon's corners, hence the lower limit. The upper one comes from
    // triangles that store vertex numbers in one byte. Widening to size_t keeps the sum from
    // wrapping at 32 bits.
    Require(relief.vertexCount >= cornerCount && relief.vertexCount <= UINT8_MAX &&
                size_t(relief.firstVertex) + relief.vertexCount <= baked.reliefVertices.size(),
            "relief vertices");
    Require(relief.triangleCount >= 1 && relief.triangleCount <= UINT8_MAX &&
                size_t(relief.firstTriangle) + relief.triangleCount <= baked.reliefTriangles.size(),
            "relief triangles");
    // Detour follows a null pointer when it looks for the nearest point of an outline that has no edge.
    constexpr uint8_t kOutlineFlags = 0b010101;
    bool hasOutline = false;
    for (const auto& triangle : std::span(baked.reliefTriangles).subspan(relief.firstTriangle, relief.triangleCount)) {
        // Vertex numbers count from the relief's own first vertex, so they are held against its
        // vertexCount and not the whole array.
        Require(std::max({triangle[0], triangle[1], triangle[2]}) < relief.vertexCount, "relief triangles");
        // Each edge has two bits, and the mask takes the lower bit of each pair. Flags of 0b000100
        // thus mark the second edge as outline.
        hasOutline |= (triangle[3] & kOutlineFlags) != 0;
    }
    Require(hasOutline, "relief outline");
}

void Check(const BakedPolygons& baked) {
    Require(IsNear(baked.min) && IsNear(baked.max) && std::ranges::all_of(baked.reliefVertices, IsNear), "positions");
    Require(IsMeasure(baked.cellSize, 0.001f) && IsMeasure(baked.cellHeight, 0.001f) &&
                IsMeasure(baked.agentHeight, 0) && IsMeasure(baked.agentRadius, 0) && IsMeasure(baked.agentClimb, 0),
            "measures");
    // These counts must hold before the loop, which uses one index for polygons, areas and
    // reliefs. Fewer vertices than kNone means that no real vertex has the number that marks an
    // unused corner.
    const size_t count = baked.polygons.size();
    Require(count >= 1 && count <= BakedPolygons::kMostPolygons && baked.vertices.size() < BakedPolygons::kNone &&
                baked.areas.size() == count && baked.reliefs.size() == count,
            "counts");
    for (size_t i = 0; i < count; ++i) {
        Require(NavigationAreas::IsArea(baked.areas[i]), "areas");
        CheckRelief(baked, baked.reliefs[i], CheckPolygon(baked, baked.polygons[i]));
    }
}

} // namespace

Bytes BakedPolygons::Encode() const {
    Writer writer;
    writer.Values(kFormat);
    Transfer(*this, writer);
    // A member of a local is not moved on return by itself, so without std::move the bytes would
    // be copied.
    return std::move(writer.bytes);
}

BakedPolygons BakedPolygons::Decode(ByteView bytes) {
    Reader reader{bytes};
    uint32_t format = 0;
    reader.Values(format);
    Require(format == kFormat, "unknown format");
    BakedPolygons baked;
    Transfer(baked, reader);
    Check(baked);
    return baked;
}

} // namespace Engine
