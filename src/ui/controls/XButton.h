#pragma once

#include "engine/base/Map.h"
#include "engine/ui/controls/Button.h"
#include "ui/XIEvent.h"

#include <optional>

namespace Engine {
class Tween;
}

namespace XGUI {

class XButtonGroup;
class XHotSpot;
class XImage;
class XMeshText;

/// The client's standard button. A click also selects it, which in a group deselects the others. The selection shows
/// through two objects, a highlight and the colour of its texts.
class XButton : public Engine::Button, public XIEvent {
public:
    /// Whether the highlight switches at once or fades.
    enum class ToggleTransition { None, Fade };

    /// The sprites of the two common buttons.
    static constexpr const char* s_CommonBtnImgName1 = "common_btn_an05";
    static constexpr const char* s_CommonBtnImgName2 = "common_btn_an06";

    /// Raised when an active button of a group becomes selected. Without a group, selecting raises nothing.
    Engine::Event<void()> onSelect;
    Engine::Event<void()> onPointDown;

    /// When off, a click raises onSelect in place of selecting.
    STORED bool enableSelect = true;
    STORED Ref<XHotSpot> hotSpot;

    // A change of these shows with the next change of the selection.
    STORED ToggleTransition toggleTransition = ToggleTransition::Fade;
    STORED Ref<Engine::SceneObject> selectedSceneObject;
    STORED Ref<Engine::SceneObject> unSelectedSceneObject;
    STORED bool isSelectChangeColor = false;
    STORED Engine::Color SelectColor = {0.38f, 0.18f, 0.02f, 1};

    /// What `label` and `spriteAssetName` go to. When left out, their first use finds the text of the child "Text" and
    /// the button's own image.
    STORED Ref<XMeshText> m_LabelTextMT;
    STORED Ref<XImage> BtnImage;
    Ref<XMeshText> labelText() const { return m_LabelTextMT; }
    void set_labelText(const Ref<XMeshText>& text) { m_LabelTextMT = text; }

    /// Both read none, and ignore writes, without such a widget.
    PROPERTY std::optional<std::string> label();
    void set_label(const std::optional<std::string>& text);
    PROPERTY std::optional<std::string> spriteAssetName();
    void set_spriteAssetName(const std::optional<std::string>& name);

    /// Opaque while the button is selected, otherwise transparent.
    Ref<Engine::Graphic> selectedGraphic() const { return m_SelectedGraphic; }
    void set_selectedGraphic(const Ref<Engine::Graphic>& graphic);
    Ref<XButtonGroup> group() const { return m_Group; }
    /// Joining deselects no other member, even if this button is selected.
    void set_group(const Ref<XButtonGroup>& group);

    bool isSelected() const { return m_IsSelected; }
    void set_isSelected(bool value) { SetSelected(value, true); }
    void SetSelected(bool value, bool sendCallback);

    void OnPointerClick(const Ref<Engine::PointerEvent>& eventData) override;
    void OnPointerDown(const Ref<Engine::PointerEvent>& eventData) override;
    void ClearEvent() override;

protected:
    void OnEnable() override;
    void OnStart() override { PlayEffect(true); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Says whether the click counts, and then starts the next cool-down.
    bool PassCoolDown();
    void JoinGroup();
    void LeaveGroup();
    void PlayEffect(bool instant);
    void PopSelectedObject();
    void ShowObject(const Ref<Engine::SceneObject>& object, bool shown) const;
    void ApplyTextColors();
    Ref<XMeshText> FindLabel();
    Ref<XImage> FindImage();

    STORED Ref<Engine::Graphic> m_SelectedGraphic;
    STORED bool m_IsSelected = false;
    STORED Ref<XButtonGroup> m_Group;
    /// Whether clicks within `m_CDSecond` real seconds of the last are dropped.
    STORED bool m_IsHasCD = false;
    STORED float m_CDSecond = 0.2f;
    /// Whether the selected object pops up.
    STORED bool m_IsSlectImgScale = false;
    /// Whether the two objects are hidden by a scale of 0 rather than deactivated.
    STORED bool m_ZoomSelectSceneObject = false;

    double m_CoolDownEnd = 0;
    Ref<Engine::Tween> m_Pop;
    /// The texts' own colours, by instance id.
    Engine::Map<int, Engine::Color> m_cacheColors;
};

} // namespace XGUI
