#pragma once

#include "engine/base/Vector3.h"

namespace Engine {

/// A small sequence of pseudo-random numbers that its seed decides. Not for secrets.
struct RandomSequence {
    explicit RandomSequence(uint64_t seed = 0) : m_State(seed) {}

    uint32_t NextBits();
    /// In [0, 1].
    float NextValue();
    /// Both limits can come up.
    float Range(float min, float max);
    /// `max` never comes up, unless it equals `min`.
    int RangeInt(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    uint64_t m_State;
};

/// The main thread's shared random sequence, different in each run unless it is seeded.
class Random {
public:
    static void Seed(int seed);

    static float value();
    static float Range(float min, float max);
    /// Has its own name because a script's 0 and 1 do not say which kind of range is meant.
    static int RangeInt(int min, int max);
    /// Keeps whole-number limits from silently giving fractions: call RangeInt, or pass floats.
    template <std::integral T> static void Range(T min, T max) = delete;
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
};

} // namespace Engine
