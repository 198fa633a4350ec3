/*
 * Derives one of four states from pointer, selection and interactable flags and shows it on a
 * target graphic. The event methods update flags and call Refresh, which works the state out
 * afresh and hands it to ShowState while the control is active. A press also goes through the
 * event system, which answers with OnSelect. ClearLook takes the shown state off again, and has to
 * run before the transition or the graphic is replaced.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"

namespace Engine {
namespace {

Color ColorOf(const ControlColors& colors, ControlState state) {
    switch (state) {
    case ControlState::Highlighted: return colors.highlighted;
    case ControlState::Pressed: return colors.pressed;
    case ControlState::Disabled: return colors.disabled;
    default: return colors.normal;
    }
}

Ref<Sprite> SpriteOf(const ControlSprites& sprites, ControlState state) {
    switch (state) {
    case ControlState::Highlighted: return sprites.highlighted;
    case ControlState::Pressed: return sprites.pressed;
    case ControlState::Disabled: return sprites.disabled;
    default: return nullptr;
    }
}

} // namespace

void Selectable::set_interactable(bool interactable) {
    // The exchange stores the new value and gives back the old one, so writing the same value
    // again ends here.
    if (std::exchange(m_Interactable, interactable) == interactable) return;
    const Ref<EventSystem> system = EventSystem::current();
    // The flag is already written, so if this leads to OnDeselect, its refresh finds the control
    // disabled.
    if (!interactable && system && system->selectedObject() == sceneObject()) system->set_selectedObject(nullptr);
    Refresh(false);
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::EffectOn(transform()).interactable;
}

void Selectable::set_transition(ControlTransition transition) {
    // ClearLook goes by the current transition. Run after the assignment, it would leave the old
    // tint or override sprite on the graphic.
    ClearLook();
    m_Transition = transition;
    Refresh(true);
}

void Selectable::set_targetGraphic(const Ref<Graphic>& graphic) {
    ClearLook();
    m_TargetGraphic = graphic;
    Refresh(true);
}

void Selectable::set_colors(const ControlColors& colors) {
    m_Colors = colors;
    Refresh(true);
}

void Selectable::set_sprites(const ControlSprites& sprites) {
    m_Sprites = sprites;
    Refresh(true);
}

ControlState Selectable::state() const {
    // Disabled outranks the pointer flags. A press that slides off the control keeps
    // m_PointerDown, so it shows Highlighted while selected and Pressed again once the pointer
    // returns.
    if (!IsInteractable()) return ControlState::Disabled;
    if (m_PointerDown && m_PointerInside) return ControlState::Pressed;
    return m_PointerInside || m_HasSelection ? ControlState::Highlighted : ControlState::Normal;
}

void Selectable::Select() {
    if (const Ref<EventSystem> system = EventSystem::current()) system->set_selectedObject(sceneObject());
}

void Selectable::OnPointerDown(const Ref<PointerEvent>& event) {
    if (!Accepts(event)) return;
    m_PointerDown = true;
    // Pressed needs both flags, so a press counts as being inside even if no enter event came
    // first.
    m_PointerInside = true;
    Select();
    Refresh(false);
}

void Selectable::OnPointerUp(const Ref<PointerEvent>& event) {
    // Accepts is not asked here: a control that became unusable during the press must still drop
    // m_PointerDown.
    if (event->button != PointerButton::Left) return;
    m_PointerDown = false;
    Refresh(false);
}

void Selectable::OnPointerEnter(const Ref<PointerEvent>&) {
    m_PointerInside = true;
    Refresh(false);
}

void Selectable::OnPointerExit(const Ref<PointerEvent>&) {
    m_PointerInside = false;
    Refresh(false);
}

void Selectable::OnSelect() {
    m_HasSelection = true;
    Refresh(false);
}

void Selectable::OnDeselect() {
    m_HasSelection = false;
    Refresh(false);
}

void Selectable::ShowState(ControlState state, bool instant) {
    if (!m_TargetGraphic) return;
    if (m_Transition == ControlTransition::ColorTint)
        m_TargetGraphic->CrossFadeColor(ColorOf(m_Colors, state), instant ? 0 : m_Colors.fadeDuration);
    // Sprites swap at once, whatever `instant` says. SpriteOf gives none for Normal, which removes
    // the override.
    if (const Ref<Image> image = m_TargetGraphic.As<Image>(); image && m_Transition == ControlTransition::SpriteSwap)
        image->set_overrideSprite(SpriteOf(m_Sprites, state));
}

void Selectable::OnCreate() {
    UiBehaviour::OnCreate();
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Refresh(true);
}

void Selectable::OnDisable() {
    // EventDispatch passes over disabled behaviours, so no exit, release or deselect event would
    // reset these flags later.
    m_PointerInside = m_PointerDown = m_HasSelection = false;
    ClearLook();
    // Left selected, it would not be told when it is pressed again.
    const Ref<EventSystem> system = EventSystem::current();
    if (system && system->selectedObject() == sceneObject()) system->set_selectedObject(nullptr);
}

void Selectable::Refresh(bool instant) {
    // Changes made while inactive are not shown; OnEnable catches up with them.
    if (IsActive()) ShowState(state(), instant);
}

void Selectable::ClearLook() {
    if (!m_TargetGraphic) return;
    if (m_Transition == ControlTransition::ColorTint) m_TargetGraphic->set_tint(Color::white());
    if (const Ref<Image> image = m_TargetGraphic.As<Image>(); image && m_Transition == ControlTransition::SpriteSwap)
        image->set_overrideSprite(nullptr);
}

} // namespace Engine
