/*
 * Spreads the active child rectangles over an ellipse by giving each a multiple of one angle step,
 * which is derived anew from their number on every lay-out.
 */
#include "ui/lists/XCircleLayout.h"

#include <cmath>

using namespace Engine;

namespace XGUI {

namespace {
constexpr float kFullTurn = 6.2831855f;
}

void XCircleLayout::CaclRadius(int count) {
    radian = count != 0 ? kFullTurn / float(count) : 0;
    const Vector2 size = transform()->sizeDelta();
    radiusX = size.x * 0.5f;
    radiusY = size.y * 0.5f;
}

Routine XCircleLayout::LayoutRoutine() {
    co_await NextFrame();
    RefreshLayout();
}

void XCircleLayout::RefreshLayout() {
    const Ref<Transform> rect = transform();
    std::vector<Ref<Transform>> placed;
    for (const Ref<Transform>& child : rect->GetChildren())
        if (child->hasRect() && child->sceneObject()->activeInHierarchy()) placed.push_back(child);
    if (placed.empty()) return;
    CaclRadius(int(placed.size()));
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const float angle = float(k) * radian;
        // Sine for x and cosine for y start at the top and go clockwise: with 4 children, child 0
        // lands at (0, radiusY) and child 1, a quarter turn on, at (radiusX, 0).
        placed[k]->set_localPosition(Vector3(std::sin(angle) * radiusX, std::cos(angle) * radiusY, 0));
    }
}

} // namespace XGUI
