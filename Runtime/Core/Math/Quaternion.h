#pragma once
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "Runtime/Core/Math/Vector3.h"

class Matrix3x3f;
class Matrix4x4f;

// Rotation quaternion (x, y, z, w), laid out as the managed and serialized Quaternionf. Products are
// Hamilton products: (a * b) rotates by b first, then by a.
struct Quaternionf
{
    float x;
    float y;
    float z;
    float w;

    Quaternionf() = default;
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static constexpr Quaternionf Identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }

    friend constexpr bool operator==(const Quaternionf&, const Quaternionf&) = default;
};

static_assert(std::is_standard_layout_v<Quaternionf>);
static_assert(sizeof(Quaternionf) == 16 && offsetof(Quaternionf, y) == 4 && offsetof(Quaternionf, z) == 8 &&
              offsetof(Quaternionf, w) == 12);

// Euler orders, named by the order in which the axis rotations apply: kOrderZXY turns about z, then
// x, then y (q = qy · qx · qz) and is the order of Matrix3x3f::SetEuler.
enum RotationOrder
{
    kOrderXYZ = 0,
    kOrderXZY = 1,
    kOrderYZX = 2,
    kOrderYXZ = 3,
    kOrderZXY = 4,
    kOrderZYX = 5,
};

inline constexpr Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
inline constexpr Quaternionf operator+(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline constexpr Quaternionf operator-(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline constexpr Quaternionf operator-(const Quaternionf& q)
{
    return Quaternionf(-q.x, -q.y, -q.z, -q.w);
}
inline constexpr Quaternionf operator*(const Quaternionf& q, float s)
{
    return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s);
}

inline constexpr float Dot(const Quaternionf& a, const Quaternionf& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline float Magnitude(const Quaternionf& q)
{
    return std::sqrt(Dot(q, q));
}
inline Quaternionf Normalize(const Quaternionf& q)
{
    return q * (1.0f / Magnitude(q));
}

// Angles in radians.
Quaternionf EulerToQuaternion(const Vector3f& angles, RotationOrder order);
// Angles in radians. At gimbal lock the angle named by the order's singular slot becomes 0 and the
// other free angle takes the whole turn.
Vector3f QuaternionToEuler(const Quaternionf& q, RotationOrder order);

// Spherical interpolation along the shorter arc; nearly equal rotations are interpolated linearly.
Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t);

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m);
// Zero translation, last row (0, 0, 0, 1).
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m);
// m must be a rotation; the result is normalised.
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);
// From the upper 3×3.
Quaternionf MatrixToQuaternion(const Matrix4x4f& m);

// False, with the identity in result, when the direction is too short or parallel to up.
bool LookRotation(const Vector3f& direction, const Vector3f& up, Quaternionf& result);
// The rotation that takes unit vector from onto unit vector to.
Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to);
