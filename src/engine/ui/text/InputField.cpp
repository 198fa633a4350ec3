/*
 * Edits a line or block of text from keystrokes and pointer events. `m_Buffer` holds the
 * characters, caret and selection being edited, `m_Text` the text last committed, and `m_View`
 * places it in the label. Each keystroke changes the buffer, then `Commit` copies it to `m_Text`
 * and notifies listeners. Listeners may call back into the field, so `m_IsEditing` is changed
 * before outside code runs and tested again afterwards.
 */
#include "engine/ui/text/InputField.h"

#include "engine/base/Utf8.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/RectGeometry.h"

namespace Engine {
namespace {

constexpr float kBlinkPeriod = 1;
constexpr float kCaretWidth = 2;

} // namespace

void InputField::set_text(const std::string& text) {
    const std::string before = m_Text;
    SetTextWithoutNotify(text);
    // Compares the result, not the argument, because the rules may alter or shorten the text.
    // Listeners get a copy, which stays intact if one of them sets the text again.
    if (m_Text != before) onValueChanged(std::string(m_Text));
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    // Listeners often write back what they were given, which must not move the caret.
    if (text == m_Text) return;
    // Inserting into an emptied buffer puts assigned text under the same rules as typed text.
    m_Buffer.Assign({});
    m_Buffer.Insert(Utf8::Decode(text), Rules());
    m_Text = Utf8::Encode(m_Buffer.characters());
    UpdateLabel();
}

void InputField::set_textComponent(const Ref<TextGraphic>& label) {
    // The old label would otherwise keep showing the caret and selection.
    if (m_TextComponent) m_TextComponent->SetHighlights({});
    m_TextComponent = label;
    UpdateLabel();
}

void InputField::set_placeholder(const Ref<Graphic>& placeholder) {
    m_Placeholder = placeholder;
    UpdateLabel();
}

void InputField::BeginEditing() {
    if (m_IsEditing || !IsUsable()) return;
    m_IsEditing = true;
    m_FirstEditingFrame = Time::frameCount();
    m_LastActionTime = Time::unscaledTime();
    m_TextBeforeEditing = m_Text;
    m_Buffer.Assign(Utf8::Decode(m_Text));
    m_Buffer.SelectAll();
    // This ends the editing of any other field, so it must come before text entry is turned on.
    Select();
    // Selecting runs other code, which may already have ended this editing; text entry would then
    // stay on with no field to turn it off.
    if (m_IsEditing) Input::set_isEnteringText(true);
    UpdateLabel();
}

void InputField::EndEditing() {
    // Clearing the flag first makes a nested call return at once, so `onEndEdit` is raised once
    // per editing.
    if (!std::exchange(m_IsEditing, false)) return;
    Input::set_isEnteringText(false);
    UpdateLabel();
    onEndEdit(std::string(m_Text));
}

void InputField::OnPointerDown(const Ref<PointerEvent>& event) {
    if (!Accepts(event)) return;
    Selectable::OnPointerDown(event);
    BeginEditing();
    // Comes after `BeginEditing`, whose selection of the whole text it replaces with a caret at
    // the pressed point.
    MoveCaretTo(*event, false);
}

void InputField::OnPointerClick(const Ref<PointerEvent>& event) {
    if (!Accepts(event)) return;
    BeginEditing();
    if (event->clickCount > 1) m_Buffer.SelectAll();
}

void InputField::OnDrag(const Ref<PointerEvent>& event) {
    if (Accepts(event)) MoveCaretTo(*event, true);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    BeginEditing();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    EndEditing();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEditing();
}

void InputField::OnRectResized() {
    Selectable::OnRectResized();
    UpdateLabel();
}

void InputField::OnUpdate() {
    if (!m_IsEditing) return;
    if (!IsInteractable()) return EndEditing();
    // The key that made a script begin the editing is not meant for the field.
    if (Time::frameCount() > m_FirstEditingFrame) {
        for (const Keystroke& keystroke : Input::keystrokes()) {
            // An earlier keystroke of the same frame may have ended the editing; the rest are then
            // dropped.
            if (m_IsEditing) Take(keystroke);
        }
    }
    // Needed in every frame, as the caret blinks and the composition changes without any commit.
    UpdateLabel();
}

void InputField::Take(const Keystroke& keystroke) {
    m_LastActionTime = Time::unscaledTime();
    if (!keystroke.text.empty())
        m_Buffer.Insert(Utf8::Decode(keystroke.text), Rules());
    else if (Input::compositionText().empty())
        PressKey(keystroke);
    if (m_IsEditing) Commit();
}

void InputField::PressKey(const Keystroke& keystroke) {
    switch (keystroke.key) {
    case KeyCode::Backspace: return m_Buffer.Erase(-1);
    case KeyCode::Delete: return m_Buffer.Erase(1);
    case KeyCode::Left: return m_Buffer.StepCaret(-1, keystroke.shift);
    case KeyCode::Right: return m_Buffer.StepCaret(1, keystroke.shift);
    case KeyCode::Up: return m_Buffer.MoveCaret(m_View.PositionBelow(m_Buffer.caret(), -1), keystroke.shift);
    case KeyCode::Down: return m_Buffer.MoveCaret(m_View.PositionBelow(m_Buffer.caret(), 1), keystroke.shift);
    case KeyCode::Home: return m_Buffer.MoveCaret(0, keystroke.shift);
    case KeyCode::End: return m_Buffer.MoveCaret(m_Buffer.length(), keystroke.shift);
    case KeyCode::A:
        if (keystroke.control) m_Buffer.SelectAll();
        return;
    case KeyCode::Return:
    case KeyCode::KeypadEnter: return multiLine ? m_Buffer.Insert(U"\n", Rules()) : EndEditing();
    case KeyCode::Escape:
        // Committed before the editing ends, so `onEndEdit` reports the restored text.
        m_Buffer.Assign(Utf8::Decode(m_TextBeforeEditing));
        Commit();
        return EndEditing();
    default: return;
    }
}

void InputField::MoveCaretTo(const PointerEvent& event, bool extendSelection) {
    if (!m_IsEditing || !m_TextComponent) return;
    Vector2 point;
    if (!RectGeometry::ScreenPointToLocalPoint(m_TextComponent->transform(), event.position, event.pressEventCamera(),
                                               point))
        return;
    m_Buffer.MoveCaret(m_View.PositionAt(*m_TextComponent, point), extendSelection);
    m_LastActionTime = Time::unscaledTime();
}

void InputField::Commit() {
    const std::string text = Utf8::Encode(m_Buffer.characters());
    // Caret movements end here without an event.
    if (text == m_Text) return;
    m_Text = text;
    UpdateLabel();
    onValueChanged(text);
}

void InputField::UpdateLabel() {
    std::u32string shown = Utf8::Decode(m_Text);
    const std::u32string composed = m_IsEditing ? Utf8::Decode(Input::compositionText()) : U"";
    // While editing, the composition is shown at the caret but enters neither `m_Text` nor the
    // buffer: "abcd" with the caret at 2 and "xy" composed shows "abxycd" with the caret at 4. The
    // clamp keeps the insertion within the string.
    const int caret = m_IsEditing ? std::min(m_Buffer.caret(), static_cast<int>(shown.size())) : 0;
    shown.insert(caret, composed);
    // Done after the insertion, so composed characters are masked too. One star per character
    // keeps caret positions valid.
    if (contentType == InputContent::Password) shown.assign(shown.size(), U'*');

    if (m_Placeholder) m_Placeholder->set_enabled(shown.empty());
    if (!m_TextComponent) return;
    const auto composedCount = static_cast<int>(composed.size());
    m_View.Show(*m_TextComponent, shown, caret + composedCount, multiLine);
    if (m_IsEditing)
        ShowCaretAndSelection(composedCount);
    else
        m_TextComponent->SetHighlights({});
}

void InputField::ShowCaretAndSelection(int composedCount) {
    const int caret = m_Buffer.caret() + composedCount;
    // During composition the composed characters are highlighted in place of the selection: 2 to 4
    // in the case of "abxycd".
    const int begin = composedCount > 0 ? m_Buffer.caret() : m_Buffer.selectionBegin();
    const int end = composedCount > 0 ? caret : m_Buffer.selectionEnd();
    std::vector<TextHighlight> highlights;
    for (const Rect& rect : m_View.RangeRects(*m_TextComponent, begin, end))
        highlights.push_back({rect, selectionColor});

    // Shown in the first half of each period: at 0.3 after the last action it is visible, at 0.7
    // hidden, at 1.2 visible again.
    if (Math::Repeat(Time::unscaledTime() - m_LastActionTime, kBlinkPeriod) < kBlinkPeriod / 2) {
        Rect rect = m_View.CaretRect(*m_TextComponent, caret);
        rect.width = kCaretWidth;
        highlights.push_back({rect, m_TextComponent->color()});
    }
    m_TextComponent->SetHighlights(highlights);
}

} // namespace Engine
