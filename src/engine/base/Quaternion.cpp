/*
 * Builds rotations from angles, axes and directions, reads angles back out of them, and blends
 * between two of them. Angle-axis construction, matrix conversion and spherical blending run in
 * glm, so values pass through ToGlm and FromGlm on the way. LookRotation falls back on
 * FromToRotation, which ends in AngleAxis, so directions without a usable cross product still give
 * a rotation. The clamped blends limit t and hand over to their unclamped twins, which normalise
 * the result. No state is kept between calls.
 */
#include "engine/base/Quaternion.h"

#include "engine/base/Format.h"

#include <glm/gtc/quaternion.hpp>

#include <numbers>

namespace Engine {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

glm::quat ToGlm(const Quaternion& q) {
    // The order matters: glm is given w first, whereas Quaternion takes it last.
    return {q.w, q.x, q.y, q.z};
}
Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}

/// In [0, 360). Rounding noise around zero must not read back as 359.99999, nor as -0.
float WrappedDegrees(double radians) {
    constexpr double kNoise = 1e-4;
    // The remainder lies in [-180, 180], so noise on either side of a full turn lands near zero:
    // 359.99995 becomes -0.00005 and then 0, while 270 becomes -90 and then 270 again.
    const double degrees = std::remainder(radians / kRadiansPerDegree, 360);
    if (std::abs(degrees) < kNoise) return 0;
    return float(degrees < 0 ? degrees + 360 : degrees);
}

/// Unlike `normalized`, keeps the direction of very short vectors; zero stays zero.
Vector3 Direction(const Vector3& v) {
    const float largest = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    return largest > 0 ? (v / largest).normalized() : Vector3::zero();
}

// Expects a unit direction. The guide switches to +x near the vertical, because projecting +y onto
// the plane across a vertical direction would leave almost nothing to normalise.
Vector3 AnyPerpendicular(const Vector3& direction) {
    const Vector3 guide = std::abs(direction.y) < 0.99f ? Vector3::up() : Vector3::right();
    return Vector3::ProjectOnPlane(guide, direction).normalized();
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Double precision makes whole angles such as 90 and 180 read back exactly.
    const auto about = [](float degrees, const glm::dvec3& axis) {
        return glm::angleAxis(degrees * kRadiansPerDegree, axis);
    };
    // The rightmost factor acts first, so this order is what makes the turn about z come before x
    // and y. The product is formed in double and narrowed once.
    return FromGlm(glm::quat(about(y, {0, 1, 0}) * about(x, {1, 0, 0}) * about(z, {0, 0, 1})));
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Direction(axis);
    if (unit == Vector3::zero()) return identity();
    return FromGlm(glm::quat(glm::angleAxis(degrees * kRadiansPerDegree, glm::dvec3(ToGlm(unit)))));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 ahead = forward.normalized();
    if (ahead == Vector3::zero()) return identity();
    const Vector3 right = Vector3::Cross(Direction(up), ahead).normalized();
    // With `up` along `forward` there is no sideways axis to build from, so `up` is ignored and
    // the shortest turn from +z is used.
    if (right == Vector3::zero()) return FromToRotation(Vector3::forward(), ahead);
    const glm::mat3 axes(ToGlm(right), ToGlm(Vector3::Cross(ahead, right)), ToGlm(ahead));
    return FromGlm(glm::quat_cast(axes)).normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Direction(from), b = Direction(to);
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    // Opposite directions have a zero cross product, which AngleAxis would answer with the
    // identity. A half turn about any perpendicular axis is right instead. For equal directions
    // the identity is the wanted answer.
    if (a == -b) return AngleAxis(180, AnyPerpendicular(a));
    return AngleAxis(Vector3::Angle(a, b), Vector3::Cross(a, b));
}

// Works from ratios of the components, so the quaternion need not have unit length.
Vector3 Quaternion::eulerAngles() const {
    if (Dot(*this, *this) == 0) return {};
    // The half sum and half difference of yaw and roll each come from one pair of components, which stays accurate
    // right up to the poles, where one pair vanishes.
    const double differenceCos = double(w) + x, differenceSin = double(y) - z;
    const double sumCos = double(w) - x, sumSin = double(y) + z;
    const double down = std::hypot(differenceCos, differenceSin), up = std::hypot(sumCos, sumSin);
    const double halfDifference = std::atan2(differenceSin, differenceCos), halfSum = std::atan2(sumSin, sumCos);

    constexpr double kPole = 1e-5;
    // Looking straight down, yaw and roll turn about the same line and only their difference is
    // known. It all goes to yaw: Euler(90, 50, 20) reads back as about (90, 30, 0). Looking
    // straight up, their sum is used in the same way.
    if (up < kPole * down) return {90, WrappedDegrees(2 * halfDifference), 0};
    if (down < kPole * up) return {270, WrappedDegrees(2 * halfSum), 0};
    // The arc tangent is 45 degrees plus half the pitch: for a pitch of 30 it is 60, and twice
    // that less 90 is 30 again.
    return {WrappedDegrees(2 * std::atan2(down, up) - std::numbers::pi / 2), WrappedDegrees(halfSum + halfDifference),
            WrappedDegrees(halfSum - halfDifference)};
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length < 1e-15f ? identity() : Quaternion(x / length, y / length, z / length, w / length);
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Vector3 imaginary(x, y, z);
    const bool turns = imaginary.sqrMagnitude() > 0;
    // The angle can pass 180 when w is negative: q as 90 degrees about +y makes -q read as 270
    // about -y.
    degrees = turns ? 2 * std::atan2(imaginary.magnitude(), w) * Math::kRadToDeg : 0;
    axis = turns ? Direction(imaginary) : Vector3::right();
}

std::string Quaternion::ToString() const {
    return Format("({0}, {1}, {2}, {3})", x, y, z, w);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Keeps equal inputs at exactly 0, where the product below could leave a rounding residue.
    // RotateTowards tests for that 0.
    if (a.ExactlyEquals(b)) return 0;
    const Quaternion turn = Inverse(a.normalized()) * b.normalized();
    // q and -q are the same rotation, so the sign of w is dropped to measure the shorter way
    // round.
    return 2 * std::atan2(Vector3(turn.x, turn.y, turn.z).magnitude(), std::abs(turn.w)) * Math::kRadToDeg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Math::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flipping the weight of b when the two point apart takes the shorter way: t = 0.25 then gives
    // weights 0.75 and -0.25.
    const float s = 1 - t, u = Dot(a, b) < 0 ? -t : t;
    return Quaternion(a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u).normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Math::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return FromGlm(glm::slerp(ToGlm(a.normalized()), ToGlm(b.normalized()), t)).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The test for 0 prevents a division by zero when maxDegrees is negative. Otherwise the step
    // is a share of the whole turn: 30 of 90 degrees is t = 1/3.
    return angle == 0 || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

} // namespace Engine
