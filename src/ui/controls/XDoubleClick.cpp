/*
 * Reports a run of clicks once: the first click schedules the report, and later ones only raise
 * the count.
 */
#include "ui/controls/XDoubleClick.h"

namespace XGUI {

void XDoubleClick::OnPointerClick(const Ref<Engine::PointerEvent>& eventData) {
    if (eventData->dragging) return;
    clickCount = eventData->clickCount;
    if (clickCount == 1) CallAfter(kReportDelay, &XDoubleClick::onClicks);
}

} // namespace XGUI
