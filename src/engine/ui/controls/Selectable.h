#pragma once

#include "engine/ui/events/Handlers.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

class Sprite;

/// How a control shows its state on its target graphic.
enum class ControlTransition { None, ColorTint, SpriteSwap };
enum class ControlState { Normal, Highlighted, Pressed, Disabled };

struct ControlColors {
    Color normal = Color::white();
    Color highlighted = {0.96f, 0.96f, 0.96f};
    Color pressed = {0.78f, 0.78f, 0.78f};
    Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
    /// In unscaled seconds.
    float fadeDuration = 0.1f;
};

/// A state without a sprite shows the image's own.
struct ControlSprites {
    Ref<Sprite> highlighted;
    Ref<Sprite> pressed;
    Ref<Sprite> disabled;
};

/// The base of the controls: it follows the pointer, becomes the selected object when pressed, and shows its state.
class Selectable : public UiBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectionHandler {
public:
    bool interactable() const { return m_Interactable; }
    virtual void set_interactable(bool interactable);
    /// Also asks the canvas groups above it.
    virtual bool IsInteractable() const;

    ControlTransition transition() const { return m_Transition; }
    void set_transition(ControlTransition transition);
    /// By default the graphic on its own object.
    Ref<Graphic> targetGraphic() const { return m_TargetGraphic; }
    void set_targetGraphic(const Ref<Graphic>& graphic);
    ControlColors colors() const { return m_Colors; }
    void set_colors(const ControlColors& colors);
    ControlSprites sprites() const { return m_Sprites; }
    void set_sprites(const ControlSprites& sprites);

    ControlState state() const;
    /// Makes this the event system's selected object.
    void Select();

    void OnPointerDown(const Ref<PointerEvent>& event) override;
    void OnPointerUp(const Ref<PointerEvent>& event) override;
    void OnPointerEnter(const Ref<PointerEvent>& event) override;
    void OnPointerExit(const Ref<PointerEvent>& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    virtual void ShowState(ControlState state, bool instant);
    /// Active and interactable.
    bool IsUsable() const { return IsActive() && IsInteractable(); }
    /// Whether the control is usable and the event is of the primary button.
    bool Accepts(const Ref<PointerEvent>& event) const { return event->button == PointerButton::Left && IsUsable(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Refresh(true); }
    void OnCanvasGroupChanged() override { Refresh(false); }

private:
    void Refresh(bool instant);
    void ClearLook();

    STORED SCRIPT_NAME("interactable") bool m_Interactable = true;
    STORED SCRIPT_NAME("transition") ControlTransition m_Transition = ControlTransition::ColorTint;
    STORED SCRIPT_NAME("targetGraphic") Ref<Graphic> m_TargetGraphic;
    STORED SCRIPT_NAME("colors") ControlColors m_Colors;
    STORED SCRIPT_NAME("sprites") ControlSprites m_Sprites;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
};

} // namespace Engine
