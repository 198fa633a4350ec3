#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

class TextLabel;
class Toggle;

/// A control that picks one of several texts from a list, which it opens over everything else.
///
/// The list is a copy of `listTemplate`, an inactive object below the control. That holds one toggle, the item, which
/// is repeated downwards for the options; the item's first text shows the option. The item's parent is made high enough
/// for all of them, so it can be the content of a scroll rect.
class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    /// Raised by every real change, also from code.
    Event<void(int index)> onValueChanged;
    STORED Ref<Transform> listTemplate;

    /// The index of the chosen option, kept within the options; 0 when there are none.
    int value() const { return m_Value; }
    virtual void set_value(int index);
    void SetValueWithoutNotify(int index);
    /// Changing the options closes the list and raises no event.
    std::vector<std::string> options() const { return m_Options; }
    void set_options(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { set_options({}); }
    /// Shows the chosen option.
    Ref<TextLabel> captionText() const { return m_CaptionText; }
    void set_captionText(const Ref<TextLabel>& label);

    bool isOpen() const { return static_cast<bool>(m_List); }
    /// Fails when there is no template, or no toggle in it.
    void Show();
    void Hide();

    void OnPointerClick(const Ref<PointerEvent>& event) override;
    void OnSubmit() override { Show(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillList(const Ref<Toggle>& item);
    void KeepListOnCanvas();
    void AddBlocker();
    void Choose(int index);

    STORED SCRIPT_NAME("value") int m_Value = 0;
    STORED SCRIPT_NAME("options") std::vector<std::string> m_Options;
    STORED SCRIPT_NAME("captionText") Ref<TextLabel> m_CaptionText;
    Ref<SceneObject> m_List;
    /// Covers the canvas behind the open list, so that a click beside the list closes it.
    Ref<SceneObject> m_Blocker;
};

} // namespace Engine
