/*
 * Computes drawing orders relative to the nearest canvas above an object and writes them to its
 * renderers, to a canvas of its own, or to the range of its sprite mask. A change of the outer
 * canvas is not noticed here; the subtree has to be refreshed through the hook in CoreHooks.
 */
#include "ui/XSortingOrder.h"

#include "core/CoreHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Raycaster.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr int kMaskedOrders = 50;

// The search starts at the parent because the object may carry a canvas that Apply itself has set.
// With an outer order of 10 and an offset of 5 it gets 15; counting from itself, the next pass
// would give 20.
Ref<Canvas> CanvasAbove(const Ref<Transform>& node) {
    const Ref<Transform> parent = node->parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

int OrderOf(const Ref<Canvas>& canvas) {
    return canvas ? canvas->sortingOrder() : 0;
}

void UpdateSubtree(SceneObject& root) {
    for (const auto& order : root.GetComponentsInChildren<XSortingOrder>(true))
        if (order) order->UpdateSortingOrder();
    for (const auto& order : root.GetComponentsInChildren<XSpriteMaskOrder>(true)) order->UpdateSortingOrder();
}

// The assignment runs during static initialisation, and the flag exists only to give it a place.
[[maybe_unused]] const bool s_Hooked = (CoreHooks::updateSortingOrders = UpdateSubtree);

} // namespace

void XSortingOrder::set_sortingOrder(int order) {
    m_SortingOrder = order;
    Apply();
}

void XSortingOrder::set_isUI(bool isUI) {
    m_IsUI = isUI;
    Apply();
}

const std::vector<Ref<Renderer>>& XSortingOrder::CacheRenderers() {
    // An empty list counts as not yet searched, so an object without renderers is searched again
    // on each call.
    if (m_Renderers.empty()) GetComponentsInChildren(true, m_Renderers);
    return m_Renderers;
}

Ref<Renderer> XSortingOrder::CacheRenderer() const {
    return Cached(m_Renderer);
}

void XSortingOrder::UpdateSortingOrder() {
    m_Renderers.clear();
    Apply();
}

Ref<Canvas> XSortingOrder::GetRootCanvas() const {
    return CanvasAbove(transform());
}

void XSortingOrder::Apply() {
    const int order = OrderOf(GetRootCanvas()) + m_SortingOrder;
    if (!m_IsUI) {
        for (const Ref<Renderer>& renderer : CacheRenderers())
            if (renderer) renderer->sortingOrder = order;
        return;
    }
    Ref<Canvas> canvas = GetComponent<Canvas>();
    if (!canvas) {
        canvas = AddComponent<Canvas>();
        // A nested canvas needs a raycaster of its own to receive pointer events.
        AddComponent<Raycaster>();
    }
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(order);
}

void XSpriteMaskOrder::UpdateSortingOrder() {
    const Ref<SpriteMask> mask = Cached(m_Mask);
    if (!mask) return;
    const int base = OrderOf(GetRootCanvas());
    mask->isCustomRangeActive = true;
    mask->frontSortingOrder = base + kMaskedOrders;
    // The range begins one below the canvas, so that its own order falls inside: an order of 10
    // gives 9 to 60.
    mask->backSortingOrder = base - 1;
}

Ref<Canvas> XSpriteMaskOrder::GetRootCanvas() const {
    return CanvasAbove(transform());
}

} // namespace XGUI
