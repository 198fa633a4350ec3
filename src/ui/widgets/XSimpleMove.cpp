/*
 * Tweens a rect transform's anchored position between two markers. Play puts the object on the
 * start marker and reaches Move at once or through MoveLater, which carries the callback across
 * the wait. The end marker is read only in Move, so the object heads for where that marker stands
 * after the delay.
 */
#include "ui/widgets/XSimpleMove.h"

#include "engine/tween/TweenShortcuts.h"
#include "ui/widgets/CustomEase.h"

using namespace Engine;

namespace XGUI {

void XSimpleMove::OnCreate() {
    if (transform()->hasRect()) m_transform = transform();
}

void XSimpleMove::OnEnable() {
    if (playAutomatically) Play();
}

void XSimpleMove::OnDisable() {
    Stop();
}

void XSimpleMove::OnDestroy() {
    if (m_transform) TweenShortcuts::KillTweens(*m_transform);
}

void XSimpleMove::Play(Callback<void()> onCompleFun) {
    if (!m_transform || !startPos) return;
    ResetEx();
    m_transform->set_anchoredPosition(startPos->anchoredPosition());
    if (delay > 0)
        StartRoutine(MoveLater(delay, std::move(onCompleFun)));
    else
        Move(onCompleFun);
}

Routine XSimpleMove::MoveLater(float wait, Callback<void()> onCompleFun) {
    co_await Seconds(wait);
    Move(onCompleFun);
}

void XSimpleMove::Move(const Callback<void()>& onCompleFun) {
    if (!m_transform || !endPos) return;
    const Ref<Tween> move = TweenShortcuts::TweenAnchoredPosition(*m_transform, endPos->anchoredPosition(), duration);
    ApplyEase(*move, m_easeType == EaseType::animCurve, animCurve, m_ease);
    // loopTimes counts only with isLoop set. At its default of -1 the tween never completes by
    // itself, so a callback given to Play is not reached that way.
    if (isLoop) move->SetLoops(loopTimes, LoopType);
    if (onCompleFun) move->OnComplete(onCompleFun);
}

void XSimpleMove::ResetEx() {
    if (!startPos || !m_transform) return;
    m_transform->set_anchoredPosition(startPos->anchoredPosition());
    TweenShortcuts::KillTweens(*m_transform);
}

void XSimpleMove::Stop() {
    if (!m_transform || !endPos) return;
    m_transform->set_anchoredPosition(endPos->anchoredPosition());
    TweenShortcuts::KillTweens(*m_transform);
}

} // namespace XGUI
