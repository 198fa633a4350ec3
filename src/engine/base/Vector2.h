/*
 * Provides the two-component float vector with its arithmetic, lengths, interpolation and tolerant
 * comparison. The short operations are inline and mostly constexpr; those that need Vector3 or
 * shared helpers are defined in Vectors.cpp. Operations return new values, and only Normalize, the
 * compound assignments, the mutable index and SmoothDamp's velocity change something in place.
 */
#pragma once

#include "engine/base/Math.h"

#include <algorithm>
#include <string>

namespace Engine {

// Only declared, because Vector3.h includes this header and including it back would make a cycle.
struct Vector3;

/// A point or direction in the plane; y is up.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    /// Drops z.
    explicit Vector2(const Vector3& vector);

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }

    // Avoids the square root, which is enough for comparing lengths and keeps this usable in
    // constant expressions.
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Of length 1, or zero when the vector is too short to have a direction.
    Vector2 normalized() const {
        const float length = magnitude();
        // The test also guards the division against a zero length. (3, 4) gives (0.6, 0.8), while
        // (3e-6, 4e-6) has length 5e-6 and gives zero. A NaN length fails the comparison and gives
        // zero too.
        return length > kTolerance ? *this / length : zero();
    }
    void Normalize() { *this = normalized(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
    /// Equality without the tolerance of `==`.
    constexpr bool ExactlyEquals(const Vector2& other) const { return x == other.x && y == other.y; }
    std::string ToString() const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    /// The product of each pair of components.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        // Each component is chosen on its own, so the result may equal neither input: (1, 5) and
        // (3, 2) give (1, 2).
        return {std::min(a.x, b.x), std::min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // Values of `t` outside 0 to 1 extrapolate: from 2 to 4 at 1.5 gives 5. At 1 rounding can
        // leave the result slightly off `b`.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    /// As Math::SmoothDamp.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, INOUT Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// Degrees in [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    /// Degrees, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);

    constexpr Vector2 operator+(const Vector2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(const Vector2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // Dividing by zero does not throw; it gives infinities or NaN, which isFinite detects.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    /// True when the two lie within 1e-5 of each other.
    constexpr bool operator==(const Vector2& other) const {
        // Comparing squares saves the root. Closeness does not carry over: 0 matches 0.8e-5 and
        // that matches 1.6e-5, yet 0 does not match 1.6e-5, so this equality is unfit for hashing
        // or for keys.
        return (*this - other).sqrMagnitude() < kTolerance * kTolerance;
    }
    // The sum is complete before it is assigned, so adding a vector to itself works.
    HOST_ONLY constexpr Vector2& operator+=(const Vector2& other) { return *this = *this + other; }
    HOST_ONLY constexpr Vector2& operator-=(const Vector2& other) { return *this = *this - other; }
    HOST_ONLY constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    HOST_ONLY constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
    /// The component on an axis, counted from 0 for x. Any other index throws.
    HOST_ONLY float& operator[](int axis);
    HOST_ONLY float operator[](int axis) const;

private:
    // Serves both as the shortest length that normalized accepts and as the distance within which
    // `==` holds.
    static constexpr float kTolerance = 1e-5f;
};

// Lets the factor stand on the left, which a member operator cannot do.
constexpr Vector2 operator*(float factor, const Vector2& vector) {
    return vector * factor;
}

} // namespace Engine
