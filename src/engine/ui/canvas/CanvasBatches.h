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

    void Clear();
    /// Appends the mesh, transformed and tinted, and cut to `clip` if there is one.
    void Add(const Look& look, const MeshBuilder& mesh, const Matrix4x4& toRoot, Color tint,
             const std::optional<Rect>& clip);
    /// Adds a draw like `common` for each run that the view sees; without a view, for all.
    void Submit(DrawItem common, const RenderView* view, DrawList& list);

    int count() const { return static_cast<int>(m_Runs.size()); }

private:
    struct Run {
        Look look;
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    void AddClipped(std::array<uint32_t, 3> triangle, const Rect& clip);

    Geometry m_Geometry;
    std::vector<Run> m_Runs;
    /// Around all vertices; gathered as they are added, while they are in the processor's cache.
    Vector3 m_Min, m_Max;
};

} // namespace Engine
