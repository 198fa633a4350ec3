#pragma once

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/EditView.h"

namespace Engine {

struct Keystroke;

/// A control for typing text, which it shows in `textComponent`. Editing begins when it is pressed or selected, and
/// ends with Return (on a single line), with Escape, which brings the earlier text back, or when something else is
/// selected.
class InputField : public Selectable, public PointerClickHandler, public DragHandler {
public:
    /// For every real change, also from code.
    Event<void(const std::string& text)> onValueChanged;
    /// However the editing ended.
    Event<void(const std::string& text)> onEndEdit;

    /// These three limit what is typed or assigned from then on.
    STORED InputContent contentType = InputContent::Standard;
    /// In characters; 0 for none.
    STORED int characterLimit = 0;
    STORED bool multiLine = false;
    STORED Color selectionColor = {0.4f, 0.65f, 1, 0.45f};

    std::string text() const { return m_Text; }
    virtual void set_text(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    /// The field takes over its text, markup and overflow settings.
    Ref<TextGraphic> textComponent() const { return m_TextComponent; }
    void set_textComponent(const Ref<TextGraphic>& label);
    /// Enabled only while the field is empty.
    Ref<Graphic> placeholder() const { return m_Placeholder; }
    void set_placeholder(const Ref<Graphic>& placeholder);

    bool isEditing() const { return m_IsEditing; }
    /// Selects the field and all of its text. Nothing happens unless it is active and interactable.
    void BeginEditing();
    void EndEditing();
    /// In characters, while editing.
    int caretPosition() const { return m_Buffer.caret(); }
    void set_caretPosition(int position) { m_Buffer.MoveCaret(position, false); }

    void OnPointerDown(const Ref<PointerEvent>& event) override;
    void OnPointerClick(const Ref<PointerEvent>& event) override;
    void OnDrag(const Ref<PointerEvent>& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnRectResized() override;

private:
    EditRules Rules() const { return {contentType, characterLimit, multiLine}; }
    void Take(const Keystroke& keystroke);
    void PressKey(const Keystroke& keystroke);
    void MoveCaretTo(const PointerEvent& event, bool extendSelection);
    /// Makes the buffer the field's text and announces a change.
    void Commit();
    void UpdateLabel();
    void ShowCaretAndSelection(int composedCount);

    STORED SCRIPT_NAME("text") std::string m_Text;
    STORED SCRIPT_NAME("textComponent") Ref<TextGraphic> m_TextComponent;
    STORED SCRIPT_NAME("placeholder") Ref<Graphic> m_Placeholder;
    EditBuffer m_Buffer;
    EditView m_View;
    std::string m_TextBeforeEditing;
    bool m_IsEditing = false;
    int m_FirstEditingFrame = 0;
    /// Unscaled; the caret blinks from then on.
    float m_LastActionTime = 0;
};

} // namespace Engine
