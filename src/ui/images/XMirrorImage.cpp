/*
 * Rewrites the mesh of an image so that it fills one half of the rectangle and a reflected copy
 * fills the other. ModifyMesh passes a mesh with vertices to CreateMirror, which first shrinks it,
 * in a separate way for sliced images, and then appends the copy. The shrinking must come first,
 * because the copy is made from the moved vertices.
 */
#include "ui/images/XMirrorImage.h"

#include "engine/ui/graphics/Image.h"

#include <algorithm>
#include <array>

using namespace Engine;

namespace {

/// The toolkit's sliced mesh with a filled centre: nine quads by column from the left.
constexpr int kSlicedVertices = 36;
// Index / 4 is the quad and index % 4 its corner, counted from the lower left by way of the upper
// left. So 14 is corner 2, the upper right, of quad 3, the first of the middle column.
constexpr std::array<int, 12> kShrinkPoints = {14, 15, 18, 19, 22, 23, 25, 24, 29, 28, 33, 32};
constexpr std::array<int, 6> kRightBorderPoints = {26, 27, 30, 31, 34, 35};
/// Where the right border column starts.
constexpr int kRightColumnStart = 24, kRightColumnEnd = 27;

} // namespace

void XMirrorImage::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    m_TargetImage = graphic().As<Image>();
    if (m_TargetImage && mesh.vertexCount() > 0) CreateMirror(mesh);
}

void XMirrorImage::CreateMirror(MeshBuilder& mesh) {
    const Rect rect = graphic()->GetPixelAdjustedRect();
    const Ref<Image> image = graphic().As<Image>();
    if (image && image->type() == ImageType::Sliced)
        ShrinkSlicedVertex(mesh, rect);
    else
        ShrinkVertex(mesh, rect);
    AddMirrorVertices(mesh, rect);
}

void XMirrorImage::ShrinkVertex(MeshBuilder& mesh, const Rect& rect) {
    for (Vertex& vertex : mesh.vertices()) {
        Vector3& p = vertex.position;
        switch (m_MirrorDirection) {
        // In a rectangle from 0 to 100, x = 100 goes to 50 and 0 stays. An offset of 10 takes the
        // edge to 45 and its reflection to 55, so the gap is the whole offset.
        case MirrorDirection::Right: p.x = (p.x + rect.x) * 0.5f - m_Offset * 0.5f; break;
        // In the same rectangle 0 goes to 50 and 100 stays, and the offset is added in full.
        case MirrorDirection::Left: p.x = m_Offset + (p.x + rect.x) * 0.5f + rect.width * 0.5f; break;
        case MirrorDirection::Down: p.y = m_Offset + (p.y + rect.y) * 0.5f + rect.height * 0.5f; break;
        }
    }
}

void XMirrorImage::ShrinkSlicedVertex(MeshBuilder& mesh, const Rect& rect) {
    if (m_MirrorDirection != MirrorDirection::Right || mesh.vertexCount() != kSlicedVertices) return;
    const std::span<Vertex> vertices = mesh.vertices();
    // Measured before the loops below overwrite the positions it is taken from.
    const float borderWidth = vertices[kRightColumnEnd].position.x - vertices[kRightColumnStart].position.x;
    const float centre = rect.x + rect.width * 0.5f;
    for (const int index : kShrinkPoints) vertices[index].position.x = centre;
    // With a rectangle from 0 to 100 and a border of 10, the middle column ends at 50 and the
    // right one runs from 50 to 60 at its old width.
    for (const int index : kRightBorderPoints) vertices[index].position.x = centre + borderWidth;
}

bool XMirrorImage::IsSlicedShrinkPoint(int index) {
    return std::ranges::find(kShrinkPoints, index) != kShrinkPoints.end();
}

bool XMirrorImage::IsRightBordPoint(int index) {
    return std::ranges::find(kRightBorderPoints, index) != kRightBorderPoints.end();
}

void XMirrorImage::AddMirrorVertices(MeshBuilder& mesh, const Rect& rect) {
    // Taken before the copies are added, as it marks where they begin.
    const int count = mesh.vertexCount();
    const float axis = GetAxisPos(rect);
    for (int i = count - 1; i >= 0; --i) mesh.AddVertex(GetMirrorVertex(axis, mesh.GetVertex(i), rect));
    // The vertices must come in fours. For a single quad the copies are 4 to 7, made from 3, 2, 1
    // and 0, and get the triangles 4, 5, 6 and 4, 6, 7.
    for (int k = count; k + 3 < 2 * count; k += 4) {
        mesh.AddTriangle(k, k + 1, k + 2);
        mesh.AddTriangle(k, k + 2, k + 3);
    }
}

float XMirrorImage::GetAxisPos(const Rect& rect) const {
    switch (m_MirrorDirection) {
    case MirrorDirection::Right:
    case MirrorDirection::Left: return rect.width * 0.5f;
    case MirrorDirection::Down: return rect.height * 0.5f;
    }
    return 0;
}

Vertex XMirrorImage::GetMirrorVertex(float axisPos, Vertex origin, const Rect& rect) const {
    if (m_MirrorDirection == MirrorDirection::Down)
        origin.position.y = 2 * rect.y + 2 * axisPos - origin.position.y;
    else
        origin.position.x = 2 * rect.x + 2 * axisPos - origin.position.x;
    return origin;
}
