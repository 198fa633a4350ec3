/*
 * Adds a timed long press to the engine's button. A press starts the timer, and a release, an exit
 * or disabling stops it; if it runs out first, `longCalled` stays set until the next press and
 * swallows the click that follows the release.
 */
#include "ui/controls/XNormalButton.h"

#include "engine/scene/Profiler.h"

using namespace Engine;

namespace XGUI {

void XNormalButton::OnPointerDown(const Ref<PointerEvent>& /*event*/) {
    longCalled = false;
    if (onLongClickHandler) {
        CancelAllCalls();
        CallAfter(longPressTime, &XNormalButton::OnLongClick);
    }
    // The base class's OnPointerDown is not called, so its pressed look does not appear.
    onPointerDown();
}

void XNormalButton::OnPointerUp(const Ref<PointerEvent>& /*event*/) {
    CancelAllCalls();
    onPointerUp();
}

void XNormalButton::OnPointerExit(const Ref<PointerEvent>& /*event*/) {
    CancelAllCalls();
    onPointerExit();
}

void XNormalButton::OnPointerClick(const Ref<PointerEvent>& event) {
    if (longCalled) return;
    if (Accepts(event)) Profiler::Marker("Button.onClick");
    Button::OnPointerClick(event);
}

void XNormalButton::OnSubmit() {
    if (longCalled)
        FlashPressed();
    else
        Button::OnSubmit();
}

void XNormalButton::OnLongClick() {
    // The flag is set before the handler runs, so the handler already sees the press as a long
    // one.
    longCalled = true;
    onLongClickHandler();
}

void XNormalButton::ClearEvent() {
    onLongClickHandler = onPointerDown = onPointerUp = onPointerExit = nullptr;
    onClick.Clear();
}

void XNormalButton::OnDisable() {
    // A disabled button is not told of the release, so any press would become a long one.
    CancelAllCalls();
    Button::OnDisable();
}

void XNormalButton::OnDestroy() {
    longCalled = false;
    Button::OnDestroy();
    ClearEvent();
}

} // namespace XGUI
