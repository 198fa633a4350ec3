/*
 * Builds each wave from independent per-child tweens whose start delays grow with the child's
 * index. The last child's hop, on completing, schedules the next wave through a delayed call, so
 * the cycle keeps itself going. The child list is gathered on the first wave and reused until it
 * is gathered anew.
 */
#include "ui/widgets/XAutoTween.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace XGUI {
namespace {

/// Up, then down.
constexpr int kThereAndBack = 2;

} // namespace

void XAutoTween::getTweenTrans() {
    tweenTranss.emplace();
    for (int i = 0; i < transform()->childCount(); ++i) tweenTranss->push_back(transform()->GetChild(i));
    // Five children with the default 0.22 and 0 give (0.22 + 0) * 5 = 1.1 seconds between waves.
    callduration = (delayduration + callLerp) * float(tweenTranss->size());
}

void XAutoTween::PlayAutoAnim() {
    if (!tweenTranss) getTweenTrans();
    const std::vector<Ref<Transform>> children = *tweenTranss;
    for (size_t index = 0; index < children.size(); ++index) {
        const Ref<Transform>& child = children[index];
        if (!child) continue;
        // Completing the old hop, rather than just killing it, brings the child back to rest
        // before its height is read below; otherwise each interrupted wave would start from a
        // higher base.
        TweenShortcuts::KillTweens(*child, true);
        const Ref<Tween> hop =
            TweenShortcuts::TweenLocalPositionY(*child, child->localPosition().y + maxPercentage, duration)
                ->SetDelay(delayduration * float(index))
                ->SetLoops(kThereAndBack, LoopType::Yoyo);
        if (index + 1 == children.size()) {
            const Ref<XAutoTween> self = this;
            hop->OnComplete([self] {
                self->CancelRepeat();
                self->callTween =
                    Tweens::DelayedCall(self->callduration, Callback<void()>(self, &XAutoTween::PlayAutoAnim), true);
            });
        }
    }
    // Completing the last hop above scheduled a repeat of the old wave, which would cut this one short.
    CancelRepeat();
}

void XAutoTween::StopPlay() {
    if (tweenTranss)
        for (const Ref<Transform>& child : std::vector(*tweenTranss))
            if (child) TweenShortcuts::KillTweens(*child, true);
    // This has to follow the loop, because completing the last child's hop schedules a new repeat.
    CancelRepeat();
}

void XAutoTween::CancelRepeat() {
    if (callTween) callTween->Kill();
    callTween = nullptr;
}

void XAutoTween::OnDestroy() {
    StopPlay();
}

} // namespace XGUI
