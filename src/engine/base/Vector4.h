/*
 * Provides the four-component float vector with the same arithmetic, interpolation and tolerant
 * comparison as the smaller vectors, but without their angles, stepping or damping. All four
 * components are treated alike: w counts in lengths, products and equality and gets no homogeneous
 * meaning here. Nearly everything is inline; text output and indexing by axis live in Vectors.cpp.
 */
#pragma once

#include "engine/base/Vector3.h"

#include <algorithm>
#include <string>

namespace Engine {

/// Four floats: a homogeneous point, a shader parameter or the four edges of a border.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    // At least two numbers are required, and the ones left out become 0.
    constexpr Vector4(float x, float y, float z = 0, float w = 0) : x(x), y(y), z(z), w(w) {}
    // w is 0 unless given, so a point that a matrix should translate needs 1 passed here. Being
    // explicit, it keeps a Vector3 from silently turning into four components.
    constexpr explicit Vector4(const Vector3& xyz, float w = 0) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    constexpr Vector2 xy() const { return {x, y}; }
    // Drops w without dividing by it, so a projected point must be divided by w separately.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Includes w, so a point (x, y, z, 1) measures longer than its xyz part.
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Of length 1, or zero when the vector is too short to have a direction.
    Vector4 normalized() const {
        const float length = magnitude();
        // Scales all four components together: (1, 1, 1, 1) has length 2 and becomes 0.5 in each.
        // The threshold also prevents a division by zero.
        return length > kTolerance ? *this / length : zero();
    }
    void Normalize() { *this = normalized(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
    /// Equality without the tolerance of `==`.
    constexpr bool ExactlyEquals(const Vector4& other) const {
        // Suits detecting any change at all, including those too small for `==` to notice.
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    std::string ToString() const;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    /// The product of each pair of components.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        // std::min returns its first argument when the comparison fails, so a NaN in `a` survives
        // while one in `b` is ignored. Max behaves the same way.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // Limiting `t` keeps the result between the two ends; LerpUnclamped takes it as it is.
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }

    constexpr Vector4 operator+(const Vector4& other) const {
        return {x + other.x, y + other.y, z + other.z, w + other.w};
    }
    constexpr Vector4 operator-(const Vector4& other) const {
        return {x - other.x, y - other.y, z - other.z, w - other.w};
    }
    // Negates w as well, which matters if it holds a homogeneous coordinate.
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr Vector4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    /// True when the two lie within 1e-5 of each other.
    constexpr bool operator==(const Vector4& other) const {
        // The tolerance applies to the distance and not to each component: four differences of
        // 6e-6 make a distance of 1.2e-5, so the vectors differ. A NaN or infinite component makes
        // a vector unequal even to itself.
        return (*this - other).sqrMagnitude() < kTolerance * kTolerance;
    }
    HOST_ONLY constexpr Vector4& operator+=(const Vector4& other) { return *this = *this + other; }
    HOST_ONLY constexpr Vector4& operator-=(const Vector4& other) { return *this = *this - other; }
    HOST_ONLY constexpr Vector4& operator*=(float factor) { return *this = *this * factor; }
    HOST_ONLY constexpr Vector4& operator/=(float divisor) { return *this = *this / divisor; }
    /// The component on an axis, counted from 0 for x. Any other index throws.
    HOST_ONLY float& operator[](int axis);
    // Returns a copy, so a const vector can be read by axis but not written through it.
    HOST_ONLY float operator[](int axis) const;

private:
    // Small against ordinary coordinates, but vectors whose useful values lie near 1e-5 need
    // ExactlyEquals instead of `==`.
    static constexpr float kTolerance = 1e-5f;
};

constexpr Vector4 operator*(float factor, const Vector4& vector) {
    return vector * factor;
}

} // namespace Engine
