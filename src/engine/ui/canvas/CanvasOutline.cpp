/*
 * Flattens the hierarchy below a canvas into entries in drawing order, scopes that hold what
 * entries share, and nested canvases that sort on their own. Refresh does nothing while the top's
 * tree version stands; otherwise Collect walks depth first and opens scopes for the canvases,
 * groups and rectangle masks it meets.
 */
#include "engine/ui/canvas/CanvasOutline.h"

#include "engine/ui/canvas/CanvasBatches.h"
#include "engine/ui/graphics/StencilMask.h"

namespace Engine {
namespace {

/// The components of one object that matter to an outline. All but the canvas are enabled.
struct Parts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    RectMask* rectMask = nullptr;
    StencilMask* stencilMask = nullptr;
};

template <class T> bool Take(UiBehaviour* component, T*& slot) {
    T* found = slot ? nullptr : dynamic_cast<T*>(component);
    if (found) slot = found;
    return found;
}

Parts PartsOf(const SceneObject& object) {
    Parts parts;
    for (const Ref<Component>& each : object.components().subspan(1)) {
        auto* component = dynamic_cast<UiBehaviour*>(each.get());
        if (!component) continue;
        if (component->IsActive()) {
            Take(component, parts.graphic) || Take(component, parts.group) || Take(component, parts.canvas) ||
                Take(component, parts.rectMask) || Take(component, parts.stencilMask);
        } else if (!component->awaitsDestruction()) {
            // A canvas that is off is still reported, because Collect then leaves out everything
            // below it; other parts that are off simply do not count.
            Take(component, parts.canvas);
        }
    }
    return parts;
}

} // namespace

void CanvasOutline::Refresh(Canvas& canvas) {
    const Ref<Transform> top = canvas.transform();
    if (!m_Scopes.empty() && m_TreeVersion == top->treeVersion()) return;
    Clear();
    m_TreeVersion = top->treeVersion();
    m_Scopes.push_back({0, &canvas, nullptr, nullptr});
    Collect(top, 0, 0);
}

void CanvasOutline::Clear() {
    m_Scopes.clear();
    m_Entries.clear();
    m_Nested.clear();
    ++m_Generation;
}

void CanvasOutline::Collect(const Ref<Transform>& node, size_t scope, int stencilDepth) {
    const Ref<SceneObject> object = node->sceneObject();
    if (!object->activeSelf()) return;
    const Parts parts = PartsOf(*object);

    if (parts.canvas && m_Scopes.front().canvas != parts.canvas) {
        if (!parts.canvas->IsActive()) return;
        if (parts.canvas->overrideSorting()) return m_Nested.push_back({parts.canvas, scope});
        scope = Open(scope);
        m_Scopes[scope].canvas = parts.canvas;
    }
    if (parts.group) {
        scope = Open(scope);
        m_Scopes[scope].group = parts.group;
    }

    // Taken before a rectangle mask opens its scope, so the mask clips the children but not the
    // graphic on its own object.
    const size_t ownScope = scope;
    const auto add = [&](Role role) { m_Entries.push_back({parts.graphic, node, ownScope, role, stencilDepth}); };
    // Depths 0 to 6 can still open a stencil mask. At 7 the bits are used up, and the graphic is
    // drawn as a plain one.
    const bool isStencil = parts.graphic && parts.stencilMask && stencilDepth < CanvasBatches::kMaxStencilDepth;
    if (parts.graphic) add(isStencil && !parts.stencilMask->showMaskGraphic() ? Role::DrawNothing : Role::Draw);
    if (isStencil) add(Role::BeginStencil);
    if (parts.rectMask) {
        scope = Open(scope);
        m_Scopes[scope].mask = parts.rectMask;
    }
    for (const Ref<Transform>& child : node->children()) Collect(child, scope, stencilDepth + isStencil);
    // Comes after the children, at the depth of BeginStencil, so that the mark lasts exactly as
    // long as they are drawn.
    if (isStencil) add(Role::EndStencil);
}

size_t CanvasOutline::Open(size_t parent) {
    m_Scopes.push_back({parent, m_Scopes[parent].canvas, m_Scopes[parent].mask, nullptr});
    return m_Scopes.size() - 1;
}

} // namespace Engine
