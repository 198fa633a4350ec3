/*
 * Builds 4 x 4 transformations, takes them apart and reads or writes their elements. The fields
 * have the column-by-column layout of glm::mat4, so values pass to glm and back as plain bit
 * copies. Poses are built through TRS, projections and inverses through glm. Element access by row
 * and column goes through ElementIndex, the one place that checks the indices.
 */
#include "engine/base/Matrix4x4.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"

#include <glm/gtc/matrix_transform.hpp>

#include <bit>

namespace Engine {

namespace {

using Elements = std::array<float, 16>;

// The bit cast compiles only while both types have the same size and are trivially copyable; the
// order of the fields in Matrix4x4 must stay as it is for the elements to land in the right
// places.
glm::mat4 ToGlm(const Matrix4x4& matrix) {
    return std::bit_cast<glm::mat4>(matrix);
}
Matrix4x4 FromGlm(const glm::mat4& matrix) {
    return std::bit_cast<Matrix4x4>(matrix);
}

int ElementIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        Fail("Matrix4x4 has no element at row {}, column {}", row, column);
    }
    // Row 1 of column 2 is element 2 * 4 + 1 = 9, the tenth field, m12.
    return column * 4 + row;
}

} // namespace

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    return TRS(offset, Quaternion::identity(), Vector3::one());
}
Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}
Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return TRS(Vector3::zero(), Quaternion::identity(), scale);
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    // Built as a frustum because glm::perspective asserts on the aspect, which a script may choose.
    const float top = nearPlane * std::tan(verticalDegrees * Math::kDegToRad / 2);
    // The aspect widens only the horizontal extent: with 90 degrees, a near plane at 1 and an
    // aspect of 2, the frustum spans -1 to 1 vertically and -2 to 2 horizontally there.
    return FromGlm(glm::frustumRH_NO(-top * aspect, top * aspect, -top, top, nearPlane, farPlane));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return FromGlm(glm::orthoRH_NO(left, right, bottom, top, nearPlane, farPlane));
}

// Reads exactly 16 floats, so `values` must point to at least that many.
Matrix4x4 Matrix4x4::FromData(const float* values) {
    Elements elements;
    std::copy_n(values, elements.size(), elements.begin());
    return std::bit_cast<Matrix4x4>(elements);
}

Matrix4x4 Matrix4x4::inverse() const {
    // A determinant that is 0, subnormal, infinite or NaN counts as no inverse. This also takes in
    // very small scales: 1e-13 on each axis gives about 1e-39, below the normal floats.
    return std::isnormal(determinant()) ? FromGlm(glm::inverse(ToGlm(*this))) : zero();
}

Matrix4x4 Matrix4x4::transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}
float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

float Matrix4x4::axesDeterminant() const {
    return Vector3::Dot(Vector3::Cross({m00, m10, m20}, {m01, m11, m21}), {m02, m12, m22});
}

Quaternion Matrix4x4::rotation() const {
    // As it stands, the axis of a very small scale would count as no direction at all.
    const Vector3 forward(m02, m12, m22);
    const float length = forward.magnitude();
    // A zero axis is passed on undivided, since 0 / 0 would give NaN. The x axis is not consulted,
    // which is why lossyScale can put a mirroring on x alone.
    return Quaternion::LookRotation(length > 0 ? forward / length : forward, {m01, m11, m21});
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 right(m00, m10, m20), up(m01, m11, m21), forward(m02, m12, m22);
    // Sign gives +1 for 0, so a flattened matrix does not count as mirrored. A scale of (1, -2, 3)
    // has the determinant -6 and is reported as (-1, 2, 3).
    const float mirror = Math::Sign(Vector3::Dot(Vector3::Cross(right, up), forward));
    return {right.magnitude() * mirror, up.magnitude(), forward.magnitude()};
}

float Matrix4x4::Get(int row, int column) const {
    return std::bit_cast<Elements>(*this)[ElementIndex(row, column)];
}

void Matrix4x4::Set(int row, int column, float value) {
    auto elements = std::bit_cast<Elements>(*this);
    // A bad index throws here, before the copy is written back, so the matrix stays unchanged.
    elements[ElementIndex(row, column)] = value;
    *this = std::bit_cast<Matrix4x4>(elements);
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)};
}
Vector4 Matrix4x4::GetColumn(int column) const {
    return {Get(0, column), Get(1, column), Get(2, column), Get(3, column)};
}

void Matrix4x4::SetRow(int row, const Vector4& values) {
    for (int column = 0; column < 4; ++column) Set(row, column, values[column]);
}

void Matrix4x4::SetColumn(int column, const Vector4& values) {
    for (int row = 0; row < 4; ++row) Set(row, column, values[row]);
}

std::string Matrix4x4::ToString() const {
    return Format("{0}\n{1}\n{2}\n{3}", GetRow(0), GetRow(1), GetRow(2), GetRow(3));
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector4 projected = *this * Vector4(point, 1);
    // A w of 0 is a point at infinity, which has no finite position to divide out.
    return projected.w == 0 ? Vector3::zero() : projected.xyz() / projected.w;
}

bool Matrix4x4::operator==(const Matrix4x4& other) const {
    using Columns = std::array<Vector4, 4>;
    return std::bit_cast<Columns>(*this) == std::bit_cast<Columns>(other);
}

} // namespace Engine
