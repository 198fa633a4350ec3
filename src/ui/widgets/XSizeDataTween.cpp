/*
 * Tweens a rect transform's size delta between two stored values. Play, ResetEx and Stop work on
 * the transform cached by OnCreate, which stays null without a rectangle and makes them return
 * early.
 */
#include "ui/widgets/XSizeDataTween.h"

#include "engine/tween/TweenShortcuts.h"

using namespace Engine;

namespace XGUI {

void XSizeDataTween::OnCreate() {
    if (transform()->hasRect()) m_rectTransform = transform();
}

void XSizeDataTween::OnEnable() {
    if (playAutomatically) Play();
}

void XSizeDataTween::OnDestroy() {
    if (m_rectTransform) TweenShortcuts::KillTweens(*m_rectTransform);
}

void XSizeDataTween::Play() {
    if (!m_rectTransform) return;
    m_rectTransform->set_sizeDelta(startValue);
    TweenShortcuts::TweenSizeDelta(*m_rectTransform, endValue, duration)->SetEase(m_ease);
}

void XSizeDataTween::ResetEx() {
    if (!m_rectTransform) return;
    m_rectTransform->set_sizeDelta(startValue);
    TweenShortcuts::KillTweens(*m_rectTransform);
}

void XSizeDataTween::Stop() {
    if (!m_rectTransform) return;
    m_rectTransform->set_sizeDelta(endValue);
    // A tween left running would change the size again on its next step.
    TweenShortcuts::KillTweens(*m_rectTransform);
}

} // namespace XGUI
