/*
 * Plays the effect as a chain of tweens in which the completion callback of one stage starts the
 * next: PromoteAnim fades in, Count runs the number, FadeOut hides the panel and Fly moves the
 * marker before calling the action. The callbacks carry the action along and hold a reference to
 * the widget. KillAll breaks the chain at whichever stage it has reached, both before a replay and
 * on destruction.
 */
#include "ui/widgets/XFightPromote.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/text/XMeshText.h"

#include <cmath>
#include <limits>

using namespace Engine;

namespace XGUI {
namespace {

/// Toward zero, and kept within the range where the conversion is defined.
int WholePart(float value) {
    // Converting NaN or an out-of-range float to int is undefined behaviour, so these cases return
    // before the cast.
    if (std::isnan(value)) return 0;
    // 2147483520 is the largest float below 2^31, so the next float up would no longer fit an int.
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

void XFightPromote::PromoteAnim(int to, Callback<void()> action) {
    KillAll();
    startTans->sceneObject()->SetActive(false);
    baoGuang->SetActive(true);
    border->SetActive(true);
    // An earlier flight leaves the marker at the target point, so it goes back to its parent's
    // origin.
    startTans->set_localPosition(Vector3());
    tweenText->set_text("");
    rootGroup->set_alpha(0);

    const Ref<XFightPromote> self = this;
    TweenShortcuts::TweenAlpha(*rootGroup, 1, m_FadeInTime)
        ->SetDelay(m_FadeInDelayTime)
        ->OnComplete([self, to, action] { self->Count(to, action); });
}

void XFightPromote::Count(int to, Callback<void()> action) {
    const Ref<XMeshText> text = tweenText;
    const auto show = [text](float value) { text->set_text("+" + std::to_string(WholePart(value))); };
    const Ref<XFightPromote> self = this;
    // Kept in a field because KillAll stops this stage by its handle, not through a target object.
    floatTween = Tweens::Between(0, float(to), m_TextTime, show)->OnComplete([self, action] { self->FadeOut(action); });
}

void XFightPromote::FadeOut(Callback<void()> action) {
    const Ref<XFightPromote> self = this;
    TweenShortcuts::TweenAlpha(*rootGroup, 0, m_FadeOutTime)->SetDelay(m_FadeOutDelayTime)->OnComplete([self, action] {
        self->Fly(action);
    });
}

void XFightPromote::Fly(Callback<void()> action) {
    baoGuang->SetActive(false);
    border->SetActive(false);
    startTans->sceneObject()->SetActive(true);
    const Ref<Transform> marker = startTans;
    // The target is read once, as the flight starts.
    TweenShortcuts::TweenPosition(*startTans, point->position(), m_moveTime)
        ->SetEase(Ease::OutCirc)
        ->OnComplete([marker, action] {
            marker->sceneObject()->SetActive(false);
            action();
        });
}

void XFightPromote::KillAll() {
    if (startTans) TweenShortcuts::KillTweens(*startTans);
    if (rootGroup) TweenShortcuts::KillTweens(*rootGroup);
    if (floatTween) floatTween->Kill();
}

void XFightPromote::OnDestroy() {
    KillAll();
}

} // namespace XGUI
