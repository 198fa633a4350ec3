#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

/// Plays tweens, pauses and callbacks along one time line. The tweens then follow the sequence's clock, and share its
/// fate: when one is killed or loses its target, all end. Adding fails once the sequence has begun to play, and for a
/// tween that has begun, is dead, loops for ever or already is in a sequence.
class FACTORY_MADE TweenSequence : public Tween {
public:
    HOST_ONLY TweenSequence() : Tween(0, Ease::Linear) {}

    /// After everything so far.
    Ref<TweenSequence> Append(Tween& tween);
    /// Beside what was appended last.
    Ref<TweenSequence> Join(Tween& tween);
    Ref<TweenSequence> Insert(float time, Tween& tween);
    Ref<TweenSequence> AppendInterval(float seconds);
    Ref<TweenSequence> AppendCallback(Callback<void()> callback);

private:
    struct Entry {
        double start;
        Ref<Tween> tween;
    };

    void Begin() override;
    void Apply(float progress) override;
    void FinishLoop(float progress, LoopType type) override;
    bool HasLostTarget() const override;
    void Release() override;

    void Add(double start, Tween& tween);
    void ExtendTo(double end);
    void PlayForwardTo(double time);
    void PlayBackTo(double time);

    /// In order of their start, once the sequence has begun.
    std::vector<Entry> m_Entries;
    double m_LastAppendedStart = 0;
    double m_Length = 0;
    double m_Cursor = 0;
};

} // namespace Engine
