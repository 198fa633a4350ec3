/*
 * Gathers meshes into two shared buffers, one of compact and one of full vertices, and into runs,
 * each of which becomes one draw item. `Add` appends a mesh and returns a span; `Move` uses that
 * span to place the mesh again without rebuilding; `Submit` culls and hands the runs to a draw
 * list. A compact run of a single mesh can stay in the mesh's own coordinates with a matrix beside
 * it, so that moving it rewrites no vertices. Spans hold only until the next `Clear`. Masks are
 * expressed as stencil bits, one for each level of nesting.
 */
#include "engine/ui/canvas/CanvasBatches.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"

#include <algorithm>

namespace Engine {
namespace {

/// The bits of the outermost `depth` masks. They are taken from the top, to leave small values to materials.
uint8_t BitsOf(int depth) {
    // If all eight bits were usable, depth 2 would give 0xFF & ~0x3F = 0xC0. Depth 0 gives no
    // bits.
    return StencilState::kUsableBits & ~(StencilState::kUsableBits >> depth);
}

// The one bit that a mask at this depth adds to those around it: with eight usable bits, depth 2
// gives 0xE0 ^ 0xC0 = 0x20.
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
    // Negative means outside and 0 means on the edge: with a left edge at 10, a point at 7 gives
    // -3.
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
    // Walks the sides in order, keeping corners inside or on the edge and adding a point where a
    // side crosses it. A polygon wholly outside comes back empty, and stays empty in later cuts.
    Polygon kept;
    for (size_t i = 0; i < polygon.count; ++i) {
        const uint32_t from = polygon.corners[i];
        const uint32_t to = polygon.corners[(i + 1) % polygon.count];
        const float fromDepth = DepthInside(clip, edge, vertices[from].position);
        const float toDepth = DepthInside(clip, edge, vertices[to].position);
        if (fromDepth >= 0) kept.Add(from);
        // A crossing needs depths of opposite sign. An end exactly on the edge gives 0 and is kept
        // as a corner already, so it gets no second point. Depths of 3 and -1 cross at 3 / 4 of
        // the way from the inner end.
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
    // Passes only where the bits of all enclosing masks are set. The write mask of 0 leaves the
    // stencil untouched.
    return StencilState{BitsOf(depth), CompareFunction::Equal, StencilOperation::Keep, BitsOf(depth), 0};
}

StencilState CanvasBatches::StencilBegin(int depth) {
    // Tests the outer bits but writes only its own, so a nested mask marks only pixels inside all
    // the outer ones. With eight usable bits, depth 1 has the reference 0xC0, reads 0x80 and
    // writes 0x40.
    return {BitsOf(depth + 1), CompareFunction::Equal, StencilOperation::Replace, BitsOf(depth), BitOfLevel(depth)};
}

StencilState CanvasBatches::StencilEnd(int depth) {
    // Clears this level's bit whatever the pixel holds. The outer masks stay, and the next mask at
    // this depth starts from 0.
    return {0, CompareFunction::Always, StencilOperation::Zero, 0, BitOfLevel(depth)};
}

CanvasBatches::CompactStencil CanvasBatches::CompactStencil::From(const StencilState& state) {
    // The casts to bytes below rely on these values staying under 256.
    static_assert(int(CompareFunction::Always) < 256 && int(StencilOperation::Invert) < 256);
    return {state.reference, static_cast<uint8_t>(state.compare), static_cast<uint8_t>(state.operation), state.readMask,
            state.writeMask};
}

StencilState CanvasBatches::CompactStencil::state() const {
    return {reference, static_cast<CompareFunction>(compare), static_cast<StencilOperation>(operation), readMask,
            writeMask};
}

// A look without a stencil is stored as the default state; `hasStencil` tells it apart from a look
// that really asks for that state.
CanvasBatches::Run::Run(const Look& look, uint32_t firstIndex, uint32_t indexCount, bool isFull)
    : firstIndex(firstIndex), indexCount(indexCount), material(look.material), texture(look.texture),
      compactStencil(CompactStencil::From(look.stencil.value_or(StencilState()))),
      layer(static_cast<uint8_t>(look.layer)), hasStencil(look.stencil.has_value()), writesColor(look.writesColor),
      isFull(isFull), isLocal(false) {
    static_assert(Layers::kCount <= 256, "a run keeps its layer in a byte");
}

bool CanvasBatches::Run::Has(const Look& look) const {
    return material == look.material && texture == look.texture && layer == look.layer && stencil() == look.stencil &&
           writesColor == look.writesColor;
}

void CanvasBatches::Clear() {
    m_Compact.Clear();
    m_Full.Clear();
    m_LocalPositions.clear();
    m_Runs.clear();
    // The bounds start inside out, so that the first point included sets both corners.
    m_Min = Vector3::one() * Math::kInfinity;
    m_Max = -m_Min;
}

CanvasBatches::Span CanvasBatches::Add(const Look& look, const MeshBuilder& mesh, const Matrix4x4& toRoot, Color tint,
                                       const std::optional<Rect>& clip) {
    const std::span<const Vertex> source = mesh.vertices();
    // Cutting works on full vertices, so a clipped mesh is never compact. Otherwise one vertex
    // that the compact form cannot hold sends the whole mesh to the full buffer.
    const bool isCompact = !clip && std::ranges::all_of(source, &CompactVertex::Holds);
    const bool hasTriangles = !mesh.indices().empty();
    // Only the last run can be joined, which keeps the order of the hierarchy: meshes with
    // textures A, B, A make three runs.
    const bool joins = hasTriangles && !m_Runs.empty() && m_Runs.back().Has(look) && m_Runs.back().isFull == !isCompact;
    // `firstRun` is the last run when joining, and otherwise the index that the next new run will
    // get.
    Span span{static_cast<uint32_t>(isCompact ? m_Compact.compactVertices.size() : m_Full.vertices.size()),
              static_cast<uint32_t>(source.size()), static_cast<uint32_t>(m_Runs.size() - (joins ? 1 : 0)), isCompact};
    if (!isCompact) {
        const auto firstIndex = static_cast<uint32_t>(m_Full.indices.size());
        AddFull(mesh, toRoot, tint, clip);
        // Cutting may leave no triangle.
        const uint32_t added = static_cast<uint32_t>(m_Full.indices.size()) - firstIndex;
        if (added == 0) return span;
        if (joins)
            m_Runs.back().indexCount += added;
        else
            m_Runs.emplace_back(look, firstIndex, added, true);
        return span;
    }

    // One matrix cannot serve two meshes, so the run's earlier vertices are placed in root space
    // before another mesh joins.
    if (joins && m_Runs.back().isLocal) PlaceInRoot(m_Runs.back(), m_Runs.back().toRoot);
    const bool isLocal = hasTriangles && !joins && KeepsFaces(toRoot);
    Vector3 localMin = Vector3::one() * Math::kInfinity;
    Vector3 localMax = -localMin;
    const bool isTinted = tint != Color::white();
    for (const Vertex& vertex : source) {
        CompactVertex& added = m_Compact.compactVertices.emplace_back(CompactVertex::From(vertex));
        // Kept for placed vertices too, in step with `compactVertices`, because `Move` always
        // starts from the untransformed position.
        m_LocalPositions.push_back(vertex.position);
        const Vector3 placed = toRoot.MultiplyPoint3x4(vertex.position);
        Include(placed);
        if (!isLocal) added.position = placed;
        localMin = Vector3::Min(localMin, vertex.position);
        localMax = Vector3::Max(localMax, vertex.position);
        if (isTinted) added.color = vertex.color.ToColor() * tint;
    }
    const auto firstIndex = static_cast<uint32_t>(m_Compact.indices.size());
    // Mesh indices count from the mesh's own first vertex: index 2 of a mesh that starts at 100
    // becomes 102.
    for (const uint16_t index : mesh.indices()) m_Compact.indices.push_back(span.firstVertex + index);
    m_Compact.MarkChanged();

    const auto added = static_cast<uint32_t>(mesh.indices().size());
    if (joins) {
        Run& run = m_Runs.back();
        run.indexCount += added;
        // Measured from end to end rather than summed, since a mesh without triangles leaves
        // vertices but no run. If a run starts at 10 and the joining mesh has 4 vertices from 17,
        // the count is 17 + 4 - 10 = 11.
        run.vertexCount = span.firstVertex + span.vertexCount - run.firstVertex;
    } else if (hasTriangles) {
        Run& run = m_Runs.emplace_back(look, firstIndex, added, false);
        run.isLocal = isLocal;
        run.firstVertex = span.firstVertex;
        run.vertexCount = span.vertexCount;
        run.toRoot = toRoot;
        run.localMin = localMin;
        run.localMax = localMax;
    }
    return span;
}

void CanvasBatches::Move(const Span& span, const Matrix4x4& toRoot) {
    const uint32_t end = span.firstVertex + span.vertexCount;
    bool isMoved = false;
    // The span's runs follow one another; no run of full vertices lies between them.
    for (size_t i = span.firstRun; i < m_Runs.size(); ++i) {
        Run& run = m_Runs[i];
        const uint32_t runEnd = run.firstVertex + run.vertexCount;
        // Also ends the loop for a mesh without triangles, whose `firstRun` may name a later run
        // that begins past its vertices.
        if (run.isFull || run.firstVertex >= end) break;
        if (run.isLocal && KeepsFaces(toRoot)) {
            // Only the matrix changes, so the vertex buffer need not be marked. The bounds take in
            // the new place but keep the old one until `Clear`, which can only make culling more
            // cautious.
            run.toRoot = toRoot;
            const Bounds bounds = Bounds::MinMax(run.localMin, run.localMax).Transformed(toRoot);
            Include(bounds.min());
            Include(bounds.max());
        } else {
            // Either the vertices were placed already, or the new matrix no longer allows a local
            // run. A local run holds a single mesh, so all its vertices are placed here.
            run.isLocal = false;
            // A joined run holds several meshes, and only the overlap is rewritten: for a run of
            // vertices 0 to 11 and a span of 4 to 7, those four.
            const uint32_t from = std::max(run.firstVertex, span.firstVertex);
            const uint32_t to = std::min(runEnd, end);
            const Vector3* local = m_LocalPositions.data() + from;
            for (CompactVertex& vertex : std::span(m_Compact.compactVertices).subspan(from, to - from)) {
                vertex.position = toRoot.MultiplyPoint3x4(*local++);
                Include(vertex.position);
            }
            isMoved = true;
        }
        if (runEnd >= end) break;
    }
    if (isMoved) m_Compact.MarkChanged();
}

bool CanvasBatches::KeepsFaces(const Matrix4x4& m) {
    // Mirroring turns the winding of triangles around: a scale of (-1, 1, 1) has the determinant
    // -1. A flattened axis gives 0 and is refused as well.
    return m.axesDeterminant() > 0;
}

void CanvasBatches::PlaceInRoot(Run& run, const Matrix4x4& toRoot) {
    // Leaves marking the buffer as changed to the caller; `Add` does it after appending.
    run.isLocal = false;
    const Vector3* local = m_LocalPositions.data() + run.firstVertex;
    for (CompactVertex& vertex : std::span(m_Compact.compactVertices).subspan(run.firstVertex, run.vertexCount))
        vertex.position = toRoot.MultiplyPoint3x4(*local++);
}

void CanvasBatches::AddFull(const MeshBuilder& mesh, const Matrix4x4& toRoot, Color tint,
                            const std::optional<Rect>& clip) {
    std::vector<Vertex>& vertices = m_Full.vertices;
    const auto firstVertex = static_cast<uint32_t>(vertices.size());
    const bool isTinted = tint != Color::white();
    vertices.insert(vertices.end(), mesh.vertices().begin(), mesh.vertices().end());
    for (Vertex& vertex : std::span(vertices).subspan(firstVertex)) {
        vertex.position = toRoot.MultiplyPoint3x4(vertex.position);
        // Includes the uncut positions, so with a clip the bounds may be larger than what is
        // drawn.
        Include(vertex.position);
        if (isTinted) vertex.color = vertex.color.ToColor() * tint;
    }

    const std::span<const uint16_t> indices = mesh.indices();
    // The clip is compared with positions already in root space, so placing the vertices has to
    // come first.
    if (clip) {
        for (size_t i = 0; i < indices.size(); i += 3)
            AddClipped({firstVertex + indices[i], firstVertex + indices[i + 1], firstVertex + indices[i + 2]}, *clip);
    } else {
        for (const uint16_t index : indices) m_Full.indices.push_back(firstVertex + index);
    }
    m_Full.MarkChanged();
}

void CanvasBatches::AddClipped(std::array<uint32_t, 3> triangle, const Rect& clip) {
    Polygon polygon;
    for (const uint32_t corner : triangle) polygon.Add(corner);
    // Each cut works on what the one before left, and appends its new corners to the shared
    // vertices.
    for (int edge = 0; edge < 4; ++edge) polygon = Cut(polygon, clip, edge, m_Full.vertices);
    // A fan around the first corner: five corners give the triangles 0 1 2, 0 2 3 and 0 3 4. Fewer
    // than three give none.
    for (size_t i = 2; i < polygon.count; ++i)
        m_Full.indices.insert(m_Full.indices.end(), {polygon.corners[0], polygon.corners[i - 1], polygon.corners[i]});
}

void CanvasBatches::Submit(DrawItem common, const RenderView* view, DrawList& list) {
    if (m_Runs.empty()) return;
    // One test for all runs, against bounds moved into the world. Without a view nothing is
    // culled.
    if (view && !view->frustum.Intersects(Bounds::MinMax(m_Min, m_Max).Transformed(*common.localToWorld))) return;
    const Matrix4x4* rootToWorld = common.localToWorld;
    for (const Run& run : m_Runs) {
        if (view && !view->SeesLayer(run.layer)) continue;
        // The item holds a pointer, so the product is handed to the list to outlive this step.
        // Placed runs share the root's matrix.
        common.localToWorld = run.isLocal ? list.Keep(*rootToWorld * run.toRoot) : rootToWorld;
        common.geometry = run.isFull ? &m_Full : &m_Compact;
        common.firstIndex = run.firstIndex;
        common.indexCount = run.indexCount;
        common.material = run.material.get();
        common.mainTexture = run.texture ? run.texture.get() : nullptr;
        common.stencil = run.stencil();
        common.writesColor = run.writesColor;
        // Materials of different queues must not undo the order of the hierarchy, unless one asks to be drawn early.
        const bool isEarly = run.material && run.material->renderQueue() < RenderQueue::kTransparent;
        // A run with a stencil is never moved forward, because it depends on the masks drawn
        // before it.
        common.queue = isEarly && !run.hasStencil ? -1 : RenderQueue::kTransparent;
        list.Add(common);
    }
}

} // namespace Engine
