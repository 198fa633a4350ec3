/*
 * Pops the object from nothing to maxVector3, settles it at norVector3, then after a delay shrinks
 * it to minVector3 and hides it. Each completion callback starts the next stage, and the action
 * runs callduration after the hiding.
 */
#include "ui/widgets/XPointMagic.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace XGUI {

void XPointMagic::PlayMagicAnim(Callback<void()> action) {
    // Cuts short a scale stage still running from an earlier play.
    TweenShortcuts::KillTweens(*transform());
    transform()->set_localScale(Vector3());
    sceneObject()->SetActive(true);
    const Ref<XPointMagic> self = this;
    TweenShortcuts::TweenScale(*transform(), maxVector3, bigduration)->OnComplete([self, action] {
        self->Settle(action);
    });
}

void XPointMagic::Settle(Callback<void()> action) {
    const Ref<XPointMagic> self = this;
    TweenShortcuts::TweenScale(*transform(), norVector3, norduration)->OnComplete([self, action] {
        self->ShrinkAway(action);
    });
}

void XPointMagic::ShrinkAway(Callback<void()> action) {
    const Ref<XPointMagic> self = this;
    TweenShortcuts::TweenScale(*transform(), minVector3, minayduration)
        ->SetDelay(delayduration)
        ->OnComplete([self, action] {
            self->sceneObject()->SetActive(false);
            // Kept in a field because OnDestroy stops this call by its handle, apart from the
            // transform's tweens.
            self->callTween = Tweens::DelayedCall(self->callduration, action, true);
        });
}

void XPointMagic::OnDestroy() {
    TweenShortcuts::KillTweens(*transform());
    if (callTween) callTween->Kill();
}

} // namespace XGUI
