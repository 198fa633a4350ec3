#pragma once

#include "engine/base/Vector2.h"

#include <algorithm>
#include <string>

namespace Engine {

/// A point or direction in space. The world is left-handed: x is right, y is up and z is forward.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr explicit Vector3(const Vector2& xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector2 xz() const { return {x, z}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Of length 1, or zero when the vector is too short to have a direction.
    Vector3 normalized() const {
        const float length = magnitude();
        return length > kTolerance ? *this / length : zero();
    }
    void Normalize() { *this = normalized(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    /// Equality without the tolerance of `==`.
    constexpr bool ExactlyEquals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
    std::string ToString() const;

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    /// The product of each pair of components.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    /// As Math::SmoothDamp.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, INOUT Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// Degrees in [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Degrees, positive when the turn is clockwise seen from the tip of `axis`, as yaw is from above.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// The part of `vector` along `direction`; zero for a zero direction.
    static Vector3 Project(const Vector3& vector, const Vector3& direction);
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& normal);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    /// Turns the direction evenly and interpolates the length.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians,
                                 float maxLengthChange);

    constexpr Vector3 operator+(const Vector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(const Vector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    /// True when the two lie within 1e-5 of each other.
    constexpr bool operator==(const Vector3& other) const {
        return (*this - other).sqrMagnitude() < kTolerance * kTolerance;
    }
    HOST_ONLY constexpr Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
    HOST_ONLY constexpr Vector3& operator-=(const Vector3& other) { return *this = *this - other; }
    HOST_ONLY constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    HOST_ONLY constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }
    /// The component on an axis, counted from 0 for x. Any other index throws.
    HOST_ONLY float& operator[](int axis);
    HOST_ONLY float operator[](int axis) const;

private:
    static constexpr float kTolerance = 1e-5f;
};

constexpr Vector3 operator*(float factor, const Vector3& vector) {
    return vector * factor;
}

} // namespace Engine
