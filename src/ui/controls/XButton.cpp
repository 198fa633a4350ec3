/*
 * Adds a selected state to a button and keeps it in step with an optional group. A click passes
 * the cool-down, then selects the button or raises onSelect directly, and last goes to the base
 * class. SetSelected is where the state changes: it tells the group, which deselects the others,
 * and then PlayEffect redraws everything that depends on the state. Enabling joins the group and
 * disabling leaves it.
 */
#include "ui/controls/XButton.h"

#include "core/EngineExtension.h"
#include "engine/scene/Profiler.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/XButtonGroup.h"
#include "ui/images/XImage.h"
#include "ui/text/XMeshText.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr float kHighlightFadeSeconds = 0.1f;
constexpr float kPopSeconds = 0.13f;

} // namespace

// A failed search is not remembered, so a label that is added later is still found.
Ref<XMeshText> XButton::FindLabel() {
    if (!m_LabelTextMT) m_LabelTextMT = EngineExtension::FindComponent<XMeshText>(transform(), "Text");
    return m_LabelTextMT;
}

Ref<XImage> XButton::FindImage() {
    if (!BtnImage) BtnImage = GetComponent<XImage>();
    return BtnImage;
}

std::optional<std::string> XButton::label() {
    return FindLabel() ? std::optional(m_LabelTextMT->text()) : std::nullopt;
}

void XButton::set_label(const std::optional<std::string>& text) {
    if (FindLabel()) m_LabelTextMT->set_text(text.value_or(""));
}

std::optional<std::string> XButton::spriteAssetName() {
    return FindImage() ? BtnImage->spriteAssetName() : std::nullopt;
}

void XButton::set_spriteAssetName(const std::optional<std::string>& name) {
    if (const Ref<XImage> image = FindImage()) image->set_spriteAssetName(name);
}

void XButton::set_selectedGraphic(const Ref<Graphic>& graphic) {
    m_SelectedGraphic = graphic;
    PlayEffect(true);
}

void XButton::set_group(const Ref<XButtonGroup>& group) {
    LeaveGroup();
    m_Group = group;
    JoinGroup();
    PlayEffect(true);
}

void XButton::JoinGroup() {
    if (m_Group && IsActive()) m_Group->RegisterToggle(this);
}

// `m_Group` is kept, so that a button that was disabled joins the same group again in OnEnable.
void XButton::LeaveGroup() {
    if (m_Group != nullptr) m_Group->UnregisterToggle(this);
}

// The flag changes before the group is told, and an unchanged value returns early. The group is
// told only of selections, so the deselections it makes in turn do not come back to it. A listener
// of onSelect may destroy the button, hence the test of `self` before the effects.
void XButton::SetSelected(bool value, bool sendCallback) {
    if (std::exchange(m_IsSelected, value) == value) return;
    const Ref self(this);
    if (m_Group && IsActive() && value) {
        m_Group->NotifyToggleOn(this);
        if (sendCallback) {
            Profiler::Marker("XButton.value");
            onSelect();
        }
    }
    if (self) PlayEffect(toggleTransition == ToggleTransition::None);
}

void XButton::OnPointerClick(const Ref<PointerEvent>& eventData) {
    if (!PassCoolDown()) return;
    const Ref self(this);
    if (Accepts(eventData) && !m_IsSelected) {
        if (enableSelect)
            SetSelected(true, true);
        else
            onSelect();
    }
    Button::OnPointerClick(eventData);
}

// A dropped click does not extend the wait. With 0.2 seconds, a click counted at 10.0 blocks one
// at 10.1, and one at 10.3 counts again.
bool XButton::PassCoolDown() {
    if (!m_IsHasCD) return true;
    if (Time::preciseRealtime() < m_CoolDownEnd) return false;
    m_CoolDownEnd = Time::preciseRealtime() + m_CDSecond;
    return true;
}

void XButton::OnPointerDown(const Ref<PointerEvent>& eventData) {
    Button::OnPointerDown(eventData);
    onPointDown();
}

void XButton::PlayEffect(bool instant) {
    PopSelectedObject();
    ShowObject(selectedSceneObject, m_IsSelected);
    ShowObject(unSelectedSceneObject, !m_IsSelected);
    if (isSelectChangeColor) ApplyTextColors();
    if (m_SelectedGraphic) m_SelectedGraphic->CrossFadeAlpha(m_IsSelected ? 1 : 0, instant ? 0 : kHighlightFadeSeconds);
}

void XButton::PopSelectedObject() {
    // A pop that went on after deselection would undo the hiding by scale.
    if (const Ref<Tween> earlier = std::exchange(m_Pop, nullptr)) earlier->Kill(true);
    if (!m_IsSlectImgScale || !m_IsSelected || !selectedSceneObject) return;
    selectedSceneObject->transform()->set_localScale({1, 0, 1});
    m_Pop = TweenShortcuts::TweenScale(*selectedSceneObject->transform(), Vector3::one(), kPopSeconds);
}

// With hiding by scale the object stays active in both states, and only its scale goes between 0
// and 1.
void XButton::ShowObject(const Ref<SceneObject>& object, bool shown) const {
    if (!object) return;
    if (m_ZoomSelectSceneObject) object->transform()->set_localScale(shown ? Vector3::one() : Vector3::zero());
    object->SetActive(shown || m_ZoomSelectSceneObject);
}

// A text's own colour is saved at the first selection only; saving it again while `SelectColor` is
// showing would make the highlight permanent. Texts without a saved colour are left alone on
// deselection.
void XButton::ApplyTextColors() {
    for (const Ref<XMeshText>& text : GetComponentsInChildren<XMeshText>()) {
        const Color* own = m_cacheColors.Find(text->instanceId());
        if (m_IsSelected) {
            if (!own) m_cacheColors.Set(text->instanceId(), text->color());
            text->set_color(SelectColor);
        } else if (own) {
            text->set_color(*own);
        }
    }
}

void XButton::ClearEvent() {
    onClick.Clear();
    onSelect.Clear();
    onPointDown.Clear();
}

void XButton::OnEnable() {
    Button::OnEnable();
    JoinGroup();
    PlayEffect(true);
}

void XButton::OnDisable() {
    LeaveGroup();
    Button::OnDisable();
}

void XButton::OnDestroy() {
    Button::OnDestroy();
    ClearEvent();
    m_cacheColors.Clear();
}

} // namespace XGUI
