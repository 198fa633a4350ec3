/*
 * Carries one tween from registration to release. Advance adds the frame time, Seek turns the
 * total into a moment after the delay, Show turns that into a loop and an eased progress, and the
 * subclass's Apply acts on it. A tween inside a sequence gets its Seek calls from the sequence
 * instead. Ending has two parts: Kill marks the outermost tween dead, and Finish makes the last
 * jump, if one is due, and releases everything.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Error.h"
#include "engine/scene/Guarded.h"
#include "engine/tween/TweenPlayer.h"

#include <cmath>
#include <limits>

namespace Engine {
namespace {

/// Frame times are floats, so their sum falls a little short of the duration that they were meant to fill.
constexpr double kTimeTolerance = 1e-6;

// The comparison fails for NaN as well, which therefore becomes 0.
float NotNegative(float seconds) {
    return seconds > 0 ? seconds : 0;
}

} // namespace

Tween::Tween(float duration, Ease ease) : m_Duration(NotNegative(duration)), m_Ease(ease) {
    TweenPlayer::Get().Add(*this);
}

Ref<Tween> Tween::SetEase(Ease ease) {
    m_Ease = ease;
    m_Curve = {};
    return this;
}

Ref<Tween> Tween::SetEase(const Curve& curve) {
    m_Curve = curve;
    return this;
}

Ref<Tween> Tween::SetDelay(float seconds) {
    RequireUnnested("delay");
    m_Delay = NotNegative(seconds);
    return this;
}

Ref<Tween> Tween::SetLoops(int count, LoopType type) {
    RequireUnnested("loops");
    m_Loops = count == 0 ? 1 : count;
    m_LoopType = type;
    return this;
}

Ref<Tween> Tween::SetUnscaledTime(bool isUnscaled) {
    m_IsUnscaled = isUnscaled;
    return this;
}

Ref<Tween> Tween::SetTarget(const Ref<Object>& target) {
    if (!m_IsAlive) return this;
    // The index finds its entry through m_Target, so the tween must leave under the old target
    // before it enters under the new one.
    TweenPlayer::Unindex(*this);
    m_Target = target;
    TweenPlayer::Get().Index(*this);
    return this;
}

Ref<Tween> Tween::OnUpdate(Callback<void()> callback) {
    if (m_IsAlive) m_OnUpdate = std::move(callback);
    return this;
}

Ref<Tween> Tween::OnComplete(Callback<void()> callback) {
    if (m_IsAlive) m_OnComplete = std::move(callback);
    return this;
}

Ref<Tween> Tween::Pause() {
    m_IsPaused = true;
    return this;
}

Ref<Tween> Tween::Play() {
    m_IsPaused = false;
    return this;
}

void Tween::Kill(bool complete) {
    const Ref<Tween> tween = &Outermost();
    if (!tween->m_IsAlive) return;
    tween->m_IsAlive = false;
    // An endless tween has no end to jump to. For the others this flag lets the final Seek
    // through, although the tween is already marked dead.
    tween->m_MustComplete = complete && tween->m_Loops > 0;
    if (!tween->m_IsAdvancing) tween->Finish();
}

void Tween::Advance(float seconds) {
    if (HasLostTarget()) return Kill();
    if (m_IsPaused) return;

    m_Elapsed += seconds;
    if (m_Elapsed + kTimeTolerance >= TotalTime()) return Kill(true);

    m_IsAdvancing = true;
    // While m_IsAdvancing is set, Kill only marks the tween; Finish then runs below, once Seek has
    // left the stack.
    if (!Guarded(nullptr, "tween", [this] { Seek(m_Elapsed); })) Kill();
    m_IsAdvancing = false;
    if (!m_IsAlive) Finish();
}

void Tween::Finish() {
    if (m_MustComplete && !HasLostTarget()) Guarded(nullptr, "tween", [this] { Seek(TotalTime()); });
    Release();
}

void Tween::Seek(double time) {
    if (time < m_Delay && !m_HasBegun) return;
    if (IsCutShort()) return;
    if (!std::exchange(m_HasBegun, true)) Begin();

    // Completion is reported on reaching the end, not for staying there. Seeking back before the
    // end clears the flag, so a looping sequence can complete its tweens again.
    const bool wasAtEnd = std::exchange(m_IsAtEnd, time >= TotalTime());
    if (!IsCutShort()) Show(std::max(time - m_Delay, 0.0), m_IsAtEnd);
    if (!IsCutShort()) Guarded(nullptr, "tween's update callback", m_OnUpdate);
    if (m_IsAtEnd && !wasAtEnd && !IsCutShort()) Guarded(nullptr, "tween's completion callback", m_OnComplete);
}

// For a Yoyo tween of 2 s, a play time of 3 gives position 1.5: loop 1, which runs back, at
// fraction 0.5. At the end of two such loops, position 2 counts as loop 1 at fraction 1, and
// running back makes that progress 0.
void Tween::Show(double playTime, bool isAtEnd) {
    const double position = isAtEnd ? m_Loops : m_Duration > 0 ? playTime / m_Duration : 0;
    const double loop = isAtEnd ? m_Loops - 1 : std::floor(position);
    const auto runsBack = [this](double index) { return m_LoopType == LoopType::Yoyo && std::fmod(index, 2) == 1; };

    const double lastLoop = std::exchange(m_ShownLoop, loop);
    if (loop > lastLoop) FinishLoop(runsBack(lastLoop) ? 0 : 1, m_LoopType);
    const double fraction = position - loop;
    Apply(Progress(runsBack(loop) ? 1 - fraction : fraction));
}

float Tween::Progress(double fraction) const {
    const auto time = static_cast<float>(fraction);
    if (m_Curve.keys.empty() || time <= 0 || time >= 1) return EvaluateEase(m_Ease, time);
    return m_Curve.Evaluate(time * m_Curve.endTime());
}

double Tween::TotalTime() const {
    return m_Loops < 0 ? std::numeric_limits<double>::infinity() : m_Delay + static_cast<double>(m_Duration) * m_Loops;
}

Tween& Tween::Outermost() {
    return m_Sequence ? m_Sequence.get()->Outermost() : *this;
}

bool Tween::IsCutShort() {
    const Tween& outermost = Outermost();
    return (!outermost.m_IsAlive && !outermost.m_MustComplete) || Tween::HasLostTarget();
}

bool Tween::HasLostTarget() const {
    return !m_Target.IsEmpty() && !m_Target;
}

void Tween::Release() {
    m_IsAlive = false;
    TweenPlayer::Unindex(*this);
    m_Target = nullptr;
    m_OnUpdate = m_OnComplete = nullptr;
}

// A sequence measures a tween's total time on adding it, so a later delay or loop count would no
// longer fit its time line.
void Tween::RequireUnnested(const char* setting) const {
    if (m_Sequence) Fail("Set the {} of a tween before adding it to a sequence", setting);
}

} // namespace Engine
