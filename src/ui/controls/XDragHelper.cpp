/*
 * Moves an element with the pointer by keeping the distance between the two that was measured at
 * the press. Both handlers convert the pointer to a point on the canvas that OnStart looked up.
 */
#include "ui/controls/XDragHelper.h"

#include "engine/render/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/graphics/Image.h"

#include <cmath>

using namespace Engine;

namespace XGUI {

void XDragHelper::OnStart() {
    imgRect = transform();
    const Ref<Image> image = GetComponent<Image>();
    Ref<Canvas> owner;
    if (image)
        owner = image->canvas();
    else if (const Ref<Transform> parent = transform()->parent())
        owner = parent->GetComponent<Canvas>();
    canvas = owner ? owner->transform() : nullptr;
}

bool XDragHelper::PointOnCanvas(const Ref<PointerEvent>& eventData, Vector2& point) const {
    return canvas &&
           RectGeometry::ScreenPointToLocalPoint(canvas, eventData->position, eventData->enterEventCamera(), point);
}

void XDragHelper::OnPointerDown(const Ref<PointerEvent>& eventData) {
    Vector2 point;
    // An element at (100, 50) pressed at (90, 40) gives an offset of (10, 10), so a drag to (200,
    // 0) puts it at (210, 10) and it does not jump to the pointer.
    if (PointOnCanvas(eventData, point))
        offset = imgRect->anchoredPosition() - point;
    else
        imgRect->set_anchoredPosition(offset);
}

// On a screen 1920 wide, points with x from -960 to 960 are followed; beyond that the element
// stays where it last was.
void XDragHelper::OnDrag(const Ref<PointerEvent>& eventData) {
    Vector2 point;
    if (!PointOnCanvas(eventData, point)) return imgRect->set_anchoredPosition(offset);
    // The canvas point is compared with screen pixels, as the element's authors tuned it.
    if (std::abs(point.x) * 2 <= float(Screen::width()) && std::abs(point.y) * 2 <= float(Screen::height()))
        imgRect->set_anchoredPosition(offset + point);
}

} // namespace XGUI
