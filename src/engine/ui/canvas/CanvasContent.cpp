/*
 * Turns a canvas's outline into draw batches and keeps them current with as little work as a frame
 * allows. UpdateAll visits the root canvases; for each, Update refreshes the outline, works out
 * the scopes' alpha, layer and clip, then places the entries against them. An entry that has only
 * moved is moved within the batches where it can be; other visible changes lead to one Rebatch of
 * that canvas. Nested canvases keep batches of their own, but are updated and submitted through
 * the canvas above them.
 */
#include "engine/ui/canvas/CanvasContent.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/TransformArrays.h"
#include "engine/ui/canvas/RectGeometry.h"

#include <bit>

namespace Engine {
namespace {

using Role = CanvasOutline::Role;

/// Further from the canvas's plane than this, perspective may show what lies beside the view.
constexpr float kFlatDepth = 1;

struct ContentStatics {
    Ref<Material> stencilMaterial = New<Material>(Shader::Find("Engine/InterfaceMask"));
};

EngineStatic<ContentStatics> s_Statics;

Rect RectOfMask(const RectMask& mask, const Matrix4x4& worldToRoot) {
    const Ref<Transform> rect = mask.transform();
    return RectGeometry::TransformRect(worldToRoot * rect->localToWorldMatrix(), rect->rect());
}

/// The mask's rectangle within those of the masks around it.
Rect ClipOfMask(const RectMask& mask, const Matrix4x4& worldToRoot) {
    const Rect own = RectOfMask(mask, worldToRoot);
    const Ref<RectMask> outer = RectMask::Above(mask.transform());
    return outer ? Rect::Intersection(own, ClipOfMask(*outer, worldToRoot)) : own;
}

bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

/// Whether the bounds still say where the graphic is seen. One that is parked far away counts, even when tilted.
bool IsFlatEnough(const Matrix4x4& toRoot, const Rect& localBounds, const Rect& bounds, const Rect& view) {
    // The most that the tilt can add to the depth of a point in the bounds. A depth row of 0.005
    // and 0 with lengths of 40 and 60 gives 0.5; with an offset of 0.2 that stays below the limit
    // of 1.
    const float reach = (std::abs(toRoot.m20) + std::abs(toRoot.m21)) *
                        (localBounds.min().magnitude() + localBounds.size().magnitude());
    const bool isFarAway = !bounds.Overlaps(Rect(view.min() - view.size(), view.size() * 3));
    return std::abs(toRoot.m23) + reach < kFlatDepth || isFarAway;
}

/// Straight from the transforms' arrays. A destroyed transform is read through its object, which reports it; only then
/// is the entry read.
uint32_t WorldVersionOf(const CanvasOutline::Entry& entry, int32_t slot) {
    TransformArrays& arrays = TransformArrays::All();
    return arrays.flags(slot).destroyed ? entry.transform->worldVersion() : arrays.WorldVersion(slot);
}

const Matrix4x4& WorldMatrixOf(const CanvasOutline::Entry& entry, int32_t slot) {
    TransformArrays& arrays = TransformArrays::All();
    return arrays.flags(slot).destroyed ? entry.transform->localToWorldMatrix() : arrays.WorldMatrix(slot);
}

} // namespace

void CanvasContent::UpdateAll() {
    // Gathered over all roots and told only at the end, since a handler may change the hierarchy
    // or the graphics that the walk is still reading.
    std::vector<Ref<Graphic>> cullChanges;
    Canvas::ForEachRoot([&](Canvas& root) {
        const Ref<Transform> rect = root.transform();
        Pass pass{rect->worldToLocalMatrix(), std::nullopt, cullChanges};
        // A world canvas has no view, so its graphics are never taken as off screen.
        if (root.renderMode() != CanvasMode::World) pass.view = rect->rect();
        // Starts at the parent because a group on the root itself opens a scope in the outline;
        // counted here too, its alpha of 0.5 would come out as 0.25.
        root.content().Update(pass, CanvasGroup::EffectOn(rect->parent()).alpha);
    });
    for (const Ref<Graphic>& graphic : cullChanges)
        Guarded(graphic.get(), "onCullStateChanged", [&] { graphic->onCullStateChanged(graphic->isCulled()); });
}

void CanvasContent::SetRoot(bool isRoot) {
    Clear();
    if (isRoot)
        StartDrawing();
    else
        StopDrawing();
}

void CanvasContent::Clear() {
    m_Outline.Clear();
    m_Batches.Clear();
}

const CanvasOutline& CanvasContent::CurrentOutline() {
    m_Outline.Refresh(m_Canvas);
    return m_Outline;
}

void CanvasContent::Update(const Pass& pass, float alpha) {
    m_Outline.Refresh(m_Canvas);
    bool changed = m_PlacedGeneration != m_Outline.generation() || m_PlacedView != pass.view;
    if (changed) {
        m_PlacedGeneration = m_Outline.generation();
        m_PlacedView = pass.view;
        // Fresh placements are not shown and have no movable span, so none of them can move
        // vertices that were batched for the old outline. `changed` stays true, so Rebatch
        // follows.
        m_Placements.assign(m_Outline.entries().size(), {});
        m_CoverageBounds.assign(m_Placements.size(), Rect());
        for (size_t i = 0; i < m_Placements.size(); ++i) {
            m_Placements[i].scope = static_cast<uint32_t>(m_Outline.entries()[i].scope);
            m_Placements[i].role = m_Outline.entries()[i].role;
        }
    }
    // Slots are looked up again when the arrays' generation changes, and must be right before any
    // placement reads its pose through them.
    if (const uint32_t generation = TransformArrays::All().generation(); changed || m_SlotGeneration != generation) {
        m_SlotGeneration = generation;
        for (size_t i = 0; i < m_Placements.size(); ++i)
            m_Placements[i].slot = m_Outline.entries()[i].transform->slot();
    }

    UpdateScopes(pass, alpha);
    const bool mayBeRevised = changed || Graphic::revisions() != m_PlacedRevisions;
    // `|=` does not stop at the first change: Rebatch reads every placement, so all must be
    // brought up to date first.
    for (size_t i = 0; i < m_Placements.size(); ++i) changed |= UpdatePlacement(pass, i, mayBeRevised);
    if (changed) Rebatch(pass);
    m_PlacedRevisions = Graphic::revisions();

    // Nested canvases share the root's space, view and list of cull changes. Of the scope around
    // them, only the alpha is passed on.
    for (const CanvasOutline::Nested& nested : m_Outline.nested())
        nested.canvas->content().Update(pass, m_ScopeStates[nested.scope].alpha);
}

void CanvasContent::UpdateScopes(const Pass& pass, float alpha) {
    const std::vector<CanvasOutline::Scope>& scopes = m_Outline.scopes();
    const AlphaSource source{m_Outline.generation(), CanvasGroup::alphaChanges(), std::bit_cast<uint32_t>(alpha)};
    const bool sameAlphas = m_ScopeAlphaSource == source;
    m_ScopeAlphaSource = source;
    // A scope's state comes from its alpha, its canvas's layer and its masks. Without masks, while the alphas and the
    // canvases' layers are the same, every state stays as it was and the scopes are not read: a crowd's plates each
    // open one.
    const auto sameLayers = [&] {
        // The kept indices fit the scopes only while the outline is the same, so `sameAlphas`,
        // which covers its generation, must be tested first.
        return std::ranges::all_of(m_ScopeLayers, [&](const std::pair<size_t, int>& kept) {
            return scopes[kept.first].canvas->sceneObject()->layer() == kept.second;
        });
    };
    // Settled also means that the last pass left every changed flag false, so the placements can
    // read the flags as they are.
    if (sameAlphas && m_ScopesSettled && sameLayers()) return;

    m_ScopeStates.resize(scopes.size());
    m_ScopeChanged.resize(scopes.size());
    m_ScopeLayers.clear();
    bool anyChanged = false;
    bool hasMasks = false;
    for (size_t i = 0; i < scopes.size(); ++i) {
        const CanvasOutline::Scope& scope = scopes[i];
        // A parent is opened before its children, so its state is already this frame's. The first
        // scope is its own parent and starts from the alpha handed in.
        ScopeState state = i == 0 ? ScopeState{alpha, 0, std::nullopt} : m_ScopeStates[scope.parent];
        state.layer = scope.canvas->sceneObject()->layer();
        if (i == 0 || scope.canvas != scopes[scope.parent].canvas) m_ScopeLayers.emplace_back(i, state.layer);
        // Same alphas imply the same outline, so index `i` still means the same scope. Otherwise a
        // group of 0.4 within 0.5 gives 0.2, or 0.4 if it ignores its parents.
        if (sameAlphas)
            state.alpha = m_ScopeStates[i].alpha;
        else if (scope.group)
            state.alpha = scope.group->alpha() * (scope.group->ignoreParentGroups() ? 1 : state.alpha);
        // Open copies the parent's mask, so a difference means that this scope was opened for a
        // mask of its own.
        if (scope.mask != scopes[scope.parent].mask) {
            const Rect own = RectOfMask(*scope.mask, pass.worldToRoot);
            state.clip = state.clip ? Rect::Intersection(own, *state.clip) : own;
            hasMasks = true;
        }
        m_ScopeChanged[i] = std::exchange(m_ScopeStates[i], state) != state;
        anyChanged |= m_ScopeChanged[i];
    }
    // A mask may move while alphas and layers stay the same, so with masks the scopes are worked
    // out every frame. After a change, one more pass is needed to bring the flags back to false.
    m_ScopesSettled = !anyChanged && !hasMasks;
}

bool CanvasContent::UpdatePlacement(const Pass& pass, size_t index, bool mayBeRevised) {
    const CanvasOutline::Entry& entry = m_Outline.entries()[index];
    Placement& placement = m_Placements[index];
    const bool isRevised =
        (mayBeRevised && placement.revision != entry.graphic->revision()) || m_ScopeChanged[placement.scope];
    const bool changed = isRevised || placement.worldVersion != WorldVersionOf(entry, placement.slot);
    // A mask of the graphic's own may have moved while the graphic stood still, so such a graphic
    // is placed every frame.
    if (!changed && !placement.hasOwnMask) return false;

    const bool wasShown = placement.isShown;
    const std::optional<Rect> oldClip = placement.clip;
    const Matrix4x4 toRoot = Place(pass, entry, index, isRevised);
    // Nothing to do for a graphic hidden before and after, or one placed again only for its own
    // mask whose clip came out the same.
    if (!(wasShown || placement.isShown) || !(changed || placement.clip != oldClip)) return false;
    // Moving in place needs whole vertices and an unchanged look: a revision, a new clip or a cut
    // may alter the mesh, and a graphic that appears or vanishes alters the runs.
    if (!isRevised && wasShown && placement.isShown && placement.clip == oldClip && !placement.crossesClip &&
        placement.span.isMovable) {
        m_Batches.Move(placement.span, toRoot);
        return false;
    }
    return true;
}

CanvasContent::Coverage CanvasContent::CoverageOf(const Graphic& graphic, Rect& bounds) {
    Coverage coverage;
    Vector2 min(Math::kInfinity, Math::kInfinity);
    Vector2 max = -min;
    for (const Graphic::Layer& layer : graphic.layers()) {
        for (const Vertex& vertex : std::as_const(*layer.mesh).vertices()) {
            min = Vector2::Min(min, vertex.position.xy());
            max = Vector2::Max(max, vertex.position.xy());
            coverage.isEmpty = false;
            coverage.isTransparent &= vertex.color.a == 0;
        }
    }
    // Without vertices the corners are still infinite, so the graphic's rectangle stands in, and a
    // mask can still cull the graphic by it.
    bounds = coverage.isEmpty ? graphic.GetPixelAdjustedRect() : Rect(min, max - min);
    return coverage;
}

Matrix4x4 CanvasContent::Place(const Pass& pass, const CanvasOutline::Entry& entry, size_t index, bool isRevised) {
    Placement& placement = m_Placements[index];
    // The graphic, the entry and the coverage's bounds are read only when needed: a crowd's plates have only moved.
    const auto graphic = [&]() -> Graphic& { return *entry.graphic; };
    const auto coverageBounds = [&]() -> Rect& { return m_CoverageBounds[index]; };
    const ScopeState& scope = m_ScopeStates[placement.scope];
    // Assigning a mask revises the graphic, so one that has only moved keeps its clip, unless the clip is that of a
    // mask of its own, which may have moved too.
    if (isRevised || placement.hasOwnMask) {
        const Ref<RectMask> assigned = graphic().assignedMask().Lock();
        // An assigned mask that is off leaves the scope's clip in force, but the flag stays set,
        // so the graphic is placed each frame and notices when the mask comes on.
        placement.hasOwnMask = assigned && assigned != m_Outline.scopes()[placement.scope].mask;
        if (!graphic().maskable())
            placement.clip.reset();
        else if (placement.hasOwnMask && assigned->IsActive())
            placement.clip = ClipOfMask(*assigned, pass.worldToRoot);
        else
            placement.clip = scope.clip;
    }

    // A graphic that has only moved, and whose coverage does not hang on its rectangle, is not read unless its cull
    // changes.
    const bool readsGraphic = isRevised || placement.coverage.isEmpty;
    // A change of scope alone leaves the vertices as they were, so they are not read again. Empty
    // coverage is, since its bounds come from the rectangle rather than from vertices.
    if (readsGraphic && (placement.revision != graphic().revision() || placement.coverage.isEmpty))
        placement.coverage = CoverageOf(graphic(), coverageBounds());
    const Coverage& coverage = placement.coverage;
    const Matrix4x4 toRoot = pass.worldToRoot * WorldMatrixOf(entry, placement.slot);
    // Only a clip or a view asks where the graphic lies, and a world canvas's plates have neither.
    const Rect bounds = placement.clip || pass.view ? RectGeometry::TransformRect(toRoot, coverageBounds()) : Rect();
    // With a clip from 0 to 100, bounds from 90 to 110 cross it and are cut, 120 to 140 are
    // culled, and 10 to 20 are neither.
    placement.crossesClip = placement.clip && !Encloses(*placement.clip, bounds);
    const bool isCulled = placement.crossesClip && !bounds.Overlaps(*placement.clip);
    const bool cullChanges = isCulled != (readsGraphic ? graphic().isCulled() : placement.isCulled);
    if (cullChanges) {
        graphic().set_isCulled(isCulled);
        pass.cullChanges.push_back(entry.graphic);
    }
    placement.isCulled = isCulled;

    const bool isOffScreen =
        pass.view && !bounds.Overlaps(*pass.view) && IsFlatEnough(toRoot, coverageBounds(), bounds, *pass.view);
    if (readsGraphic) placement.isFaded = scope.alpha * graphic().tint().a <= 0;
    // A material of its own may draw whatever the vertex colours say.
    const bool isInvisible =
        placement.isFaded || (coverage.isTransparent && graphic().material() == graphic().defaultMaterial());
    // Only colour draws are dropped for being invisible. A mask's stencil entries must stay, or
    // the graphics within would find no shape marked.
    placement.isShown = !coverage.isEmpty && !isCulled && !isOffScreen && placement.role != Role::DrawNothing &&
                        !(placement.role == Role::Draw && isInvisible);
    placement.worldVersion = WorldVersionOf(entry, placement.slot);
    // Read after set_isCulled, so that a revision it may have made is not met again next frame. A
    // graphic that was not read keeps the revision already stored.
    if (readsGraphic || cullChanges) placement.revision = graphic().revision();
    return toRoot;
}

void CanvasContent::Rebatch(const Pass& pass) {
    m_Batches.Clear();
    for (size_t i = 0; i < m_Placements.size(); ++i) {
        Placement& placement = m_Placements[i];
        placement.span = {.isMovable = false};
        if (!placement.isShown) continue;
        const CanvasOutline::Entry& entry = m_Outline.entries()[i];
        const Graphic& graphic = *entry.graphic;
        const Matrix4x4 toRoot = pass.worldToRoot * WorldMatrixOf(entry, placement.slot);
        Color tint = graphic.tint();
        tint.a *= m_ScopeStates[entry.scope].alpha;

        CanvasBatches::Look look;
        look.layer = m_ScopeStates[entry.scope].layer;
        look.writesColor = entry.role == Role::Draw;
        if (entry.role == Role::BeginStencil)
            look.stencil = CanvasBatches::StencilBegin(entry.stencilDepth);
        else if (entry.role == Role::EndStencil)
            look.stencil = CanvasBatches::StencilEnd(entry.stencilDepth);
        else if (graphic.maskable())
            look.stencil = CanvasBatches::StencilInside(entry.stencilDepth);

        for (const Graphic::Layer& layer : graphic.layers()) {
            look.texture = layer.texture;
            if (!look.writesColor)
                look.material = s_Statics->stencilMaterial;
            else
                look.material = layer.material ? layer.material : graphic.material();
            // The clip is passed only when it cuts something, since cut vertices could not be
            // moved in place later.
            const CanvasBatches::Span span =
                m_Batches.Add(look, *layer.mesh, toRoot, tint, placement.crossesClip ? placement.clip : std::nullopt);
            // The layers of a graphic are added one after the other, so their compact vertices are side by side.
            if (&layer == &graphic.layers().front())
                placement.span = span;
            else if (span.isMovable && placement.span.firstVertex + placement.span.vertexCount == span.firstVertex) {
                // Vertices 100 to 103 and 104 to 107 become one span of 8 from 100. A gap, or one
                // layer that cannot be moved, makes the whole graphic unmovable, and its next
                // visible move rebatches the canvas.
                placement.span.vertexCount += span.vertexCount;
                // A layer without triangles opens no run, so the next one may join the run before it.
                placement.span.firstRun = std::min(placement.span.firstRun, span.firstRun);
            } else
                placement.span.isMovable = false;
        }
    }
}

void CanvasContent::Submit(const RenderView& view, DrawList& list) {
    if (m_Canvas.IsOverlay()) return;
    if (m_Canvas.renderMode() == CanvasMode::Camera && m_Canvas.worldCamera() != view.camera) return;
    SubmitTree(m_Canvas.transform()->localToWorldMatrix(), &view, list);
}

void CanvasContent::SubmitOverlay(DrawList& list) {
    if (m_Canvas.IsOverlay()) SubmitTree(m_Canvas.transform()->localToWorldMatrix(), nullptr, list);
}

// The batches of nested canvases were made in the root's space too, so one matrix serves the whole
// tree, while each canvas brings its own sorting order.
void CanvasContent::SubmitTree(const Matrix4x4& rootToWorld, const RenderView* view, DrawList& list) {
    DrawItem common;
    common.localToWorld = &rootToWorld;
    common.sortPoint = rootToWorld.position();
    common.sortingOrder = m_Canvas.sortingOrder();
    m_Batches.Submit(common, view, list);
    for (const CanvasOutline::Nested& nested : m_Outline.nested())
        if (nested.canvas->IsActive()) nested.canvas->content().SubmitTree(rootToWorld, view, list);
}

} // namespace Engine
