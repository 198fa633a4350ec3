#pragma once

#include "engine/base/Markers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

/// Single-precision scalar maths, and the integer operations that C++ leaves undefined for some inputs.
class Math {
public:
    static constexpr float kPi = 3.14159274f;
    static constexpr float kDegToRad = kPi / 180;
    static constexpr float kRadToDeg = 180 / kPi;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// The smallest positive float.
    static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

    /// +1 for zero and above, otherwise -1.
    static constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
    /// Defined even when `min` exceeds `max`: the lower limit is tested first.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : value > max ? max : value;
    }
    static constexpr int ClampInt(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
    static constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
    /// A number from a script or from content brought into [min, max], where NaN and the infinities give `fallback`
    /// (which lies in the range), so that it can size a texture, divide, count a loop or reach the mixer. The result
    /// differs from `value` exactly when the value was out of range, which is the caller's cue to report it.
    static constexpr float ClampFinite(float value, float min, float max, float fallback) {
        return value - value != 0 ? fallback : Clamp(value, min, max);
    }
    /// Equal within a millionth of the larger magnitude.
    static bool Approximately(float a, float b);

    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `value` lies from `a` (0) to `b` (1), clamped; 0 for an empty range.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a == b ? 0 : Clamp01((value - a) / (b - a));
    }
    static float SmoothStep(float from, float to, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    /// One step of critically damped smoothing, which reaches `target` in about `smoothTime` and never overshoots.
    static float SmoothDamp(float current, float target, INOUT float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    /// `t` wrapped into [0, length]; 0 for a length that is not positive.
    static float Repeat(float t, float length);
    /// `t` folded back and forth between 0 and `length`.
    static float PingPong(float t, float length);
    /// The shortest turn in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothDampAngle(float current, float target, INOUT float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    /// Halves go to the even neighbour.
    static float Round(float value) { return std::nearbyint(value); }
    /// Cuts off the fraction. NaN gives 0 and values out of range give the nearest limit, here and in the casts below.
    static constexpr int ToInt(double value) { return Saturate<int>(value); }
    static constexpr int64_t ToInt64(double value) { return Saturate<int64_t>(value); }
    static constexpr uint32_t ToUInt(double value) { return Saturate<uint32_t>(value); }
    static int RoundToInt(float value) { return ToInt(Round(value)); }
    static int FloorToInt(float value) { return ToInt(std::floor(value)); }
    static int CeilToInt(float value) { return ToInt(std::ceil(value)); }

    /// Truncating division. A zero divisor throws; the one quotient that does not fit wraps round.
    static int Divide(int dividend, int divisor);
    /// Has the sign of the dividend. A zero divisor throws.
    static int Remainder(int dividend, int divisor);
    /// Only the low five bits of `count` are used, so -1 shifts by 31.
    static constexpr int ShiftLeft(int value, int count) { return int(uint32_t(value) << (count & 31)); }
    static constexpr int ShiftRight(int value, int count) { return value >> (count & 31); }
    static constexpr int WrappingAdd(int a, int b) { return int(uint32_t(a) + uint32_t(b)); }
    static constexpr int WrappingSubtract(int a, int b) { return int(uint32_t(a) - uint32_t(b)); }
    static constexpr int WrappingMultiply(int a, int b) { return int(uint32_t(a) * uint32_t(b)); }

    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// The least power of two that is not below `value`, kept within 1 and 2^30.
    static int NextPowerOfTwo(int value);

private:
    template <class Integer> static constexpr Integer Saturate(double value) {
        using Limits = std::numeric_limits<Integer>;
        if (value >= double(Limits::max())) return Limits::max();
        if (value <= double(Limits::min())) return Limits::min();
        return value == value ? Integer(value) : 0;
    }
};

} // namespace Engine
