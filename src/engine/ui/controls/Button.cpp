/*
 * Raises `onClick` for accepted clicks and for submits, which also flash the pressed look.
 */
#include "engine/ui/controls/Button.h"

#include "engine/scene/Time.h"
#include "engine/scene/Waits.h"

namespace Engine {

void Button::OnPointerClick(const Ref<PointerEvent>& event) {
    if (Accepts(event)) onClick();
}

void Button::OnSubmit() {
    if (IsUsable()) onClick();
    FlashPressed();
}

void Button::FlashPressed() {
    if (!IsUsable()) return;
    ShowState(ControlState::Pressed, false);
    StartRoutine(RestoreStateAfterFade());
}

Routine Button::RestoreStateAfterFade() {
    // Unscaled time lets the flash end even while scaled time stands still.
    for (float waited = 0; waited < colors().fadeDuration; waited += Time::unscaledDeltaTime()) co_await NextFrame();
    if (IsActive()) ShowState(state(), false);
}

} // namespace Engine
