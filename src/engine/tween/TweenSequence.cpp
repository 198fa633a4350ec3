/*
 * Plays a sequence as one tween whose progress is a position on a time line. Adding entries
 * stretches the length, Begin sorts them, and Apply seeks those concerned, forward or in reverse,
 * before it moves the cursor. An entry may itself be a sequence, so seeking, the check for lost
 * targets and the release all pass down the tree.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/base/Error.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <ranges>

namespace Engine {
namespace {

constexpr double kBeforeStart = -1;

} // namespace

Ref<TweenSequence> TweenSequence::Append(Tween& tween) {
    const double start = m_Length;
    Add(start, tween);
    m_LastAppendedStart = start;
    return this;
}

Ref<TweenSequence> TweenSequence::Join(Tween& tween) {
    // After appending 2 s and then 1 s, a joined tween starts at 2; if it lasts 3 s, the length
    // grows from 3 to 5.
    Add(m_LastAppendedStart, tween);
    return this;
}

Ref<TweenSequence> TweenSequence::Insert(float time, Tween& tween) {
    Add(time > 0 ? time : 0, tween);
    return this;
}

Ref<TweenSequence> TweenSequence::AppendInterval(float seconds) {
    const double start = m_Length;
    ExtendTo(start + seconds);
    m_LastAppendedStart = start;
    return this;
}

Ref<TweenSequence> TweenSequence::AppendCallback(Callback<void()> callback) {
    return Append(*Tweens::DelayedCall(0, std::move(callback)));
}

void TweenSequence::Add(double start, Tween& tween) {
    if (!tween.isAlive() || tween.m_Elapsed > 0 || tween.m_HasBegun)
        Fail("A sequence takes only tweens that have not begun");
    if (tween.m_Sequence || &tween == &Outermost()) Fail("The tween is already part of a sequence");
    if (tween.m_Loops < 0) Fail("A sequence cannot hold a tween that loops for ever");
    ExtendTo(start + tween.TotalTime());
    tween.m_Sequence = this;
    m_Entries.push_back({start, &tween});
}

void TweenSequence::ExtendTo(double end) {
    if (!isAlive() || m_HasBegun || m_Sequence) Fail("A sequence cannot grow once it plays or is part of another");
    m_Length = std::max(m_Length, end);
    m_Duration = static_cast<float>(m_Length);
}

void TweenSequence::Begin() {
    // PlayForwardTo stops at the first start that lies ahead, so it needs this order. The stable
    // sort leaves entries with equal starts in the order of adding.
    std::ranges::stable_sort(m_Entries, {}, &Entry::start);
}

void TweenSequence::Apply(float progress) {
    // Elastic and back eases leave 0..1, but the time line ends there.
    const double time = Math::Clamp01(progress) * m_Length;
    if (time < m_Cursor)
        PlayBackTo(time);
    else
        PlayForwardTo(time);
    m_Cursor = time;
}

void TweenSequence::FinishLoop(float progress, LoopType type) {
    Apply(progress);
    if (type == LoopType::Yoyo && progress == 1) return;
    // Going to before the start, rather than to 0, also takes entries without length off their
    // end, so that the next loop plays them again.
    PlayBackTo(kBeforeStart);
    m_Cursor = 0;
}

void TweenSequence::PlayForwardTo(double time) {
    for (const auto& [start, tween] : m_Entries) {
        if (start > time) break;
        // Comparing the sums keeps rounding from leaving the last tween short of its end.
        const double total = tween->TotalTime();
        if (!tween->m_IsAtEnd) tween->Seek(time >= start + total ? total : time - start);
    }
}

void TweenSequence::PlayBackTo(double time) {
    // In reverse, so that where several entries change the same value, the earliest one writes
    // last.
    for (const auto& [start, tween] : m_Entries | std::views::reverse) {
        if (start <= m_Cursor && time < start + tween->TotalTime()) tween->Seek(time - start);
    }
}

bool TweenSequence::HasLostTarget() const {
    return Tween::HasLostTarget() ||
           std::ranges::any_of(m_Entries, [](const Entry& e) { return e.tween->HasLostTarget(); });
}

void TweenSequence::Release() {
    Tween::Release();
    // Kill would turn to the outermost tween, so the entries are released directly and run no
    // callbacks.
    for (const Entry& entry : std::exchange(m_Entries, {})) {
        entry.tween->m_Sequence = nullptr;
        entry.tween->Release();
    }
}

} // namespace Engine
