#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/ValueTypeSupport.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Quaternion: a rotation (x, y, z, w), scalar last; native code reads the same layout.
// Products, rotation of vectors and the Euler wrapping are computed here; construction from an angle
// and axis, interpolation, inversion and the Euler conversions are internal calls.
struct Quaternion
{
    PRAVIX_VALUE_TYPE(Quaternion)

    PRAVIX_FIELD(x, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(y, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(z, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(w, pravix::kFieldPublic, float) = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    // Angle in degrees; the axis need not be unit length. A (near) zero axis gives the identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // t clamped to [0, 1] natively.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The conjugate: the true inverse of a unit rotation only.
    static Quaternion Inverse(Quaternion q);
    static Vector3 Internal_ToEulerRad(Quaternion q);
    static Quaternion Internal_FromEulerRad(Vector3 euler);

    // Degrees, z applied first, then x, then y; each in about [-0.0057, 359.9943].
    Vector3 GetEulerAngles() const;
    static Quaternion FromEuler(float x, float y, float z) { return FromEuler(Vector3(x, y, z)); }
    static Quaternion FromEuler(Vector3 degrees)
    {
        return Internal_FromEulerRad(Vector3::MulScalar(degrees, 0.017453292f));
    }

    static constexpr Quaternion IdentityRotation() { return Quaternion(0.0f, 0.0f, 0.0f, 1.0f); }
    // Applies b first, then a.
    static constexpr Quaternion Multiply(Quaternion a, Quaternion b)
    {
        return Quaternion(
            ((a.w * b.x + a.x * b.w) + a.y * b.z) - a.z * b.y, ((a.w * b.y + a.y * b.w) + a.z * b.x) - a.x * b.z,
            ((a.w * b.z + a.z * b.w) + a.x * b.y) - a.y * b.x, ((a.w * b.w - a.x * b.x) - a.y * b.y) - a.z * b.z);
    }
    // q is used as given, not normalised.
    static constexpr Vector3 RotateVector(Quaternion q, Vector3 v)
    {
        const float x2 = q.x + q.x;
        const float y2 = q.y + q.y;
        const float z2 = q.z + q.z;
        const float xx = q.x * x2;
        const float yy = q.y * y2;
        const float zz = q.z * z2;
        const float xy = q.x * y2;
        const float xz = q.x * z2;
        const float yz = q.y * z2;
        const float wx = q.w * x2;
        const float wy = q.w * y2;
        const float wz = q.w * z2;
        return Vector3(((1.0f - (yy + zz)) * v.x + (xy - wz) * v.y) + (xz + wy) * v.z,
                       ((xy + wz) * v.x + (1.0f - (xx + zz)) * v.y) + (yz - wx) * v.z,
                       ((xz - wy) * v.x + (yz + wx) * v.y) + (1.0f - (xx + yy)) * v.z);
    }
    // False when the dot product is not a number.
    static constexpr bool NotEqual(Quaternion a, Quaternion b) { return DotProduct(a, b) <= 0.99999899f; }
    static constexpr float DotProduct(Quaternion a, Quaternion b)
    {
        return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w;
    }

    int32_t GetHashCode() const
    {
        using namespace valuetypes;
        return FloatHash(x) ^ ShiftLeft(FloatHash(y), 2) ^ ShiftRight(FloatHash(z), 2) ^ ShiftRight(FloatHash(w), 1);
    }
    bool EqualsObject(pravix::Object* other) const;
    pravix::String* ToString() const;

private:
    // One correction per component into about [-0.0057, 359.9943].
    static Vector3 WrapEulerDegrees(Vector3 degrees);
    static float WrapEulerDegree(float c);
};

static_assert(std::is_standard_layout_v<Quaternion> && sizeof(Quaternion) == 16 && offsetof(Quaternion, w) == 12);
} // namespace TessalyEngine
