/*
 * Runs one scale tween on the rect transform that OnCreate caches only when it has a rectangle;
 * without one, the methods that change it return early. Play goes through ResetEx to clear what an
 * earlier call left, then reaches DoPlay at once or after the delay.
 */
#include "ui/widgets/XScaleTween.h"

#include "engine/tween/TweenShortcuts.h"

using namespace Engine;

namespace XGUI {

void XScaleTween::OnCreate() {
    if (transform()->hasRect()) m_rectTransform = transform();
}

void XScaleTween::OnEnable() {
    if (playAutomatically) Play();
}

void XScaleTween::OnDisable() {
    Stop();
}

void XScaleTween::OnDestroy() {
    if (m_rectTransform) TweenShortcuts::KillTweens(*m_rectTransform);
}

void XScaleTween::Play() {
    if (!m_rectTransform) return;
    // Without this, a second Play during the delay or the pop would leave two starts, or two
    // tweens, on the same scale.
    ResetEx();
    if (delay > 0)
        CallAfter(delay, &XScaleTween::DoPlay);
    else
        DoPlay();
}

void XScaleTween::DoPlay() {
    if (!m_rectTransform) return;
    m_rectTransform->set_localScale(startValue);
    const Ref<Tween> pop = TweenShortcuts::TweenScale(*m_rectTransform, endValue, duration);
    ApplyEase(*pop, useCustomCurve, animationCurve, m_ease);
    pop->SetLoops(loops, loopType);
}

void XScaleTween::ResetEx() {
    CancelAllCalls();
    if (!m_rectTransform) return;
    m_rectTransform->set_localScale(startValue);
    TweenShortcuts::KillTweens(*m_rectTransform);
}

void XScaleTween::Stop() {
    if (!m_rectTransform) return;
    m_rectTransform->set_localScale(endValue);
    TweenShortcuts::KillTweens(*m_rectTransform);
}

void XScaleTween::SetPivot(float fx, float fy) {
    if (!m_rectTransform) return;
    const Rect size = m_rectTransform->rect();
    m_rectTransform->set_pivot(Vector2(size.width / fx, size.height / fy));
}

} // namespace XGUI
