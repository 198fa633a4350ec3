/*
 * Binds one tree node's data to a pooled-style scene object for as long as the node is on screen.
 * Show takes the object, finds or adds its button, applies title and selection, then places it at
 * `fPosition` at once, by a slide or under a fade. Hide drops those references again, while the
 * node's info, selection and position outlive the object. Clicks on the button are passed on
 * through `onClick` with the item itself.
 */
#include "ui/lists/TreeItem.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/controls/XButton.h"

using namespace Engine;

namespace XGUI {

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kFadeSeconds = 0.5f;
} // namespace

void TreeItem::set_info(const Ref<TreeItemInfo>& info) {
    m_info = info;
    // The cached leaf belongs to the previous info, so it must be looked up again.
    lastInfo = nullptr;
}

bool TreeItem::enableSelect() const {
    return button->enableSelect;
}

void TreeItem::set_enableSelect(bool value) {
    button->enableSelect = value;
}

void TreeItem::set_isSelected(bool value) {
    // Kept even without a button, because Show applies it to the next one.
    beSelected = value;
    if (button) button->set_isSelected(value);
}

float TreeItem::with() const {
    return transfrom ? transfrom->sizeDelta().x : defaultSize.x;
}

float TreeItem::height() const {
    return transfrom ? transfrom->sizeDelta().y : defaultSize.y;
}

void TreeItem::Show(const Ref<SceneObject>& object, const Ref<Transform>& parent, bool needEffect, Rect viewRect,
                    bool fast) {
    // A second Show without a Hide would add the click listener twice.
    if (visible) return;
    visible = true;
    needRefresh = false;
    sceneObject = object;
    transfrom = object->transform();
    object->SetActive(true);
    button = object->GetComponentInChildren<XButton>();
    if (!button) button = object->AddComponent<XButton>();
    button->onClick.Add(this, &TreeItem::OnClick);
    button->set_group(nullptr);
    if (m_info) button->set_label(m_info->title);
    button->set_isSelected(beSelected);
    PlayShowEffect(parent, needEffect, viewRect, fast);
}

void TreeItem::PlayShowEffect(const Ref<Transform>& parent, bool needEffect, Rect viewRect, bool fast) {
    if (!transfrom) return;
    const Ref<Transform> rect = transfrom;
    rect->SetParent(parent, false);
    rect->set_localRotation(Quaternion::identity());
    rect->set_localScale(Vector3::one());
    const int layer = m_info ? m_info->layer : 0;
    // Tested first, so it skips both the slide and the fade.
    if (fast) {
        rect->set_localPosition(Vector3::zero());
        ApplyPos();
    } else if (layer == 1) {
        // The slide's start: with yMax 0 and height 40, y is -40 and then runs to `fPosition.y`.
        rect->set_localPosition(Vector3(0, viewRect.yMax() - height(), 0));
        if (needEffect)
            ApplyTweenPos();
        else
            ApplyPos();
    } else {
        rect->set_localPosition(Vector3::zero());
        ApplyPos();
        Ref<CanvasGroup> fade = sceneObject->GetComponent<CanvasGroup>();
        if (!fade) fade = sceneObject->AddComponent<CanvasGroup>();
        fade->set_alpha(0);
        TweenShortcuts::TweenAlpha(*fade, 1, kFadeSeconds);
    }
}

void TreeItem::Hide() {
    visible = false;
    if (const Ref<XButton> own = button) {
        own->onClick.Remove(this, &TreeItem::OnClick);
        // Clears only the button's look; `beSelected` stays for the next Show.
        own->set_isSelected(false);
    }
    button = nullptr;
    sceneObject = nullptr;
    transfrom = nullptr;
    onClick = nullptr;
    needRefresh = false;
}

// Follows first children down to a leaf: root, A, A1 gives A1. The result is cached until
// set_info, even if the lists change.
Ref<TreeItemInfo> TreeItem::GetLastFirstInfo() {
    if (lastInfo) return lastInfo;
    Ref<TreeItemInfo> node = m_info;
    while (node && !node->list.empty() && node->list.front()) node = node->list.front();
    return lastInfo = node;
}

void TreeItem::ApplyTweenPos() {
    if (!transfrom) return;
    // A newer layout replaces the slide that an older one started.
    Tweens::Kill(transfrom);
    TweenShortcuts::TweenLocalPositionY(*transfrom, fPosition.y, kSlideSeconds);
}

void TreeItem::ApplyPos() {
    if (transfrom) transfrom->set_anchoredPosition(fPosition);
}

void TreeItem::OnClick() {
    onClick(Ref(this));
}

} // namespace XGUI
