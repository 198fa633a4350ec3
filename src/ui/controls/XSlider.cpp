/*
 * Clears the slider's own two events before the base teardown and the inherited value-changed
 * event after it.
 */
#include "ui/controls/XSlider.h"

namespace XGUI {

void XSlider::OnDestroy() {
    onEndDrag.Clear();
    onClick.Clear();
    Slider::OnDestroy();
    ClearEvent();
}

} // namespace XGUI
