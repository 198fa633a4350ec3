/*
 * Lets the pointer move or stretch a bar within its track. OnBeginDrag chooses the kind of drag
 * once, from where the pointer is on the bar, and keeps it in two flags; OnDrag applies it at each
 * step, and OnEndDrag clears the flags for the next drag. With neither flag set the whole bar
 * moves.
 */
#include "diagnostics/tools/editor/XEditorSkillTrackDrag.h"

#include "engine/input/Input.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectGeometry.h"

using namespace Engine;

void XEditorSkillTrackDrag::OnStart() {
    if (const Ref<Canvas> canvas = GetComponentInParent<Canvas>()) m_RootCamera = canvas->rootCanvas()->worldCamera();
}

void XEditorSkillTrackDrag::OnDestroy() {
    onDragChange = nullptr;
    UiBehaviour::OnDestroy();
}

// The root canvas's camera, if there is one, is used for every conversion; otherwise the event's
// own camera serves.
Ref<Camera> XEditorSkillTrackDrag::CameraFor(const Ref<PointerEvent>& event) const {
    return m_RootCamera ? m_RootCamera : event->enterEventCamera();
}

void XEditorSkillTrackDrag::OnBeginDrag(const Ref<PointerEvent>& event) {
    const Ref<Camera> camera = CameraFor(event);
    // The press point, in the bar's own coordinates, is what a move later subtracts, so the bar
    // does not jump to put its edge under the pointer.
    RectGeometry::ScreenPointToLocalPoint(transform(), event->pressPosition, camera, m_PressPos);
    Vector2 local;
    if (!RectGeometry::ScreenPointToLocalPoint(transform(), Input::mousePosition(), camera, local)) return;
    // With a margin of 20 and a width of 100, up to 20 is the left end and from 80 the right. The
    // left end is tested first, so it wins where the zones overlap.
    if (local.x <= marginsDis)
        m_IsLeftDrag = true;
    else if (local.x >= transform()->rect().width - marginsDis)
        m_IsRightDrag = true;
}

void XEditorSkillTrackDrag::OnDrag(const Ref<PointerEvent>& event) {
    const Ref<Transform> bar = transform();
    const Ref<Transform> track = bar->parent();
    Vector2 local;
    RectGeometry::ScreenPointToLocalPoint(track, Input::mousePosition(), CameraFor(event), local);
    const float x = local.x;
    float position = bar->anchoredPosition().x;
    float width = bar->sizeDelta().x;
    const float trackWidth = track->sizeDelta().x;
    if (m_IsRightDrag) {
        // The left edge stays. In a track of 400 with the bar at 50, the pointer at 300 gives
        // width 250, at 500 gives 350, and at 100 gives the minimum of 100.
        width = std::max(minWidth, std::min(trackWidth - position, x - position));
    } else if (m_IsLeftDrag) {
        // The right edge stays. A bar at 50 of width 200 ends at 250: the pointer at 120 gives
        // position 120 and width 130, while at 200 the position stops at 150 to keep the minimum
        // width of 100.
        const float newPosition = std::max(0.0f, std::min(position + width - minWidth, x));
        width -= newPosition - position;
        position = newPosition;
    } else {
        // Keeps the bar inside the track: with width 200 in a track of 400, the position ends up
        // between 0 and 200.
        position = std::max(0.0f, std::min(trackWidth - width, x - m_PressPos.x));
    }
    bar->set_anchoredPosition({position, bar->anchoredPosition().y});
    bar->set_sizeDelta({width, bar->sizeDelta().y});
    // Called after the new position and width are set, so the listener can read them from the bar.
    onDragChange(m_IsLeftDrag ? LeftEdge : m_IsRightDrag ? RightEdge : Move);
}

void XEditorSkillTrackDrag::OnEndDrag(const Ref<PointerEvent>& /*event*/) {
    m_IsLeftDrag = false;
    m_IsRightDrag = false;
}
