/*
 * Flips a stored flag on a click or submit and fades a graphic's alpha to 1 or 0 to match.
 */
#include "engine/ui/controls/Toggle.h"

namespace Engine {
namespace {

constexpr float kFadeSeconds = 0.1f;

} // namespace

void Toggle::set_isOn(bool on) {
    if (m_IsOn == on) return;
    SetIsOnWithoutNotify(on);
    // By now the flag is stored and the mark is changing, so listeners see the new state.
    onValueChanged(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    if (std::exchange(m_IsOn, on) != on) ShowMark(!fades);
}

void Toggle::set_graphic(const Ref<Graphic>& graphic) {
    m_Graphic = graphic;
    ShowMark(true);
}

void Toggle::OnPointerClick(const Ref<PointerEvent>& event) {
    if (Accepts(event)) set_isOn(!m_IsOn);
}

void Toggle::OnSubmit() {
    if (IsUsable()) set_isOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Sets the mark without a fade, whatever `fades` says.
    ShowMark(true);
}

void Toggle::ShowMark(bool instant) {
    if (m_Graphic) m_Graphic->CrossFadeAlpha(m_IsOn ? 1 : 0, instant ? 0 : kFadeSeconds);
}

} // namespace Engine
