/*
 * Rebuilds a finished mesh as shifted, recoloured copies followed by the original. Triangles are
 * drawn in index order, so the original ends up on top. Setters ask for a redraw only when the
 * value differs. An effect that runs later on the same mesh copies these copies as well.
 */
#include "engine/ui/graphics/Shadow.h"

namespace Engine {

void Shadow::set_effectColor(Color color) {
    if (std::exchange(m_EffectColor, color) != color) Redraw();
}

void Shadow::set_effectDistance(Vector2 distance) {
    if (std::exchange(m_EffectDistance, distance) != distance) Redraw();
}

void Shadow::set_useGraphicAlpha(bool use) {
    if (std::exchange(m_UseGraphicAlpha, use) != use) Redraw();
}

void Shadow::ModifyMesh(MeshBuilder& mesh) {
    if (IsActive()) AddCopiesBehind(mesh, {&m_EffectDistance, 1});
}

void Shadow::AddCopiesBehind(MeshBuilder& mesh, std::span<const Vector2> offsets) const {
    // The original counts as one more copy, so an outline, with four offsets, works up to 13000
    // vertices.
    if (mesh.vertices().size() * (offsets.size() + 1) > MeshBuilder::kMaxVertices) return;
    // Real copies are needed, since Clear empties the lists that the spans view.
    const std::vector<Vertex> vertices(mesh.vertices().begin(), mesh.vertices().end());
    const std::vector<uint16_t> indices(mesh.indices().begin(), mesh.indices().end());
    const auto addTriangles = [&] {
        // Runs after a full set of vertices was added, so this is the index of that set's first
        // vertex.
        const int first = mesh.vertexCount() - static_cast<int>(vertices.size());
        for (size_t i = 0; i < indices.size(); i += 3)
            mesh.AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
    };

    mesh.Clear();
    for (const Vector2& offset : offsets) {
        for (Vertex vertex : vertices) {
            Color32 color = m_EffectColor;
            // Alphas of 128 and 128 give 64. The product is taken as an int, so it does not
            // overflow a byte.
            if (m_UseGraphicAlpha) color.a = static_cast<uint8_t>(color.a * vertex.color.a / 255);
            vertex.position += Vector3(offset);
            vertex.color = color;
            mesh.AddVertex(vertex);
        }
        addTriangles();
    }
    for (const Vertex& vertex : vertices) mesh.AddVertex(vertex);
    addTriangles();
}

void Outline::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    const auto [x, y] = effectDistance();
    // The signs of the distance make no difference here except to the order of the copies.
    const Vector2 offsets[] = {{x, y}, {x, -y}, {-x, y}, {-x, -y}};
    AddCopiesBehind(mesh, offsets);
}

} // namespace Engine
