/*
 * Tweens the scale of a target down on a press and back on the release or the exit, whichever
 * comes first. `isdown` links the handlers: Animate sets it on the press and clears it on the way
 * back, so an exit followed by a release reports only the exit.
 */
#include "ui/controls/XButtonScaleTween.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/controls/Selectable.h"

using namespace Engine;

namespace XGUI {

void XButtonScaleTween::OnCreate() {
    if (!handleTarget) handleTarget = transform();
    // Read once, as the size to return to. Reading it at each press could catch a half-finished
    // tween and let the control shrink further every time.
    orginScale = handleTarget->localScale();
    target = GetComponent<Selectable>();
}

void XButtonScaleTween::OnPointerDown(const Ref<PointerEvent>& /*event*/) {
    if (Animate(true)) onPointerDown();
}

void XButtonScaleTween::OnPointerUp(const Ref<PointerEvent>& /*event*/) {
    if (isdown && Animate(false)) onPointerUp();
}

void XButtonScaleTween::OnPointerExit(const Ref<PointerEvent>& /*event*/) {
    if (isdown && Animate(false)) onPointerExit();
}

bool XButtonScaleTween::Animate(bool down) {
    if (!target || !target->enabled() || !isEnable) return false;
    isdown = down;
    // The previous tween must go first, or a quick release would leave two tweens writing the same
    // scale.
    TweenShortcuts::KillTweens(*handleTarget);
    TweenShortcuts::TweenScale(*handleTarget, down ? orginScale * EndValue : orginScale, Duration);
    return true;
}

void XButtonScaleTween::OnDisable() {
    // The release will not arrive, so the control would come back shrunk.
    if (!std::exchange(isdown, false) || !handleTarget) return;
    // A tween still running would overwrite the scale set on the next line.
    TweenShortcuts::KillTweens(*handleTarget);
    handleTarget->set_localScale(orginScale);
}

void XButtonScaleTween::OnDestroy() {
    if (handleTarget) TweenShortcuts::KillTweens(*handleTarget);
}

} // namespace XGUI
