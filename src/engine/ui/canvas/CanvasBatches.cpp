#include "engine/ui/canvas/CanvasBatches.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

/// The bits of the outermost `depth` masks. They are taken from the top, to leave small values to materials.
uint8_t BitsOf(int depth) {
    return StencilState::kUsableBits & ~(StencilState::kUsableBits >> depth);
}

uint8_t BitOfLevel(int depth) {
    return BitsOf(depth + 1) ^ BitsOf(depth);
}

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {Vector3::Lerp(a.position, b.position, t), Color32::Lerp(a.color, b.color, t),
            Vector2::Lerp(a.uv0, b.uv0, t),           Vector2::Lerp(a.uv1, b.uv1, t),
            Vector2::Lerp(a.uv2, b.uv2, t),           Vector2::Lerp(a.uv3, b.uv3, t),
            Vector3::Lerp(a.normal, b.normal, t),     Vector4::Lerp(a.tangent, b.tangent, t)};
}

/// How far the point lies inside the left, bottom, right or top edge.
float DepthInside(const Rect& clip, int edge, const Vector3& point) {
    switch (edge) {
    case 0: return point.x - clip.xMin();
    case 1: return point.y - clip.yMin();
    case 2: return clip.xMax() - point.x;
    default: return clip.yMax() - point.y;
    }
}

/// Indices of vertices. Four cuts make at most seven corners of a triangle; the rest is room for rounding.
struct Polygon {
    std::array<uint32_t, 16> corners{};
    size_t count = 0;

    void Add(uint32_t corner) { corners[count++] = corner; }
};

/// The part of the polygon inside one edge. New corners are appended to `vertices`.
Polygon Cut(const Polygon& polygon, const Rect& clip, int edge, std::vector<Vertex>& vertices) {
    Polygon kept;
    for (size_t i = 0; i < polygon.count; ++i) {
        const uint32_t from = polygon.corners[i];
        const uint32_t to = polygon.corners[(i + 1) % polygon.count];
        const float fromDepth = DepthInside(clip, edge, vertices[from].position);
        const float toDepth = DepthInside(clip, edge, vertices[to].position);
        if (fromDepth >= 0) kept.Add(from);
        if (!(fromDepth * toDepth < 0)) continue;
        // Always from the inner end, so that two triangles that share the side get the very same point.
        vertices.push_back(fromDepth > 0 ? Between(vertices[from], vertices[to], fromDepth / (fromDepth - toDepth))
                                         : Between(vertices[to], vertices[from], toDepth / (toDepth - fromDepth)));
        kept.Add(static_cast<uint32_t>(vertices.size() - 1));
    }
    return kept;
}

} // namespace

std::optional<StencilState> CanvasBatches::StencilInside(int depth) {
    if (depth == 0) return std::nullopt;
    return StencilState{BitsOf(depth), CompareFunction::Equal, StencilOperation::Keep, BitsOf(depth), 0};
}

StencilState CanvasBatches::StencilBegin(int depth) {
    return {BitsOf(depth + 1), CompareFunction::Equal, StencilOperation::Replace, BitsOf(depth), BitOfLevel(depth)};
}

StencilState CanvasBatches::StencilEnd(int depth) {
    return {0, CompareFunction::Always, StencilOperation::Zero, 0, BitOfLevel(depth)};
}

void CanvasBatches::Clear() {
    m_Geometry.Clear();
    m_Runs.clear();
}

void CanvasBatches::Add(const Look& look, const MeshBuilder& mesh, const Matrix4x4& toRoot, Color tint,
                        const std::optional<Rect>& clip) {
    const auto firstVertex = static_cast<uint32_t>(m_Geometry.vertices.size());
    const auto firstIndex = static_cast<uint32_t>(m_Geometry.indices.size());
    const bool isTinted = tint != Color::white();
    Vector3 min = firstVertex > 0 ? m_Min : Vector3::one() * Math::kInfinity;
    Vector3 max = firstVertex > 0 ? m_Max : -min;
    m_Geometry.vertices.insert(m_Geometry.vertices.end(), mesh.vertices().begin(), mesh.vertices().end());
    for (Vertex& vertex : std::span(m_Geometry.vertices).subspan(firstVertex)) {
        const Vector3 position = toRoot.MultiplyPoint3x4(vertex.position);
        min = Vector3::Min(min, position);
        max = Vector3::Max(max, position);
        vertex.position = position;
        if (isTinted) vertex.color = vertex.color.ToColor() * tint;
    }
    m_Min = min;
    m_Max = max;

    const std::span<const uint16_t> indices = mesh.indices();
    if (clip) {
        for (size_t i = 0; i < indices.size(); i += 3)
            AddClipped({firstVertex + indices[i], firstVertex + indices[i + 1], firstVertex + indices[i + 2]}, *clip);
    } else {
        for (const uint16_t index : indices) m_Geometry.indices.push_back(firstVertex + index);
    }

    const uint32_t added = static_cast<uint32_t>(m_Geometry.indices.size()) - firstIndex;
    if (added == 0) return;
    if (!m_Runs.empty() && m_Runs.back().look == look)
        m_Runs.back().indexCount += added;
    else
        m_Runs.push_back({look, firstIndex, added});
}

void CanvasBatches::AddClipped(std::array<uint32_t, 3> triangle, const Rect& clip) {
    Polygon polygon;
    for (const uint32_t corner : triangle) polygon.Add(corner);
    for (int edge = 0; edge < 4; ++edge) polygon = Cut(polygon, clip, edge, m_Geometry.vertices);
    for (size_t i = 2; i < polygon.count; ++i)
        m_Geometry.indices.insert(m_Geometry.indices.end(),
                                  {polygon.corners[0], polygon.corners[i - 1], polygon.corners[i]});
}

void CanvasBatches::Submit(DrawItem common, const RenderView* view, DrawList& list) {
    if (m_Runs.empty()) return;
    if (view && !view->frustum.Intersects(Bounds::MinMax(m_Min, m_Max).Transformed(common.localToWorld))) return;
    common.geometry = &m_Geometry;
    for (const Run& run : m_Runs) {
        if (view && !view->SeesLayer(run.look.layer)) continue;
        common.firstIndex = run.firstIndex;
        common.indexCount = run.indexCount;
        common.material = run.look.material.get();
        common.mainTexture = run.look.texture ? run.look.texture.get() : nullptr;
        common.stencil = run.look.stencil;
        common.writesColor = run.look.writesColor;
        // Materials of different queues must not undo the order of the hierarchy, unless one asks to be drawn early.
        const bool isEarly = run.look.material && run.look.material->renderQueue() < RenderQueue::kTransparent;
        common.queue = isEarly && !run.look.stencil ? -1 : RenderQueue::kTransparent;
        list.Add(common);
    }
}

} // namespace Engine
