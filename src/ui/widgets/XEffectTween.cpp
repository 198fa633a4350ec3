/*
 * Plays one tween on the object's rectangle, either a rotation or a move, from a start vector to
 * an end vector. Play goes to PlayNow directly or through a waiting routine; GetEffect then clears
 * earlier tweens, puts the rectangle at the start and builds the tween for the chosen type. Both
 * types share Eased for their curve and loops.
 */
#include "ui/widgets/XEffectTween.h"

#include "engine/tween/TweenShortcuts.h"

using namespace Engine;

namespace XGUI {

namespace {

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

} // namespace

void XEffectTween::OnCreate() {
    // An object without a rectangle leaves this null, and the other methods then do nothing to it.
    if (transform()->hasRect()) effectRect = transform();
}

void XEffectTween::OnEnable() {
    if (playAutomatically) Play();
}

void XEffectTween::OnDisable() {
    Stop();
}

void XEffectTween::OnDestroy() {
    if (effectRect) TweenShortcuts::KillTweens(*effectRect);
}

void XEffectTween::Play(Callback<void()> onCompleFun) {
    if (!effectRect) return;
    if (delay > 0)
        StartRoutine(PlayLater(delay, std::move(onCompleFun)));
    else
        PlayNow(onCompleFun);
}

// The callback is taken by value because the routine outlives the call that started it.
Routine XEffectTween::PlayLater(float wait, Callback<void()> onCompleFun) {
    co_await Seconds(wait);
    PlayNow(onCompleFun);
}

void XEffectTween::PlayNow(const Callback<void()>& onCompleFun) {
    const Ref<Tween> effect = GetEffect();
    // An effect type that yields no tween leaves the callback unused.
    if (effect && onCompleFun) effect->OnComplete(onCompleFun);
}

Ref<Tween> XEffectTween::GetEffect() {
    if (!effectRect) return nullptr;
    TweenShortcuts::KillTweens(*effectRect);
    // The same vectors serve both types: Euler angles for a rock, and an anchored position without
    // z for a translate, so (10, 20, 5) becomes (10, 20).
    switch (effectType) {
    case EffectType::rock: effectRect->set_localEulerAngles(startVect); return RockEffect();
    case EffectType::translate: effectRect->set_anchoredPosition(Flat(startVect)); return TranslateEffect();
    }
    return nullptr;
}

Ref<Tween> XEffectTween::RockEffect() {
    if (!effectRect) return nullptr;
    return Eased(TweenShortcuts::TweenLocalRotation(*effectRect, endVect, duration));
}

Ref<Tween> XEffectTween::TranslateEffect() {
    if (!effectRect) return nullptr;
    return Eased(TweenShortcuts::TweenAnchoredPosition(*effectRect, Flat(endVect), duration));
}

Ref<Tween> XEffectTween::Eased(const Ref<Tween>& tween) const {
    ApplyEase(*tween, easeType == EaseType::animCurve, animCurve, ease);
    return tween->SetLoops(loops, loopType);
}

// Stopping jumps to the end pose instead of freezing midway, and since OnDisable comes through
// here, a disabled object is left in that pose too.
void XEffectTween::Stop() {
    if (!effectRect) return;
    if (effectType == EffectType::rock)
        effectRect->set_localEulerAngles(endVect);
    else if (effectType == EffectType::translate)
        effectRect->set_anchoredPosition(Flat(endVect));
    TweenShortcuts::KillTweens(*effectRect);
}

} // namespace XGUI
