#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector4.h"

namespace Engine {

/// A transformation of column vectors; the identity by default. Field mRC is row R of column C, and the fields lie in
/// memory column by column, as OpenGL takes them.
struct Matrix4x4 {
    float m00 = 1;
    float m10 = 0;
    float m20 = 0;
    float m30 = 0;
    float m01 = 0;
    float m11 = 1;
    float m21 = 0;
    float m31 = 0;
    float m02 = 0;
    float m12 = 0;
    float m22 = 1;
    float m32 = 0;
    float m03 = 0;
    float m13 = 0;
    float m23 = 0;
    float m33 = 1;

    constexpr Matrix4x4() = default;
    /// From its four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w), m02(c2.x), m12(c2.y),
          m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() { return {Vector4(), Vector4(), Vector4(), Vector4()}; }
    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    /// The pose of something at `from` that faces `to`; not a view matrix.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    /// OpenGL projections: view space looks along -z, and clip depth runs from -1 to 1.
    static Matrix4x4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    /// From 16 floats, column by column.
    HOST_ONLY static Matrix4x4 FromData(const float* values);

    /// The zero matrix when there is no inverse.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    /// The determinant of the axes, the upper-left 3 x 3: negative where the matrix mirrors, 0 where it flattens.
    HOST_ONLY float axesDeterminant() const;
    constexpr Vector3 position() const { return {m03, m13, m23}; }
    Quaternion rotation() const;
    /// The lengths of the axes; x is negative when the matrix mirrors.
    Vector3 lossyScale() const;

    /// Rows and columns count from 0; any other index throws.
    float Get(int row, int column) const;
    void Set(int row, int column, float value);
    Vector4 GetRow(int row) const;
    Vector4 GetColumn(int column) const;
    void SetRow(int row, const Vector4& values);
    void SetColumn(int column, const Vector4& values);
    HOST_ONLY const float* data() const { return &m00; }
    std::string ToString() const;

    /// With the perspective division.
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// For affine matrices: the last row is ignored.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    constexpr Vector4 operator*(const Vector4& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z + m03 * v.w, m10 * v.x + m11 * v.y + m12 * v.z + m13 * v.w,
                m20 * v.x + m21 * v.y + m22 * v.z + m23 * v.w, m30 * v.x + m31 * v.y + m32 * v.z + m33 * v.w};
    }
    /// The transformation that applies `other` first and this one after it.
    constexpr Matrix4x4 operator*(const Matrix4x4& other) const {
        return {*this * Vector4(other.m00, other.m10, other.m20, other.m30),
                *this * Vector4(other.m01, other.m11, other.m21, other.m31),
                *this * Vector4(other.m02, other.m12, other.m22, other.m32),
                *this * Vector4(other.m03, other.m13, other.m23, other.m33)};
    }
    /// True when the columns are equal as vectors are.
    bool operator==(const Matrix4x4& other) const;
};

// In the header, since world poses are computed from these thousands of times a frame.
inline Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
    const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    return {{(1 - yy - zz) * scale.x, (xy + wz) * scale.x, (xz - wy) * scale.x, 0},
            {(xy - wz) * scale.y, (1 - xx - zz) * scale.y, (yz + wx) * scale.y, 0},
            {(xz + wy) * scale.z, (yz - wx) * scale.z, (1 - xx - yy) * scale.z, 0},
            {position.x, position.y, position.z, 1}};
}

} // namespace Engine
