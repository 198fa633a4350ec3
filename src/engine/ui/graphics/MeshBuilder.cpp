/*
 * Collects vertices and the triangle indices that refer to them. Every way of adding vertices
 * first checks the limit of 65000, which keeps each index within 16 bits. Indices are added in
 * threes and name vertices that exist, and both lists are cleared together, so readers can follow
 * the indices without checking again.
 */
#include "engine/ui/graphics/MeshBuilder.h"

#include "engine/base/Error.h"

namespace Engine {

Vertex MeshBuilder::GetVertex(int index) const {
    return m_Vertices[CheckedIndex(index, m_Vertices.size())];
}

void MeshBuilder::SetVertex(int index, const Vertex& vertex) {
    m_Vertices[CheckedIndex(index, m_Vertices.size())] = vertex;
}

void MeshBuilder::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
}

void MeshBuilder::AddVertex(const Vertex& vertex) {
    RequireRoomFor(1);
    m_Vertices.push_back(vertex);
}

void MeshBuilder::AddVertex(Vector3 position, Color32 color, Vector2 uv) {
    Vertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv;
    AddVertex(vertex);
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    // All three are checked before the first is stored, so a bad index does not leave part of a
    // triangle behind.
    for (const int index : {a, b, c}) CheckedIndex(index, m_Vertices.size());
    for (const int index : {a, b, c}) m_Indices.push_back(static_cast<uint16_t>(index));
}

void MeshBuilder::AddQuad(std::span<const Vertex, 4> corners) {
    RequireRoomFor(4);
    // Taken before the insertion, as the index of the quad's first corner.
    const int first = vertexCount();
    m_Vertices.insert(m_Vertices.end(), corners.begin(), corners.end());
    for (const int corner : {0, 1, 2, 2, 3, 0}) m_Indices.push_back(static_cast<uint16_t>(first + corner));
}

void MeshBuilder::AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    std::array<Vertex, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const bool isRight = i >= 2;
        const bool isTop = i == 1 || i == 2;
        corners[i].position = {isRight ? max.x : min.x, isTop ? max.y : min.y};
        corners[i].uv0 = {isRight ? uvMax.x : uvMin.x, isTop ? uvMax.y : uvMin.y};
        corners[i].color = color;
    }
    AddQuad(corners);
}

// Gives shared vertices a copy for each use: a quad of 4 vertices becomes a list of 6.
std::vector<Vertex> MeshBuilder::GetTriangleList() const {
    std::vector<Vertex> list;
    list.reserve(m_Indices.size());
    for (const uint16_t index : m_Indices) list.push_back(m_Vertices[index]);
    return list;
}

// Vertices left over after the last full triangle are dropped, so 8 become 6. The list must not
// view this mesh's own vertices, since appending can move them. Nothing is shared between
// triangles again, so a quad that went through GetTriangleList comes back with 6 vertices.
void MeshBuilder::AddTriangleList(std::span<const Vertex> list) {
    list = list.first(list.size() - list.size() % 3);
    RequireRoomFor(list.size());
    for (const Vertex& vertex : list) {
        m_Indices.push_back(static_cast<uint16_t>(m_Vertices.size()));
        m_Vertices.push_back(vertex);
    }
}

void MeshBuilder::RequireRoomFor(size_t added) const {
    if (m_Vertices.size() + added > kMaxVertices) Fail("an interface mesh holds at most {} vertices", kMaxVertices);
}

} // namespace Engine
