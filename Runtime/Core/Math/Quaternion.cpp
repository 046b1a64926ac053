#include "Runtime/Core/Math/Quaternion.h"

#include <cmath>

#include "Runtime/Core/Math/MathUtility.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"

namespace quaterniondetail
{
// |t| at or past this (just under 1/2) puts the middle rotation at ±90°: gimbal lock.
constexpr float kSingularity = 0.499999f;
constexpr float kSlerpLinearThreshold = 0.95f;

// A true division: multiplying by the reciprocal rounds differently, and results are compared bit for bit.
Quaternionf Divide(const Quaternionf& q, float s)
{
    return Quaternionf(q.x / s, q.y / s, q.z / s, q.w / s);
}

// Fills the upper 3×3 of any column-major matrix with the given column stride.
void WriteRotation(const Quaternionf& q, float* m, int stride)
{
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    m[0] = 1.0f - (q.y * y2 + q.z * z2);
    m[1] = q.x * y2 + q.w * z2;
    m[2] = q.x * z2 - q.w * y2;
    m[stride + 0] = q.x * y2 - q.w * z2;
    m[stride + 1] = 1.0f - (q.x * x2 + q.z * z2);
    m[stride + 2] = q.y * z2 + q.w * x2;
    m[2 * stride + 0] = q.x * z2 + q.w * y2;
    m[2 * stride + 1] = q.y * z2 - q.w * x2;
    m[2 * stride + 2] = 1.0f - (q.x * x2 + q.y * y2);
}

template <class Matrix> Quaternionf RotationToQuaternion(const Matrix& m)
{
    Quaternionf q;
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = s * 0.5f;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        // Work from the largest diagonal element so that s stays well away from zero.
        constexpr int kNext[3] = {1, 2, 0};
        int i = m.Get(0, 0) < m.Get(1, 1) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = kNext[i];
        const int k = kNext[j];
        float* components = &q.x;
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        components[i] = s * 0.5f;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        components[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        components[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    return Normalize(q);
}
} // namespace quaterniondetail

Quaternionf EulerToQuaternion(const Vector3f& angles, RotationOrder order)
{
    const Quaternionf qx(std::sin(angles.x * 0.5f), 0.0f, 0.0f, std::cos(angles.x * 0.5f));
    const Quaternionf qy(0.0f, std::sin(angles.y * 0.5f), 0.0f, std::cos(angles.y * 0.5f));
    const Quaternionf qz(0.0f, 0.0f, std::sin(angles.z * 0.5f), std::cos(angles.z * 0.5f));
    switch (order)
    {
    case kOrderXYZ:
        return qz * qy * qx;
    case kOrderXZY:
        return qy * qz * qx;
    case kOrderYZX:
        return qx * qz * qy;
    case kOrderYXZ:
        return qz * qx * qy;
    case kOrderZXY:
        return qy * qx * qz;
    case kOrderZYX:
        return qx * qy * qz;
    }
    return Quaternionf::Identity();
}

Vector3f QuaternionToEuler(const Quaternionf& q, RotationOrder order)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, ww = q.w * q.w;
    const float xy = q.x * q.y, xz = q.x * q.z, xw = q.x * q.w;
    const float yz = q.y * q.z, yw = q.y * q.w, zw = q.z * q.w;
    const float singular = quaterniondetail::kSingularity;

    switch (order)
    {
    case kOrderXYZ:
    {
        const float t = xz - yw;
        if (std::fabs(t) >= singular)
            return Vector3f(
                0.0f, ScaledAsin(-1.0f, 2.0f * t),
                Atan2((xz - yw) * (xw - yz) + (yz + xw) * (xz + yw), (yz + xw) * (xw - yz) - (xz - yw) * (xz + yw)));
        return Vector3f(Atan2(2.0f * (yz + xw), ww - xx - yy + zz), ScaledAsin(-1.0f, 2.0f * t),
                        Atan2(2.0f * (xy + zw), ww + xx - yy - zz));
    }
    case kOrderXZY:
    {
        const float t = xy + zw;
        if (std::fabs(t) >= singular)
            return Vector3f(
                0.0f,
                Atan2((xy + zw) * (yz + xw) + (xw - yz) * (xy - zw), (xw - yz) * (yz + xw) - (xy + zw) * (xy - zw)),
                ScaledAsin(1.0f, 2.0f * t));
        return Vector3f(Atan2(2.0f * (xw - yz), ww - xx + yy - zz), Atan2(2.0f * (yw - xz), ww + xx - yy - zz),
                        ScaledAsin(1.0f, 2.0f * t));
    }
    case kOrderYZX:
    {
        const float t = xy - zw;
        if (std::fabs(t) >= singular)
            return Vector3f(
                Atan2((xy - zw) * (yw - xz) + (xz + yw) * (xy + zw), (xz + yw) * (yw - xz) - (xy - zw) * (xy + zw)),
                0.0f, ScaledAsin(-1.0f, 2.0f * t));
        return Vector3f(Atan2(2.0f * (yz + xw), ww - xx + yy - zz), Atan2(2.0f * (xz + yw), ww + xx - yy - zz),
                        ScaledAsin(-1.0f, 2.0f * t));
    }
    case kOrderYXZ:
    {
        const float t = yz + xw;
        if (std::fabs(t) >= singular)
            return Vector3f(
                ScaledAsin(1.0f, 2.0f * t), 0.0f,
                Atan2((yz + xw) * (xz + yw) + (yw - xz) * (yz - xw), (yw - xz) * (xz + yw) - (yz + xw) * (yz - xw)));
        return Vector3f(ScaledAsin(1.0f, 2.0f * t), Atan2(2.0f * (yw - xz), ww - xx - yy + zz),
                        Atan2(2.0f * (zw - xy), ww - xx + yy - zz));
    }
    case kOrderZXY:
    {
        const float t = yz - xw;
        if (std::fabs(t) >= singular)
            return Vector3f(
                ScaledAsin(-1.0f, 2.0f * t),
                Atan2((xy + zw) * (yz + xw) + (xw - yz) * (xy - zw), (xw - yz) * (yz + xw) - (xy + zw) * (xy - zw)),
                0.0f);
        return Vector3f(ScaledAsin(-1.0f, 2.0f * t), Atan2(2.0f * (xz + yw), ww - xx - yy + zz),
                        Atan2(2.0f * (xy + zw), ww - xx + yy - zz));
    }
    case kOrderZYX:
    {
        const float t = xz + yw;
        if (std::fabs(t) >= singular)
            return Vector3f(
                Atan2((xz + yw) * (xy + zw) + (zw - xy) * (xz - yw), (zw - xy) * (xy + zw) - (xz + yw) * (xz - yw)),
                ScaledAsin(1.0f, 2.0f * t), 0.0f);
        return Vector3f(Atan2(2.0f * (xw - yz), ww - xx - yy + zz), ScaledAsin(1.0f, 2.0f * t),
                        Atan2(2.0f * (zw - xy), ww + xx - yy - zz));
    }
    }
    return Vector3f(0.0f, 0.0f, 0.0f);
}

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    float d = Dot(a, b);
    Quaternionf target = b;
    if (d < 0.0f)
    {
        d = -d;
        target = -b;
    }

    if (d < quaterniondetail::kSlerpLinearThreshold)
    {
        const float angle = std::acos(d);
        return quaterniondetail::Divide(target * std::sin(angle * t) + a * std::sin((1.0f - t) * angle),
                                        std::sin(angle));
    }

    // sin θ is too small to divide by: interpolate linearly and renormalise.
    const Quaternionf lerped = a + (target - a) * t;
    return quaterniondetail::Divide(lerped, Magnitude(lerped));
}

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m)
{
    quaterniondetail::WriteRotation(q, m.GetPtr(), 3);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m)
{
    float* data = m.GetPtr();
    quaterniondetail::WriteRotation(q, data, 4);
    data[3] = 0.0f;
    data[7] = 0.0f;
    data[11] = 0.0f;
    data[12] = 0.0f;
    data[13] = 0.0f;
    data[14] = 0.0f;
    data[15] = 1.0f;
}

Quaternionf MatrixToQuaternion(const Matrix3x3f& m)
{
    return quaterniondetail::RotationToQuaternion(m);
}

Quaternionf MatrixToQuaternion(const Matrix4x4f& m)
{
    return quaterniondetail::RotationToQuaternion(m);
}

bool LookRotation(const Vector3f& direction, const Vector3f& up, Quaternionf& result)
{
    // Starting from the identity makes every failure give the identity, including the one in which
    // the matrix version leaves its matrix alone.
    Matrix3x3f m = Matrix3x3f::identity;
    const bool succeeded = m.SetLookRotation(direction, up);
    result = MatrixToQuaternion(m);
    return succeeded;
}

Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to)
{
    Matrix3x3f m;
    m.SetFromToRotation(from, to);
    return MatrixToQuaternion(m);
}
