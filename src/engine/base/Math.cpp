/*
 * Does stateless arithmetic on floats, angles in degrees and ints. The angle methods rest on
 * DeltaAngle, and that on Repeat: they find the shortest signed turn and add it to the current
 * angle, so their results are not wrapped back into one turn. Remainder takes its quotient, and
 * the check for a zero divisor, from Divide.
 */
#include "engine/base/Math.h"

#include "engine/base/Error.h"
#include "engine/base/Smoothing.h"

#include <algorithm>
#include <bit>

namespace Engine {

bool Math::Approximately(float a, float b) {
    // The absolute floor lets 0 equal 0: the test is strict and the relative margin is 0 there.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8);
}

float Math::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float Math::MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    return Smoothing::Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Math::Repeat(float t, float length) {
    return length > 0 ? Clamp(t - std::floor(t / length) * length, 0, length) : 0;
}

float Math::PingPong(float t, float length) {
    return length - std::abs(Repeat(t, length * 2) - length);
}

float Math::DeltaAngle(float current, float target) {
    // From 10 to 350 the difference of 340 is over half a turn and becomes -20.
    const float delta = Repeat(target - current, 360);
    return delta > 180 ? delta - 360 : delta;
}

float Math::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Math::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    return std::abs(delta) <= maxDelta ? target : current + Sign(delta) * maxDelta;
}

float Math::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

int Math::Divide(int dividend, int divisor) {
    if (divisor == 0) Fail("integer division by zero");
    // The lowest int has no positive counterpart, so dividing it by -1 wraps back to itself.
    return divisor == -1 ? WrappingSubtract(0, dividend) : dividend / divisor;
}

int Math::Remainder(int dividend, int divisor) {
    return WrappingSubtract(dividend, WrappingMultiply(Divide(dividend, divisor), divisor));
}

int Math::NextPowerOfTwo(int value) {
    // The upper clamp keeps the result, at most 2^30, within an int.
    return int(std::bit_ceil(uint32_t(ClampInt(value, 1, 1 << 30))));
}

} // namespace Engine
