/*
 * Drives one opacity fade at a time on the object's canvas group. Play resets to the start value
 * and reaches Playy at once or through a delayed call; the finished tween ends in OnFaded, which
 * hands over to the one-time callback. Disabling drops both a waiting start and a running fade.
 */
#include "ui/widgets/XAlphaFade.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/canvas/CanvasGroup.h"

using namespace Engine;

namespace XGUI {

void XAlphaFade::OnCreate() {
    m_CanvasGroup = GetOrAddComponent<CanvasGroup>();
    m_CanvasGroup->set_interactable(interactable);
    m_CanvasGroup->set_blocksRaycasts(blocksRaycasts);
    m_CanvasGroup->set_ignoreParentGroups(ignoreParentGroups);
}

void XAlphaFade::OnEnable() {
    if (playAutomatically) Play();
}

void XAlphaFade::OnDisable() {
    CancelAllCalls();
    if (m_CanvasGroup) TweenShortcuts::KillTweens(*m_CanvasGroup);
}

void XAlphaFade::OnDestroy() {
    if (m_CanvasGroup) TweenShortcuts::KillTweens(*m_CanvasGroup);
}

void XAlphaFade::Play() {
    if (!m_CanvasGroup) return;
    ResetEx();
    if (delay > 0)
        CallAfter(delay, &XAlphaFade::Playy);
    else
        Playy();
}

void XAlphaFade::ResetEx() {
    CancelAllCalls();
    if (!m_CanvasGroup) return;
    m_CanvasGroup->set_alpha(alphaTween.x);
    TweenShortcuts::KillTweens(*m_CanvasGroup);
}

void XAlphaFade::Playy() {
    if (!m_CanvasGroup) return;
    const Ref<Tween> fade = TweenShortcuts::TweenAlpha(*m_CanvasGroup, alphaTween.y, duration);
    if (loopTimes != 0) fade->SetLoops(loopTimes, loopType);
    fade->OnComplete(Callback<void()>(this, &XAlphaFade::OnFaded));
}

void XAlphaFade::OnFaded() {
    // The field is emptied before the call runs, so a callback that stores a new one for the next
    // fade does not have it wiped afterwards.
    std::exchange(onCompleteOnceCall, nullptr)();
}

} // namespace XGUI
