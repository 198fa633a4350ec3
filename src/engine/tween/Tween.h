#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Event.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class TweenSequence;

enum class LoopType { Restart, Yoyo };

/// A change over time, made by `Tweens` or a shortcut such as `TweenPosition`. It plays by itself from the next tween
/// step of the frame, takes its start value when its delay is over, and is dead once completed or killed. Nothing has
/// to hold it. The settings return the tween, for chaining, and are harmless on a dead one.
class FACTORY_MADE Tween : public Counted {
public:
    Ref<Tween> SetEase(Ease ease);
    /// The curve's time range is stretched over the duration, and its values are the progress.
    Ref<Tween> SetEase(const Curve& curve);
    /// Waited once, not for each loop.
    Ref<Tween> SetDelay(float seconds);
    /// 0 and 1 play once, a negative count for ever. There and back again are two loops.
    Ref<Tween> SetLoops(int count, LoopType type = LoopType::Restart);
    /// Makes it ignore the game's time scale.
    Ref<Tween> SetUnscaledTime(bool isUnscaled = true);
    /// The tween is found by its target in `Tweens::Kill`, and ends silently when that is destroyed.
    Ref<Tween> SetTarget(const Ref<Object>& target);
    /// Runs after each change of the value. Like `OnComplete`, it replaces an earlier callback.
    Ref<Tween> OnUpdate(Callback<void()> callback);
    Ref<Tween> OnComplete(Callback<void()> callback);

    Ref<Tween> Pause();
    Ref<Tween> Play();
    /// With `complete` it first jumps to its end and runs its callbacks, unless it loops for ever. Safe from its own
    /// callbacks and setter. A tween inside a sequence takes the sequence with it.
    void Kill(bool complete = false);

    bool isAlive() const { return m_IsAlive; }
    bool isPlaying() const { return m_IsAlive && !m_IsPaused; }
    const Ref<Object>& target() const { return m_Target; }
    /// Of one loop, in seconds.
    float duration() const { return m_Duration; }

protected:
    Tween(float duration, Ease ease);

    /// Takes the start value.
    virtual void Begin() {}
    /// Shows `progress`, which is exactly 0 or 1 at the ends of a loop.
    virtual void Apply(float progress) = 0;
    /// Called between two loops, with the progress at which the earlier one ended.
    virtual void FinishLoop(float /*progress*/, LoopType /*type*/) {}
    virtual bool HasLostTarget() const;
    /// Lets go of all that the tween refers to.
    virtual void Release();

private:
    friend class TweenPlayer;
    friend class TweenSequence;

    void Advance(float seconds);
    /// Shows the tween as it is `time` seconds after the start of its delay.
    void Seek(double time);
    void Show(double playTime, bool isAtEnd);
    void Finish();
    float Progress(double fraction) const;
    /// With the delay and all loops; infinite for an endless tween.
    double TotalTime() const;
    Tween& Outermost();
    /// Whether a kill, without completing, has hit this tween or a sequence around it.
    bool IsCutShort();
    void RequireUnnested(const char* setting) const;

    float m_Duration;
    Ease m_Ease;
    Curve m_Curve;
    float m_Delay = 0;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    Ref<Object> m_Target;
    Callback<void()> m_OnUpdate;
    Callback<void()> m_OnComplete;
    WeakRef<Tween> m_Sequence;

    double m_Elapsed = 0;
    double m_ShownLoop = 0;
    bool m_IsUnscaled = false;
    bool m_IsPaused = false;
    bool m_IsAlive = true;
    bool m_HasBegun = false;
    bool m_IsAtEnd = false;
    /// Set while its setter or callbacks may be on the stack; a kill then leaves the rest to `Advance`.
    bool m_IsAdvancing = false;
    bool m_MustComplete = false;
};

} // namespace Engine
