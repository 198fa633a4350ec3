/*
 * A drag event sets `isDrag`, and while it is set a click is dropped; the filter works because the
 * click arrives before the end-drag event clears the flag.
 */
#include "diagnostics/profiler/XProfilerDragButton.h"

using namespace Engine;

void XProfilerDragButton::OnPointerClick(const Ref<PointerEvent>& event) {
    if (event->button != PointerButton::Left || isDrag) return;
    Button::OnPointerClick(event);
    isDrag = false;
}

void XProfilerDragButton::OnDrag(const Ref<PointerEvent>& event) {
    isDrag = true;
    if (onDrag) onDrag(event);
}

void XProfilerDragButton::OnEndDrag(const Ref<PointerEvent>& /*event*/) {
    isDrag = false;
}

void XProfilerDragButton::OnDestroy() {
    Button::OnDestroy();
    onDrag = nullptr;
}
