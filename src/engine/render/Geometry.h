#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Color32.h"
#include "engine/base/Rect.h"
#include "engine/render/GraphicsHandle.h"

#include <array>
#include <vector>

namespace Engine {

/// The one vertex format, shared by meshes, the interface and particles.
struct Vertex {
    Vector3 position;
    Color32 color = Color32::white();
    Vector2 uv0;
    Vector2 uv1;
    Vector2 uv2;
    Vector2 uv3;
    Vector3 normal = Vector3::back();
    Vector4 tangent = Vector4(1, 0, 0, -1);
};

/// A third of a Vertex, for triangles that are rebuilt often and need no more: two texture coordinates in [0, 1], to
/// 1/65535. The channels that it lacks read as a Vertex's defaults.
struct HOST_ONLY CompactVertex {
    Vector3 position;
    Color32 color = Color32::white();
    std::array<uint16_t, 2> uv0{};
    std::array<uint16_t, 2> uv1{};

    /// Whether the vertex loses nothing in this form.
    static bool Holds(const Vertex& vertex);
    static CompactVertex From(const Vertex& vertex);
};

/// The bones that move one vertex. The weights add up to 1.
struct HOST_ONLY BoneWeight {
    std::array<uint8_t, 4> bones{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

/// Triangles in memory, and their copy on the device. Fill the arrays and call MarkChanged; keeping one Geometry and
/// refilling it allocates nothing once it has grown.
class HOST_ONLY Geometry {
public:
    std::vector<Vertex> vertices;
    /// Three for each triangle, clockwise seen from its front.
    std::vector<uint32_t> indices;
    /// One for each vertex, or none.
    std::vector<BoneWeight> boneWeights;
    /// In place of `vertices` when it holds any; then there are no weights.
    std::vector<CompactVertex> compactVertices;

    void MarkChanged() { m_NeedsUpload = true; }
    /// Empties the arrays and marks the change.
    void Clear();
    /// Adds a quad in the plane z = 0 that faces -z, and marks the change.
    void AddQuad(const Rect& area, const Rect& uv, Color32 color = Color32::white());
    Bounds CalculateBounds() const;

    /// Uploads a change and binds the buffers. False when an index lies outside the vertices. For the renderer.
    bool Bind();

private:
    using Kind = GraphicsHandle::Kind;

    void Upload();

    GraphicsHandle m_Layout{Kind::VertexArray};
    GraphicsHandle m_VertexBuffer{Kind::Buffer};
    GraphicsHandle m_IndexBuffer{Kind::Buffer};
    GraphicsHandle m_WeightBuffer{Kind::Buffer};
    size_t m_UploadedIndices = 0;
    bool m_NeedsUpload = true;
    bool m_IsValid = false;
};

} // namespace Engine
