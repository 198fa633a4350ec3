#pragma once

namespace Engine {

/// How a tween's progress follows its time. Scripts and content use the numbers.
enum class Ease {
    Unset = 0, ///< The default, which is `OutQuad`.
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The progress at `time`, which is clamped to 0..1. Exactly 0 and 1 at the ends; elastic and back eases leave that
/// range in between. A number that names no ease counts as `Unset`.
float EvaluateEase(Ease ease, float time);

} // namespace Engine
