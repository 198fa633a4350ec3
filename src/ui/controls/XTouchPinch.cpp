/*
 * Remembers where up to two touches were last seen and turns a move of either into the change of
 * the gap between them.
 */
#include "ui/controls/XTouchPinch.h"

#include "engine/ui/events/PointerEvent.h"

using namespace Engine;

namespace XGUI {

void XTouchPinch::OnPointerDown(const Ref<PointerEvent>& event) {
    // A third finger is not remembered, and does not step in when one of the two lifts.
    if (event->pointerId >= 0 && m_Fingers.size() < 2) m_Fingers.push_back({event->pointerId, event->position});
}

void XTouchPinch::OnPointerUp(const Ref<PointerEvent>& event) {
    std::erase_if(m_Fingers, [&](const Finger& finger) { return finger.id == event->pointerId; });
}

void XTouchPinch::OnDrag(const Ref<PointerEvent>& event) {
    const auto moved = std::ranges::find(m_Fingers, event->pointerId, &Finger::id);
    if (m_Fingers.size() < 2 || moved == m_Fingers.end()) return;
    const float before = Spread();
    moved->position = event->position;
    // A gap going from 200 to 190 gives 10. The new position is kept even when the change is too
    // small to report.
    const float change = before - Spread();
    if (std::abs(change) >= deltaDisnatnce) onPinch(change);
}

} // namespace XGUI
