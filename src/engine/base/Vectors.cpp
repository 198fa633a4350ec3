/*
 * Implements the parts of the vector types that need error reporting, formatting, quaternions or
 * code shared between sizes. Templates hold the logic common to Vector2 and Vector3, and the
 * members forward to them. Vector2 angles are computed as Vector3 angles with z at 0. Slerp and
 * RotateTowards both split a vector into direction and length, turn the first through
 * TurnedTowards and change the second separately.
 */
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Smoothing.h"
#include "engine/base/Vector4.h"

namespace Engine {

namespace {

// Pointers to members map an axis number to its field without relying on how the fields lie in
// memory. The table's size also sets the valid range and the number in the error message.
constexpr float Vector2::*kAxes2[] = {&Vector2::x, &Vector2::y};
constexpr float Vector3::*kAxes3[] = {&Vector3::x, &Vector3::y, &Vector3::z};
constexpr float Vector4::*kAxes4[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};

/// Below this squared length a vector has no direction.
constexpr float kTinySquare = 1e-15f;

template <class Member, size_t Count> Member Axis(const Member (&axes)[Count], int axis) {
    // The cast turns a negative axis into a huge number, so one comparison rejects both ends of
    // the range.
    if (size_t(axis) >= Count) Fail("Vector{} has no axis {}", Count, axis);
    return axes[axis];
}

template <class V> V StepTowards(const V& current, const V& target, float maxDistance) {
    const V way = target - current;
    const float distance = way.magnitude();
    // Returning `target` itself makes the last step land exactly. From (0, 0) to (6, 8) with 5
    // gives (3, 4). The test for 0 keeps a negative `maxDistance` from leading to a division by
    // zero.
    return distance == 0 || distance <= maxDistance ? target : current + way / distance * maxDistance;
}

template <class V> V Shortened(const V& vector, float maxLength) {
    // The root is taken only for a vector that is too long: (6, 8) limited to 5 becomes (3, 4). A
    // zero vector never reaches the division.
    return vector.sqrMagnitude() > maxLength * maxLength ? vector / vector.magnitude() * maxLength : vector;
}

// Takes just the axis from the full rotation between the two and turns by `degrees` instead of
// `whole`. The result has the length of a unit vector, so callers multiply their own length back
// in, and they must handle zero vectors beforehand.
Vector3 TurnedTowards(const Vector3& from, const Vector3& to, float degrees) {
    float whole = 0;
    Vector3 axis;
    Quaternion::FromToRotation(from, to).ToAngleAxis(whole, axis);
    return Quaternion::AngleAxis(degrees, axis) * from.normalized();
}

} // namespace

// Defined here because the header only declares Vector3.
Vector2::Vector2(const Vector3& vector) : x(vector.x), y(vector.y) {}

float& Vector2::operator[](int axis) {
    return this->*Axis(kAxes2, axis);
}
float& Vector3::operator[](int axis) {
    return this->*Axis(kAxes3, axis);
}
float& Vector4::operator[](int axis) {
    return this->*Axis(kAxes4, axis);
}
float Vector2::operator[](int axis) const {
    return this->*Axis(kAxes2, axis);
}
float Vector3::operator[](int axis) const {
    return this->*Axis(kAxes3, axis);
}
float Vector4::operator[](int axis) const {
    return this->*Axis(kAxes4, axis);
}

std::string Vector2::ToString() const {
    return Format("({0}, {1})", x, y);
}
std::string Vector3::ToString() const {
    return Format("({0}, {1}, {2})", x, y, z);
}
std::string Vector4::ToString() const {
    return Format("({0}, {1}, {2}, {3})", x, y, z, w);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    return Shortened(vector, maxLength);
}
Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    return Shortened(vector, maxLength);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // `velocity` is state that the caller keeps from step to step: Damp reads it and writes it
    // back, and sets it to zero on reaching the target by overshooting.
    return Smoothing::Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return Smoothing::Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return Vector3::Angle(Vector3(from), Vector3(to));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // A vector shorter than about 3.2e-8 has no usable direction, so the angle is given as 0.
    if (from.sqrMagnitude() < kTinySquare || to.sqrMagnitude() < kTinySquare) return 0;
    // The arc cosine alone would lose small angles to rounding.
    return std::min(std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Math::kRadToDeg, 180.0f);
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the z of the cross product: from (1, 0) to (0, 1) it is 1, giving 90.
    return Angle(from, to) * Math::Sign(from.x * to.y - from.y * to.x);
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the side to which `axis` points matters, not its length. Forward to right about up has
    // the cross product (0, 1, 0) and gives 90. The size is the full angle between the vectors,
    // not the angle seen along the axis.
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& direction) {
    const float square = direction.sqrMagnitude();
    // Dividing by the squared length means `direction` need not have length 1: (3, 4, 0) along (2,
    // 0, 0) scales by 6 / 4 and gives (3, 0, 0).
    return square < kTinySquare ? zero() : direction * (Dot(vector, direction) / square);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& normal) {
    // A zero normal projects to zero, so the vector comes back unchanged.
    return vector - Project(vector, normal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Unlike Project this does not divide by the squared length, so `normal` must have length 1.
    // (1, -1, 0) off (0, 1, 0) gives (1, 1, 0).
    return direction - normal * (2 * Dot(direction, normal));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    // A vector within tolerance of zero has no direction to turn, so the components are
    // interpolated directly.
    if (a == zero() || b == zero()) return Lerp(a, b, t);
    // Halfway from (1, 0, 0) to (0, 3, 0) this turns by 45 degrees and gives length 2.
    return TurnedTowards(a, b, Angle(a, b) * Math::Clamp01(t)) * Math::Lerp(a.magnitude(), b.magnitude(), t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthChange) {
    if (current == zero() || target == zero()) return MoveTowards(current, target, maxLengthChange);
    // Capping the turn at the angle that remains prevents passing the target's direction. The
    // limit arrives in radians, while Angle and TurnedTowards use degrees.
    const float degrees = std::min(Angle(current, target), maxRadians * Math::kRadToDeg);
    // Length has its own limit, so it may reach its goal before or after the direction does.
    const float length = Math::MoveTowards(current.magnitude(), target.magnitude(), maxLengthChange);
    return TurnedTowards(current, target, degrees) * length;
}

} // namespace Engine
