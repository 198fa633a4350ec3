#pragma once

#include "engine/base/Color.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/TweenSequence.h"

namespace Engine {

/// Makes tweens of any value, and kills tweens in bulk. A value tween reads its start through `getter` when it first
/// runs and has no target until it is given one. Durations are seconds. See also `TweenShortcuts`.
class Tweens {
public:
    static Ref<Tween> FloatValue(Callback<float()> getter, Callback<void(float)> setter, float end, float duration);
    static Ref<Tween> Vector2Value(Callback<Vector2()> getter, Callback<void(Vector2)> setter, Vector2 end,
                                   float duration);
    static Ref<Tween> Vector3Value(Callback<Vector3()> getter, Callback<void(Vector3)> setter, Vector3 end,
                                   float duration);
    static Ref<Tween> ColorValue(Callback<Color()> getter, Callback<void(Color)> setter, Color end, float duration);
    /// Writes `end` over the start text, character by character; see `RevealText`.
    static Ref<Tween> TextValue(Callback<std::string()> getter, Callback<void(std::string)> setter, std::string end,
                                float duration, bool richText = true, ScrambleMode scramble = ScrambleMode::None,
                                std::string scrambleCharacters = "");
    /// A number that lives nowhere else.
    static Ref<Tween> Between(float from, float to, float duration, Callback<void(float)> onValue);
    /// A tween whose completion callback is `call`.
    static Ref<Tween> DelayedCall(float delay, Callback<void()> call, bool isUnscaled = false);
    static Ref<TweenSequence> Sequence();

    /// These answer how many tweens they killed; a sequence counts as one. Tweens that the completion callbacks make
    /// are spared.
    static int Kill(const Ref<Object>& target, bool complete = false);
    static int KillAll(bool complete = false);

    static bool IsTweening(const Ref<Object>& target);
    /// Every live tween, paused ones and those inside sequences included, oldest first.
    static std::vector<Ref<Tween>> GetLive();
};

} // namespace Engine
