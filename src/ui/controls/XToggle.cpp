/*
 * Measures the two resting places of a knob once at start, then moves the knob between them, at
 * once or by a tween. A click goes to the base toggle first, so that the slide afterwards reads
 * the state the click left behind.
 */
#include "ui/controls/XToggle.h"

#include "engine/tween/TweenShortcuts.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr float kSlideSeconds = 0.3f;

} // namespace

void XToggle::OnStart() {
    Toggle::OnStart();
    if (!m_MoveSceneObject) return;
    Transform& knob = *m_MoveSceneObject;
    // Anchored to the right edge with no offset, the knob's local position is that edge; taking
    // off its width gives the end place. An edge at 50 and a knob 20 wide give 30.
    knob.set_anchorMin({1, 0.5f});
    knob.set_anchorMax({1, 0.5f});
    knob.set_anchoredPosition({0, 0});
    const Vector3 right = knob.localPosition();
    EndVec3 = {right.x - knob.rect().width, right.y, right.z};
    knob.set_anchorMin({0, 0.5f});
    knob.set_anchorMax({0, 0.5f});
    knob.set_anchoredPosition({0, 0});
    StartVec3 = knob.localPosition();
    SetPos();
}

void XToggle::SetPos() {
    if (m_MoveSceneObject) m_MoveSceneObject->set_localPosition(isOn() ? EndVec3 : StartVec3);
}

void XToggle::PlayEffect() {
    if (!m_MoveSceneObject) return;
    TweenShortcuts::TweenLocalPosition(*m_MoveSceneObject, isOn() ? EndVec3 : StartVec3, kSlideSeconds)
        ->SetEase(Ease::InQuint);
}

void XToggle::OnPointerClick(const Ref<PointerEvent>& event) {
    if (!enabledSelect) return onInvalidSelect();
    Toggle::OnPointerClick(event);
    PlayEffect();
}

void XToggle::ClearEvent() {
    onValueChanged.Clear();
    onInvalidSelect.Clear();
}

void XToggle::OnDestroy() {
    // Stops a slide still under way, which would otherwise go on moving the knob after this toggle
    // is gone.
    if (m_MoveSceneObject) TweenShortcuts::KillTweens(*m_MoveSceneObject);
    Toggle::OnDestroy();
    ClearEvent();
}

} // namespace XGUI
