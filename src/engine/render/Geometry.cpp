#include "engine/render/Geometry.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

struct Attribute {
    /// As in content/shaders/include/core.glsl.
    GLuint location;
    GLint components;
    GLenum type;
    bool normalized;
    size_t offset;
};

constexpr Attribute kVertexAttributes[] = {
    {0, 3, GL_FLOAT, false, offsetof(Vertex, position)}, {1, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
    {2, 2, GL_FLOAT, false, offsetof(Vertex, uv0)},      {3, 2, GL_FLOAT, false, offsetof(Vertex, uv1)},
    {4, 2, GL_FLOAT, false, offsetof(Vertex, uv2)},      {5, 2, GL_FLOAT, false, offsetof(Vertex, uv3)},
    {6, 3, GL_FLOAT, false, offsetof(Vertex, normal)},   {7, 4, GL_FLOAT, false, offsetof(Vertex, tangent)},
};

constexpr Attribute kWeightAttributes[] = {
    {8, 4, GL_UNSIGNED_BYTE, false, offsetof(BoneWeight, bones)},
    {9, 4, GL_FLOAT, false, offsetof(BoneWeight, weights)},
};

template <class Element> void Fill(GraphicsHandle& buffer, GLenum target, const std::vector<Element>& elements) {
    // A buffer that is filled a second time is likely to go on changing.
    const GLenum usage = buffer ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(target, buffer ? buffer.name() : buffer.Create());
    glBufferData(target, GLsizeiptr(elements.size() * sizeof(Element)), elements.data(), usage);
    buffer.set_deviceBytes(int64_t(elements.size() * sizeof(Element)));
}

void Describe(std::span<const Attribute> attributes, size_t stride) {
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.components, attribute.type, attribute.normalized,
                              GLsizei(stride), reinterpret_cast<const void*>(attribute.offset));
    }
}

} // namespace

void Geometry::Clear() {
    vertices.clear();
    indices.clear();
    boneWeights.clear();
    MarkChanged();
}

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
    return m_IsValid;
}

void Geometry::Upload() {
    glBindVertexArray(m_Layout ? m_Layout.name() : m_Layout.Create());
    Fill(m_IndexBuffer, GL_ELEMENT_ARRAY_BUFFER, indices);
    Fill(m_VertexBuffer, GL_ARRAY_BUFFER, vertices);
    Describe(kVertexAttributes, sizeof(Vertex));
    if (!boneWeights.empty() && boneWeights.size() == vertices.size()) {
        Fill(m_WeightBuffer, GL_ARRAY_BUFFER, boneWeights);
        Describe(kWeightAttributes, sizeof(BoneWeight));
    } else {
        for (const Attribute& attribute : kWeightAttributes) glDisableVertexAttribArray(attribute.location);
    }
    m_IsValid = indices.empty() || std::ranges::max(indices) < vertices.size();
    m_UploadedIndices = indices.size();
    m_NeedsUpload = false;
}

} // namespace Engine
