#pragma once

#include "engine/base/Vector3.h"

namespace Engine {

/// A rotation; the identity by default. Euler angles are degrees, applied about z, then x, then y: yaw 90 turns +z to
/// +x, and a positive pitch looks down. Every operation takes the all-zero quaternion without making a NaN.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees);
    /// The identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Turns +z to `forward`, with +y as near to `up` as it can be. The identity for a zero `forward`.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    /// The shortest turn from one direction to another.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    /// Each angle in [0, 360), with a pitch that is never upside down.
    Vector3 eulerAngles() const;
    void set_eulerAngles(const Vector3& degrees) { *this = Euler(degrees); }
    /// The identity when the quaternion is zero.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
    constexpr bool ExactlyEquals(const Quaternion& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    void ToAngleAxis(OUT float& degrees, OUT Vector3& axis) const;
    std::string ToString() const;

    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Degrees in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Linear by the shorter way, then normalised: cheaper than Slerp, but not of even speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    /// The rotation that applies `other` first and this one after it.
    constexpr Quaternion operator*(const Quaternion& other) const {
        return {w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y + y * other.w + z * other.x - x * other.z,
                w * other.z + z * other.w + x * other.y - y * other.x,
                w * other.w - x * other.x - y * other.y - z * other.z};
    }
    constexpr Vector3 operator*(const Vector3& v) const {
        const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
        return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
    }
    /// True within about a sixth of a degree; q and -q differ.
    constexpr bool operator==(const Quaternion& other) const {
        return Dot(*this, other) > 0.999999f || ExactlyEquals(other);
    }
    HOST_ONLY constexpr Quaternion& operator*=(const Quaternion& other) { return *this = *this * other; }
};

} // namespace Engine
