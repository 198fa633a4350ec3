/*
 * Produces repeatable pseudo-random numbers, ranges and points. Each result is derived from
 * NextBits, so the order and number of draws decide what later calls return. The static functions
 * of Random share one sequence, created at first use from the system's random device and replaced
 * as a whole by Seed.
 */
#include "engine/base/Random.h"

#include <random>

namespace Engine {

namespace {

RandomSequence& Shared() {
    static RandomSequence sequence(std::random_device{}());
    return sequence;
}

} // namespace

// SplitMix64: any seed is a good one, and the state is a single word.
uint32_t RandomSequence::NextBits() {
    uint64_t bits = m_State += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return uint32_t(bits >> 32);
}

float RandomSequence::NextValue() {
    // 24 bits fit a float exactly, so the largest draw gives exactly 1.
    return float(NextBits() >> 8) / float(0xFFFFFF);
}

float RandomSequence::Range(float min, float max) {
    return std::lerp(min, max, NextValue());
}

int RandomSequence::RangeInt(int min, int max) {
    const int64_t span = int64_t(max) - min;
    // Scales 32 random bits to the span without a division: for a span of 10, bits of 0x80000000
    // give step 5. The step stays below the span, and 64 bits hold the product even for the widest
    // limits.
    const auto step = int64_t(uint64_t(std::abs(span)) * NextBits() >> 32);
    return int(span < 0 ? min - step : min + step);
}

Vector2 RandomSequence::InsideUnitCircle() {
    const float angle = Range(0, 2 * Math::kPi);
    // The square root spreads points evenly over the area; a plain radius would crowd them at the
    // centre.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(NextValue());
}

Vector3 RandomSequence::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(NextValue());
}

Vector3 RandomSequence::OnUnitSphere() {
    const float z = Range(-1, 1), angle = Range(0, 2 * Math::kPi), radius = std::sqrt(1 - z * z);
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

void Random::Seed(int seed) {
    Shared() = RandomSequence(uint64_t(seed));
}
float Random::value() {
    return Shared().NextValue();
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}
int Random::RangeInt(int min, int max) {
    return Shared().RangeInt(min, max);
}
Vector2 Random::insideUnitCircle() {
    return Shared().InsideUnitCircle();
}
Vector3 Random::insideUnitSphere() {
    return Shared().InsideUnitSphere();
}
Vector3 Random::onUnitSphere() {
    return Shared().OnUnitSphere();
}

} // namespace Engine
