/*
 * Finds the graphics under a screen point in three steps. A search through the outlines of each
 * root canvas gathers rectangles that the ray crosses, a sort puts the front-most first, and
 * filters then drop hits that groups, masks or components refuse. Filters can run foreign code, so
 * they wait until the search has finished with the outlines.
 */
#include "engine/ui/canvas/Raycaster.h"

#include "engine/render/Camera.h"
#include "engine/scene/Guarded.h"
#include "engine/ui/canvas/CanvasContent.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/graphics/StencilMask.h"

namespace Engine {
namespace {

using Role = CanvasOutline::Role;

/// The search below one root canvas for rectangles that contain the point. It runs no code of others.
struct HitSearch {
    // One search serves one root, and `depth` runs on through its nested canvases, so a later
    // graphic has the greater number.
    Vector2 screenPoint;
    Ref<Camera> camera;
    Ray ray;
    std::vector<PointerHit>& hits;
    int depth = 0;

    void Visit(Canvas& canvas) {
        const CanvasOutline& outline = canvas.content().CurrentOutline();
        for (const CanvasOutline::Entry& entry : outline.entries()) {
            // The stencil entries repeat a graphic that has a drawing entry already; taking them
            // too would report it more than once.
            if (entry.role != Role::Draw && entry.role != Role::DrawNothing) continue;
            ++depth;
            if (!entry.graphic->raycastTarget()) continue;
            const std::optional<RectGeometry::Crossing> crossing = RectGeometry::Cross(*entry.transform, ray);
            if (!crossing || !entry.transform->rect().Contains(crossing->localPoint)) continue;
            // The nearest canvas decides, which need not be the one being visited: a canvas below
            // may share this outline and still needs its own raycaster.
            if (!TakesHit(*outline.scopes()[entry.scope].canvas, *crossing)) continue;
            hits.push_back({entry.graphic->sceneObject(), entry.graphic, camera,
                            entry.transform->TransformPoint(Vector3(crossing->localPoint)), screenPoint,
                            camera ? crossing->distance : 0, canvas.sortingOrder(), depth});
        }
        for (const CanvasOutline::Nested& nested : outline.nested()) Visit(*nested.canvas);
    }

    bool TakesHit(const Canvas& canvas, const RectGeometry::Crossing& crossing) const {
        const Ref<Raycaster> raycaster = canvas.GetComponent<Raycaster>();
        if (!raycaster || !raycaster->IsActive()) return false;
        if (crossing.isFromBehind && raycaster->ignoreReversedGraphics) return false;
        // The shift binds before the `&`: a canvas on layer 5 is hit only if bit 5 of the mask is
        // set. An overlay has no mask to ask.
        return !camera || (camera->cullingMask >> canvas.sceneObject()->layer() & 1);
    }
};

// The assigned mask is a shortcut to the nearest one. When it is gone or inactive the search
// starts from the graphic instead, and the point must lie in each mask on the way up.
bool IsInsideRectMasks(const PointerHit& hit) {
    Ref<RectMask> mask = hit.graphic->assignedMask().Lock();
    if (!mask || !mask->IsActive()) mask = RectMask::Above(hit.graphic->transform());
    for (; mask; mask = RectMask::Above(mask->transform()))
        if (!RectGeometry::ContainsScreenPoint(mask->transform(), hit.screenPosition, hit.camera)) return false;
    return true;
}

// A disabled behaviour has no say. A hit filter decides by itself, and a stencil mask limits only
// maskable graphics, by its rectangle and not its shape.
bool Allows(const Ref<Component>& component, const PointerHit& hit) {
    const auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (behaviour && !behaviour->isActiveAndEnabled()) return true;
    if (auto* filter = dynamic_cast<HitFilter*>(component.get()))
        return filter->IsRaycastLocationValid(hit.screenPosition, hit.camera);
    if (dynamic_cast<StencilMask*>(component.get()) && hit.graphic->maskable())
        return RectGeometry::ContainsScreenPoint(component->transform(), hit.screenPosition, hit.camera);
    return true;
}

bool PassesFilters(const PointerHit& hit) {
    Ref<Transform> node = hit.graphic->transform();
    if (!CanvasGroup::EffectOn(node).blocksRaycasts) return false;
    if (hit.graphic->maskable() && !IsInsideRectMasks(hit)) return false;
    for (; node; node = node->parent()) {
        const Ref<SceneObject> object = node->sceneObject();
        // The size is read again on each pass, so the loop stays within bounds if a filter removes
        // components.
        for (size_t i = 0; i < object->components().size(); ++i)
            if (!Allows(Ref<Component>(object->components()[i]), hit)) return false;
        // Tested after the components, so those on the self-sorting canvas's own object are still
        // asked.
        if (Canvas::SortsItselfAt(*node)) break;
    }
    return true;
}

/// Rises towards the viewer, by the same rules as drawing.
auto DrawingRank(const PointerHit& hit) {
    // NaN compares false with everything, which would break the strict order that sorting
    // requires.
    const auto orZero = [](float value) { return std::isnan(value) ? 0 : value; };
    const Ref<Canvas> root = hit.graphic->GetComponentInParent<Canvas>()->rootCanvas();
    // Infinity ranks overlays above the canvases of any camera with a finite depth.
    float cameraDepth = Math::kInfinity;
    float rootDistance = 0;
    if (hit.camera) {
        const Ref<Transform> eye = hit.camera->transform();
        const Vector3 offset = root->transform()->position() - eye->position();
        cameraDepth = hit.camera->depth;
        rootDistance = hit.camera->orthographic ? Vector3::Dot(offset, eye->forward()) : offset.magnitude();
    }
    // Compared from left to right. The distance is negated because nearer roots rank higher, and
    // the root's id keeps roots that tie apart, since `depth` counts only within one root.
    return std::tuple(orZero(cameraDepth), hit.sortingOrder, -orZero(rootDistance), root->instanceId(), hit.depth);
}

} // namespace

void Raycaster::FindHits(Vector2 screenPoint, std::vector<PointerHit>& hits) {
    hits.clear();
    Canvas::ForEachRoot([&screenPoint, &hits](Canvas& root) {
        const Ref<Camera> camera = root.eventCamera();
        if (!root.IsOverlay() && !(camera && camera->isActiveAndEnabled())) return;
        HitSearch{screenPoint, camera, RectGeometry::ScreenPointToRay(camera, screenPoint), hits}.Visit(root);
    });

    std::ranges::sort(hits, std::greater(), &DrawingRank);
    std::erase_if(hits, [](const PointerHit& hit) {
        bool passes = false;
        // `passes` starts out false, so a hit whose test does not run to its end is dropped.
        if (hit.graphic) Guarded(hit.graphic.get(), "hit test", [&] { passes = PassesFilters(hit); });
        return !passes;
    });
}

} // namespace Engine
