#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/graphics/MeshBuilder.h"

namespace Engine {

/// The triangles of one canvas in the space of its root, in runs that each take one draw call.
class HOST_ONLY CanvasBatches {
public:
    /// Each level of stencil masks takes one bit.
    static constexpr int kMaxStencilDepth = 7;

    /// What the triangles of one run have in common.
    struct Look {
        Ref<Material> material;
        Ref<Texture> texture;
        int layer = 0;
        std::optional<StencilState> stencil;
        bool writesColor = true;

        bool operator==(const Look&) const = default;
    };

    /// The state for drawing below that many masks, and for marking and unmarking the shape of one more.
    static std::optional<StencilState> StencilInside(int depth);
    static StencilState StencilBegin(int depth);
    static StencilState StencilEnd(int depth);

    /// Where a mesh's vertices went. Only compact vertices that were not cut can be moved in place.
    struct Span {
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        /// The run that holds the first vertex, or the next one to be added.
        uint32_t firstRun = 0;
        bool isMovable = true;
    };

    void Clear();
    /// Appends the mesh, transformed and tinted, and cut to `clip` if there is one.
    Span Add(const Look& look, const MeshBuilder& mesh, const Matrix4x4& toRoot, Color tint,
             const std::optional<Rect>& clip);
    /// Places the compact vertices of earlier Adds again, for meshes that have only moved with one matrix.
    void Move(const Span& span, const Matrix4x4& toRoot);
    /// Adds a draw like `common` for each run that the view sees; without a view, for all.
    void Submit(DrawItem common, const RenderView* view, DrawList& list);

    int count() const { return static_cast<int>(m_Runs.size()); }

private:
    /// A stencil state in a byte for each of its fields.
    struct CompactStencil {
        uint8_t reference = 0;
        uint8_t compare = 0;
        uint8_t operation = 0;
        uint8_t readMask = 0;
        uint8_t writeMask = 0;

        static CompactStencil From(const StencilState& state);
        StencilState state() const;
    };

    /// A run fills two cache lines, so that moving a local run touches no more: its matrix, which is all that the move
    /// writes, and the rest, which holds what the move reads and what drawing reads besides the matrix. The look is
    /// kept in its parts, its stencil and layer in bytes, to fit in that line.
    struct alignas(64) Run {
        Run(const Look& look, uint32_t firstIndex, uint32_t indexCount, bool isFull);

        bool Has(const Look& look) const;
        std::optional<StencilState> stencil() const {
            return hasStencil ? std::optional(compactStencil.state()) : std::nullopt;
        }

        Matrix4x4 toRoot;
        /// Compact vertices only.
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        /// Around the vertices of a local run, in its mesh's space.
        Vector3 localMin, localMax;
        uint32_t firstIndex;
        uint32_t indexCount;
        Ref<Material> material;
        Ref<Texture> texture;
        CompactStencil compactStencil;
        /// The object layers are fewer than 256.
        uint8_t layer;
        bool hasStencil : 1;
        bool writesColor : 1;
        /// In m_Full rather than m_Compact.
        bool isFull : 1;
        /// The vertices of a compact run that holds one mesh alone stay in that mesh's space, and the run is drawn
        /// with `toRoot`: moving the mesh then writes a matrix rather than every vertex. A mesh that another joins is
        /// placed in the root's space.
        bool isLocal : 1;
    };
    static_assert(sizeof(Run) == 128, "a run fills two cache lines");

    /// A matrix that mirrors or flattens would turn the triangles' faces if the draw carried it, so such a mesh is
    /// placed in the root's space, where its triangles keep the winding that they have always had.
    static bool KeepsFaces(const Matrix4x4& toRoot);
    /// Places the vertices of a local run in the root's space.
    void PlaceInRoot(Run& run, const Matrix4x4& toRoot);
    void AddFull(const MeshBuilder& mesh, const Matrix4x4& toRoot, Color tint, const std::optional<Rect>& clip);
    void AddClipped(std::array<uint32_t, 3> triangle, const Rect& clip);
    void Include(const Vector3& position) {
        m_Min = Vector3::Min(m_Min, position);
        m_Max = Vector3::Max(m_Max, position);
    }

    /// Most graphics are drawn from compact vertices; those that need more of a vertex, or are cut, from full ones.
    Geometry m_Compact;
    Geometry m_Full;
    /// The compact vertices' positions in the space of their graphics, for moving them.
    std::vector<Vector3> m_LocalPositions;
    std::vector<Run> m_Runs;
    /// Around all vertices; gathered as they are added or moved, while they are in the processor's cache. Moves only
    /// widen it until the next Clear.
    Vector3 m_Min = Vector3::one() * Math::kInfinity;
    Vector3 m_Max = -Vector3::one() * Math::kInfinity;
};

} // namespace Engine
