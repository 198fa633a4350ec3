/*
 * Keeps triangles in memory and copies them to GL buffers when a draw asks for them. Edits only
 * set a flag; Bind then either uploads or just binds the vertex array, which remembers the
 * attribute pointers and the index buffer. Vertices go up in a full or a compact layout, and the
 * compact one relies on constant attribute values for the channels it lacks.
 */
#include "engine/render/Geometry.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace Engine {
namespace {

struct Attribute {
    /// As in content/shaders/include/core.glsl.
    GLuint location;
    GLint components;
    GLenum type;
    // When set, the integer's range is mapped to 0 to 1, so a color byte of 255 reads as 1. Bone
    // numbers leave it off and reach the shader as whole numbers.
    bool normalized;
    size_t offset;
};

constexpr Attribute kVertexAttributes[] = {
    {0, 3, GL_FLOAT, false, offsetof(Vertex, position)}, {1, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
    {2, 2, GL_FLOAT, false, offsetof(Vertex, uv0)},      {3, 2, GL_FLOAT, false, offsetof(Vertex, uv1)},
    {4, 2, GL_FLOAT, false, offsetof(Vertex, uv2)},      {5, 2, GL_FLOAT, false, offsetof(Vertex, uv3)},
    {6, 3, GL_FLOAT, false, offsetof(Vertex, normal)},   {7, 4, GL_FLOAT, false, offsetof(Vertex, tangent)},
};

constexpr Attribute kCompactAttributes[] = {
    {0, 3, GL_FLOAT, false, offsetof(CompactVertex, position)},
    {1, 4, GL_UNSIGNED_BYTE, true, offsetof(CompactVertex, color)},
    {2, 2, GL_UNSIGNED_SHORT, true, offsetof(CompactVertex, uv0)},
    {3, 2, GL_UNSIGNED_SHORT, true, offsetof(CompactVertex, uv1)},
};

/// The locations that a compact vertex lacks, from aUv2 to aTangent.
constexpr GLuint kFirstAbsent = 4, kLastAbsent = 7;

constexpr float kUnitSteps = 65535;

// A NaN fails these comparisons, which keeps such a vertex out of the compact form.
bool IsUnit(const Vector2& uv) {
    return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
}

// Rounds to the nearest step, so 0.5 becomes 32768. The coordinates must already be in [0, 1], as
// Holds checks: 1.5 would give 98303, which wraps to 32767 in 16 bits.
std::array<uint16_t, 2> Packed(const Vector2& uv) {
    return {uint16_t(std::lround(uv.x * kUnitSteps)), uint16_t(std::lround(uv.y * kUnitSteps))};
}

/// Shaders that read what a compact vertex lacks get a Vertex's defaults. These are the context's, not the layout's.
void SetAbsentDefaults() {
    const Vertex defaults;
    glVertexAttrib4f(4, defaults.uv2.x, defaults.uv2.y, 0, 1);
    glVertexAttrib4f(5, defaults.uv3.x, defaults.uv3.y, 0, 1);
    glVertexAttrib4f(6, defaults.normal.x, defaults.normal.y, defaults.normal.z, 1);
    glVertexAttrib4f(7, defaults.tangent.x, defaults.tangent.y, defaults.tangent.z, defaults.tangent.w);
}

constexpr Attribute kWeightAttributes[] = {
    {8, 4, GL_UNSIGNED_BYTE, false, offsetof(BoneWeight, bones)},
    {9, 4, GL_FLOAT, false, offsetof(BoneWeight, weights)},
};

// The vertex array must be bound before this, because the binding of an index buffer is stored in
// it. The whole store is replaced, so the elements may grow or shrink between calls.
template <class Element> void Fill(GraphicsHandle& buffer, GLenum target, const std::vector<Element>& elements) {
    // A buffer that is filled a second time is likely to go on changing.
    const GLenum usage = buffer ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(target, buffer ? buffer.name() : buffer.Create());
    glBufferData(target, GLsizeiptr(elements.size() * sizeof(Element)), elements.data(), usage);
    buffer.set_deviceBytes(int64_t(elements.size() * sizeof(Element)));
}

// Ties the attributes to whichever buffer is bound to GL_ARRAY_BUFFER at this moment, so it has to
// follow directly on that buffer's Fill.
void Describe(std::span<const Attribute> attributes, size_t stride) {
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.components, attribute.type, attribute.normalized,
                              GLsizei(stride), reinterpret_cast<const void*>(attribute.offset));
    }
}

} // namespace

// The channels that would be dropped are compared exactly, since even a slightly different normal
// would be replaced by the default.
bool CompactVertex::Holds(const Vertex& vertex) {
    const Vertex defaults;
    return IsUnit(vertex.uv0) && IsUnit(vertex.uv1) && vertex.uv2.ExactlyEquals(defaults.uv2) &&
           vertex.uv3.ExactlyEquals(defaults.uv3) && vertex.normal.ExactlyEquals(defaults.normal) &&
           vertex.tangent.ExactlyEquals(defaults.tangent);
}

CompactVertex CompactVertex::From(const Vertex& vertex) {
    return {vertex.position, vertex.color, Packed(vertex.uv0), Packed(vertex.uv1)};
}

// The vectors keep their capacity, and the device's copy stays as it was until the next Bind.
void Geometry::Clear() {
    vertices.clear();
    indices.clear();
    boneWeights.clear();
    compactVertices.clear();
    MarkChanged();
}

// The corners run from the minimum up, across and down. A second quad starts at first = 4 and adds
// the indices 4, 5, 6, 6, 7, 4.
void Geometry::AddQuad(const Rect& area, const Rect& uv, Color32 color) {
    const auto first = uint32_t(vertices.size());
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        Vertex& vertex = vertices.emplace_back();
        vertex.position = Vector3(area.min() + Vector2::Scale(area.size(), corner));
        vertex.uv0 = vertex.uv1 = uv.min() + Vector2::Scale(uv.size(), corner);
        vertex.color = color;
    }
    for (const uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(first + corner);
    MarkChanged();
}

Bounds Geometry::CalculateBounds() const {
    if (vertices.empty()) return {};
    Vector3 min = vertices[0].position;
    Vector3 max = min;
    for (const Vertex& vertex : vertices) {
        min = Vector3::Min(min, vertex.position);
        max = Vector3::Max(max, vertex.position);
    }
    return Bounds::MinMax(min, max);
}

bool Geometry::Bind() {
    // The count is compared too, so that an owner who forgot MarkChanged cannot make a draw read past the buffer.
    if (m_NeedsUpload || !m_Layout || m_UploadedIndices != indices.size())
        Upload();
    else
        glBindVertexArray(m_Layout.name());
    // Done at each bind and not only at upload, because other draws may have set other values in
    // between.
    if (!compactVertices.empty()) SetAbsentDefaults();
    return m_IsValid;
}

void Geometry::Upload() {
    // Bound first, because the index buffer and the attribute settings below are recorded in it.
    glBindVertexArray(m_Layout ? m_Layout.name() : m_Layout.Create());
    Fill(m_IndexBuffer, GL_ELEMENT_ARRAY_BUFFER, indices);
    size_t vertexCount = vertices.size();
    if (!compactVertices.empty()) {
        vertexCount = compactVertices.size();
        Fill(m_VertexBuffer, GL_ARRAY_BUFFER, compactVertices);
        Describe(kCompactAttributes, sizeof(CompactVertex));
        // The layout may have held full vertices before, and their arrays would otherwise stay
        // enabled with the old stride.
        for (GLuint location = kFirstAbsent; location <= kLastAbsent; ++location) glDisableVertexAttribArray(location);
    } else {
        Fill(m_VertexBuffer, GL_ARRAY_BUFFER, vertices);
        Describe(kVertexAttributes, sizeof(Vertex));
    }
    // With fewer weights than vertices the device would read past the weight buffer, so a count
    // that differs leaves the weights out.
    if (compactVertices.empty() && !boneWeights.empty() && boneWeights.size() == vertices.size()) {
        Fill(m_WeightBuffer, GL_ARRAY_BUFFER, boneWeights);
        Describe(kWeightAttributes, sizeof(BoneWeight));
    } else {
        for (const Attribute& attribute : kWeightAttributes) glDisableVertexAttribArray(attribute.location);
    }
    // Checked once for each upload, not for each draw. With 4 vertices an index of 3 passes and 4
    // fails. The test for empty comes first because an empty range has no maximum.
    m_IsValid = indices.empty() || std::ranges::max(indices) < vertexCount;
    m_UploadedIndices = indices.size();
    m_NeedsUpload = false;
}

} // namespace Engine
