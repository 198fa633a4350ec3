#pragma once

#include "engine/render/DrawSource.h"
#include "engine/ui/canvas/CanvasBatches.h"
#include "engine/ui/canvas/CanvasOutline.h"

namespace Engine {

/// Keeps the batches of a canvas in step with its graphics. A frame in which nothing visible has changed only compares
/// version numbers. The content of a root canvas also updates and draws that of the canvases below it.
class HOST_ONLY CanvasContent final : public DrawSource {
public:
    explicit CanvasContent(Canvas& canvas) : m_Canvas(canvas) {}

    /// Updates every canvas, then tells the graphics that a mask has come to hide or to show.
    static void UpdateAll();

    void SetRoot(bool isRoot);
    void Clear();
    /// As the hierarchy is now. The canvas must be enabled.
    const CanvasOutline& CurrentOutline();
    int batchCount() const { return m_Batches.count(); }

private:
    /// What holds for all that is below one root canvas in this frame.
    struct Pass {
        Matrix4x4 worldToRoot;
        /// The part of the root's plane that can be seen, if that is known.
        std::optional<Rect> view;
        std::vector<Ref<Graphic>>& cullChanges;
    };

    struct ScopeState {
        float alpha = 1;
        int layer = 0;
        std::optional<Rect> clip;

        bool operator==(const ScopeState&) const = default;
    };

    /// What a graphic's meshes hold, beside the bounds of what they cover in its local space.
    struct Coverage {
        bool isEmpty = true;
        bool isTransparent = true;
    };

    /// Where an entry of the outline was last found. Every frame reads it for each entry that moved, so it holds no
    /// more than that needs, in one cache line: the matrix into the root's space is made again where it is used, and
    /// the coverage's bounds, which only a clip or a view asks for, lie apart.
    struct alignas(64) Placement {
        /// The transform's slot in TransformArrays, as of `m_SlotGeneration`, so that a frame reads its pose without
        /// visiting the object.
        int32_t slot = -1;
        uint32_t worldVersion = 0;
        uint32_t revision = 0;
        /// The entry's, so that placing a graphic that has only moved need not read the entry.
        uint32_t scope = 0;
        std::optional<Rect> clip;
        /// Where the last batching put its vertices, if all went to one movable span.
        CanvasBatches::Span span{.isMovable = false};
        bool isShown = false;
        /// Its mask is not that of its scope, so the scope does not tell when the mask moves.
        bool hasOwnMask = false;
        bool crossesClip = false;
        /// As of `revision`, which changes with both, so that placing a graphic that has only moved need not read it:
        /// what the graphic was told of its cull, and whether its tint and the scope's alpha leave nothing to see.
        bool isCulled = false;
        bool isFaded = false;
        CanvasOutline::Role role = CanvasOutline::Role::Draw;
        /// As of `revision`, so that placing a graphic that has only moved reads none of its vertices.
        Coverage coverage;
    };
    static_assert(sizeof(Placement) == 64, "a placement fills one cache line");

    void Submit(const RenderView& view, DrawList& list) override;
    void SubmitOverlay(DrawList& list) override;
    void SubmitTree(const Matrix4x4& rootToWorld, const RenderView* view, DrawList& list);

    void Update(const Pass& pass, float alpha);
    void UpdateScopes(const Pass& pass, float alpha);
    /// Says whether the batches must be made again; a graphic that has only moved is moved in them. Without
    /// `mayBeRevised`, no graphic has been revised since the last update, so the graphic's own is not read.
    bool UpdatePlacement(const Pass& pass, size_t index, bool mayBeRevised);
    static Coverage CoverageOf(const Graphic& graphic, Rect& bounds);
    /// Places the entry again and gives the matrix from its graphic's space into the root's. `isRevised` says that
    /// the graphic or its scope may have changed since the last placement, rather than only its place.
    Matrix4x4 Place(const Pass& pass, const CanvasOutline::Entry& entry, size_t index, bool isRevised);
    void Rebatch(const Pass& pass);

    Canvas& m_Canvas;
    CanvasOutline m_Outline;
    uint32_t m_PlacedGeneration = 0;
    uint32_t m_SlotGeneration = 0;
    /// `Graphic::revisions()` after the last placement: while it is the same, every placement's revision still holds.
    uint64_t m_PlacedRevisions = 0;
    std::optional<Rect> m_PlacedView;
    std::vector<ScopeState> m_ScopeStates;
    /// What the scopes' alphas were last worked out from. While it is the same, so are they, and the groups need not
    /// be read: a crowd's plates each have one.
    struct AlphaSource {
        uint32_t outline = 0;
        uint64_t groupChanges = 0;
        uint32_t above = 0;
        bool operator==(const AlphaSource&) const = default;
    };
    std::optional<AlphaSource> m_ScopeAlphaSource;
    std::vector<bool> m_ScopeChanged;
    /// The first scope of each canvas, with the layer that its canvas had at the last working out.
    std::vector<std::pair<size_t, int>> m_ScopeLayers;
    /// The last working out changed no scope and found no mask, so that while the alphas and layers are the same, so
    /// is every scope's state, and none has changed.
    bool m_ScopesSettled = false;
    std::vector<Placement> m_Placements;
    /// Of each placement's coverage, as of its revision.
    std::vector<Rect> m_CoverageBounds;
    CanvasBatches m_Batches;
};

} // namespace Engine
