/*
 * Takes a list of interface hits in OnUpdate and paints it in OnImmediateGui, with m_RaycastResult
 * as the link between them. A new look replaces the whole list; until then the old hits are kept,
 * even while nothing is shown.
 */
#include "diagnostics/tools/interface/SelectedObjectHelper.h"

#include "engine/immediate/GUI.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/events/EventSystem.h"

using namespace Engine;

namespace {

constexpr int kRightButton = 1;
constexpr int kListFontSize = 23;

} // namespace

void SelectedObjectHelper::OnUpdate() {
    const bool isAsked =
        Input::touchCount() > 0 || (Input::GetMouseButtonDown(kRightButton) && Input::GetKey(KeyCode::LeftControl));
    // On a touch screen the mouse position is the first finger's.
    if (isAsked) m_RaycastResult = EventSystem::RaycastAll(Input::mousePosition());
}

void SelectedObjectHelper::OnImmediateGui() {
    if (!m_ButtonGUIStyle) {
        m_ButtonGUIStyle = GUI::skin().button;
        m_ButtonGUIStyle->alignment = Alignment::MiddleLeft;
        m_ButtonGUIStyle->fontSize = kListFontSize;
    }
    // Only the display stops here. Pressing Control again without a new right-click shows the
    // previous hits once more.
    if (Input::touchCount() == 0 && !Input::GetKey(KeyCode::LeftControl)) return;
    const Color before = GUI::contentColor();
    GUI::set_contentColor(Color::red());
    const float width = float(Screen::width());
    GUILayout::BeginArea(Rect(width / 2, 0, width, float(Screen::height())));
    for (const PointerHit& hit : m_RaycastResult) GUILayout::Button(GUIContent{hit.ToString()}, *m_ButtonGUIStyle);
    GUILayout::EndArea();
    // Puts the earlier colour back, so that whatever is drawn afterwards does not turn red.
    GUI::set_contentColor(before);
}
