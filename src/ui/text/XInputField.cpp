/*
 * Runs a callback after the base field's click handling, and drops the listeners once the base
 * teardown is done.
 */
#include "ui/text/XInputField.h"

namespace XGUI {

void XInputField::OnPointerClick(const Ref<Engine::PointerEvent>& event) {
    InputField::OnPointerClick(event);
    OnPointerClickCallBack();
}

void XInputField::OnDestroy() {
    InputField::OnDestroy();
    onValueChanged.Clear();
    onEndEdit.Clear();
    OnPointerClickCallBack = nullptr;
}

} // namespace XGUI
