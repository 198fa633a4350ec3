/*
 * Builds tweens from a getter, a setter and a blend function, and kills or queries tweens in bulk.
 * The factories differ in the blend they pass on: a straight line for numbers, vectors and
 * colours, `RevealText` for strings. `Between` and `DelayedCall` are layered on `FloatValue`, so a
 * delay is a tween like the others. The bulk functions walk what `TweenPlayer` hands out.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenPlayer.h"

namespace Engine {
namespace {

template <class T> class ValueTween final : public Tween {
public:
    using Blend = Callback<T(const T& start, const T& end, float progress)>;

    ValueTween(Callback<T()> getter, Callback<void(T)> setter, T end, float duration, Blend blend)
        : Tween(duration, Ease::Unset), m_Getter(std::move(getter)), m_Setter(std::move(setter)),
          m_Blend(std::move(blend)), m_End(std::move(end)) {}

private:
    void Begin() override { m_Start = m_Getter(); }
    // The stored end is written at exactly 1 because the blend can miss it by rounding: going from
    // 100000000 to 1 in floats, `from + (to - from)` gives 0.
    void Apply(float progress) override { m_Setter(progress == 1 ? m_End : m_Blend(m_Start, m_End, progress)); }

    // Emptying the callbacks lets go of what they captured, even while somebody still holds the
    // tween.
    void Release() override {
        Tween::Release();
        m_Getter = nullptr;
        m_Setter = nullptr;
    }

    Callback<T()> m_Getter;
    Callback<void(T)> m_Setter;
    Blend m_Blend;
    T m_Start{};
    T m_End;
};

template <class T> Ref<Tween> Linear(Callback<T()> getter, Callback<void(T)> setter, T end, float duration) {
    // From 10 to 20, a progress of 0.25 gives 12.5. Nothing is clamped here, so 1.1 would give 21.
    const auto blend = [](const T& from, const T& to, float progress) { return from + (to - from) * progress; };
    return New<ValueTween<T>>(std::move(getter), std::move(setter), end, duration, blend);
}

int KillEach(const std::vector<Ref<Tween>>& tweens, bool complete) {
    int count = 0;
    for (const Ref<Tween>& tween : tweens) {
        // Asked before `Kill`, which may change the answer. A tween that was already dead adds 0.
        count += tween->isAlive();
        tween->Kill(complete);
    }
    return count;
}

} // namespace

Ref<Tween> Tweens::FloatValue(Callback<float()> getter, Callback<void(float)> setter, float end, float duration) {
    return Linear(std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::Vector2Value(Callback<Vector2()> getter, Callback<void(Vector2)> setter, Vector2 end,
                                float duration) {
    return Linear(std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::Vector3Value(Callback<Vector3()> getter, Callback<void(Vector3)> setter, Vector3 end,
                                float duration) {
    return Linear(std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::ColorValue(Callback<Color()> getter, Callback<void(Color)> setter, Color end, float duration) {
    return Linear(std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::TextValue(Callback<std::string()> getter, Callback<void(std::string)> setter, std::string end,
                             float duration, bool richText, ScrambleMode scramble, std::string scrambleCharacters) {
    // The alphabet is worked out once, when the tween is made, and reused at each step.
    const auto blend = [richText, noise = ScrambleAlphabet(scramble, scrambleCharacters)](
                           const std::string& from, const std::string& to, float progress) {
        return RevealText(from, to, progress, richText, noise);
    };
    return New<ValueTween<std::string>>(std::move(getter), std::move(setter), std::move(end), duration, blend);
}

Ref<Tween> Tweens::Between(float from, float to, float duration, Callback<void(float)> onValue) {
    // The getter returns the captured number, so the start is fixed when the tween is made.
    return FloatValue([from] { return from; }, std::move(onValue), to, duration);
}

Ref<Tween> Tweens::DelayedCall(float delay, Callback<void()> call, bool isUnscaled) {
    // Nobody receives the running number; only the duration and the completion matter.
    return Between(0, 1, delay, nullptr)->OnComplete(std::move(call))->SetUnscaledTime(isUnscaled);
}

Ref<TweenSequence> Tweens::Sequence() {
    return New<TweenSequence>();
}

int Tweens::Kill(const Ref<Object>& target, bool complete) {
    return KillEach(TweenPlayer::Get().Of(target.get()), complete);
}

int Tweens::KillAll(bool complete) {
    // `GetLive` returns a vector by value, so tweens made by callbacks during the loop are not in
    // it.
    return KillEach(GetLive(), complete);
}

bool Tweens::IsTweening(const Ref<Object>& target) {
    return std::ranges::any_of(TweenPlayer::Get().Of(target.get()),
                               [](const Ref<Tween>& tween) { return tween->isAlive(); });
}

std::vector<Ref<Tween>> Tweens::GetLive() {
    return TweenPlayer::Get().Live();
}

} // namespace Engine
