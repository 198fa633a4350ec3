#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// The triangles of one graphic in its local space, as the graphic builds them and its effects change them. Going
/// beyond kMaxVertices and naming a vertex that does not exist are errors.
class MeshBuilder : public Counted {
public:
    static constexpr int kMaxVertices = 65000;

    int vertexCount() const { return static_cast<int>(m_Vertices.size()); }
    int indexCount() const { return static_cast<int>(m_Indices.size()); }
    Vertex GetVertex(int index) const;
    void SetVertex(int index, const Vertex& vertex);
    /// Valid until vertices are added or cleared.
    HOST_ONLY std::span<Vertex> vertices() { return m_Vertices; }
    HOST_ONLY std::span<const Vertex> vertices() const { return m_Vertices; }
    HOST_ONLY std::span<const uint16_t> indices() const { return m_Indices; }

    void Clear();
    void AddVertex(const Vertex& vertex);
    void AddVertex(Vector3 position, Color32 color, Vector2 uv);
    void AddTriangle(int a, int b, int c);
    /// Four vertices in clockwise order, and the triangles (0, 1, 2) and (2, 3, 0).
    HOST_ONLY void AddQuad(std::span<const Vertex, 4> corners);
    /// An upright quad: bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax);

    /// Three vertices for each triangle.
    std::vector<Vertex> GetTriangleList() const;
    /// Appends one triangle for every three vertices.
    void AddTriangleList(std::span<const Vertex> list);

private:
    void RequireRoomFor(size_t added) const;

    std::vector<Vertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

} // namespace Engine
