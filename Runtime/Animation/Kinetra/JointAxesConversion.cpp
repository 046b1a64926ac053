#include "Runtime/Animation/Kinetra/JointAxesConversion.h"

#include <cmath>

#include "Runtime/Animation/Kinetra/Math/TrigPolynomials.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace skeleton
{
using math::float4;

namespace
{
constexpr float kPi = 3.1415927f;

float SignOf(float v)
{
    return v < 0 ? -1.0f : 1.0f;
}

float4 Tangents(const float4& q)
{
    const float d = std::abs(q.w) < 1e-6f ? 1e-6f : q.w;
    return {q.x / d, q.y / d, q.z / d, 0};
}

float NormaliseByLimit(float v, float min, float max)
{
    if (v < 0)
        return min < 0 ? v / -min : (min > 0 ? v : 0);
    return max > 0 ? v / max : (max < 0 ? v : 0);
}

float ScaleByLimit(float v, float min, float max)
{
    if (v < 0)
        return min < 0 ? v * -min : (min > 0 ? v : 0);
    return max > 0 ? v * max : (max < 0 ? v : 0);
}

float Sin(float h)
{
    return math::PolySin(h);
}

float Cos(float h)
{
    return math::PolyCos(h);
}

float Atan(float r)
{
    return math::PolyAtan(r);
}

float Atan2(float n, float d)
{
    float a = math::PolyAtanPositive(std::abs(n / d));
    if (d < 0)
        a = kPi - a;
    return SignOf(n) * a;
}

float Asin(float s)
{
    return Atan(s / std::sqrt(1 - s * s));
}

float4 AxisQuaternion(int axis, float angle)
{
    float4 q{0, 0, 0, Cos(angle / 2)};
    (&q.x)[axis] = Sin(angle / 2);
    return q;
}

float4 EulerToAxes(const float4& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    float s = 2 * (x * z - y * w);
    if (s * s < 0.99999595f)
        return {Atan2(2 * (y * z + x * w), w * w - x * x - y * y + z * z), -Asin(s),
                Atan2(2 * (x * y + z * w), w * w + x * x - y * y - z * z), 0};
    // Gimbal lock: the whole turn about the locked pair goes to X.
    s = s < -1 ? -1 : (s > 1 ? 1 : s);
    const float yz = y * y + z * z;
    return {Atan2(8 * x * w * yz, 4 * yz * (w * w - x * x)), -Asin(s), 0, 0};
}

// Wraps into (-pi, pi], halves and takes the tangent.
float HalfAngleTangent(float g)
{
    const float shifted = std::abs(g) + kPi;
    const float a = SignOf(g) * (shifted - std::trunc(shifted / 6.2831855f) * 6.2831855f - kPi);
    float h = a / 2;
    h = h < -1.5707954f ? -1.5707954f : (h > 1.5707954f ? 1.5707954f : h);
    return Sin(h) / Cos(h);
}
} // namespace

float4 PreRotation(const Skeleton& skeleton, int32_t node)
{
    const int32_t axes = skeleton.m_Node[node].m_AxesId;
    return axes == -1 ? float4{0, 0, 0, 1} : skeleton.m_AxesArray[axes].m_PreQ;
}

float4 PostRotation(const Skeleton& skeleton, int32_t node)
{
    const int32_t axes = skeleton.m_Node[node].m_AxesId;
    return axes == -1 ? float4{0, 0, 0, 1} : skeleton.m_AxesArray[axes].m_PostQ;
}

float4 RotationToAxes(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    const float4 q = pose.m_X[node].q;
    const int32_t k = skeleton.m_Node[node].m_AxesId;
    if (k == -1)
        return Tangents(q);
    const JointAxes& axes = skeleton.m_AxesArray[k];
    const float4 qa = math::QuatNormalize(math::QuatMul(math::QuatMul(math::QuatConj(axes.m_PreQ), q), axes.m_PostQ));

    float4 values;
    if (axes.m_Type == kJointAxesEuler)
        values = EulerToAxes(qa);
    else
    {
        const float4 t = Tangents(qa);
        const float n = 1 + t.x * t.x;
        float4 split = t;
        if (axes.m_Type == kJointAxesSwingAfterTwist)
            split = {t.x, (t.y - t.z * t.x) / n, (t.z + t.x * t.y) / n, 0};
        else if (axes.m_Type == kJointAxesTwistAfterSwing)
            split = {t.x, (t.y + t.z * t.x) / n, (t.z - t.x * t.y) / n, 0};
        values = {2 * std::atan(SignOf(axes.m_Sgn.x) * split.x), 2 * std::atan(SignOf(axes.m_Sgn.y) * split.y),
                  2 * std::atan(SignOf(axes.m_Sgn.z) * split.z), 0};
    }
    return {NormaliseByLimit(values.x, axes.m_LimitMin.x, axes.m_LimitMax.x),
            NormaliseByLimit(values.y, axes.m_LimitMin.y, axes.m_LimitMax.y),
            NormaliseByLimit(values.z, axes.m_LimitMin.z, axes.m_LimitMax.z), 0};
}

void AxesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& values, int32_t node)
{
    math::xform& x = pose.m_X[node];
    const int32_t k = skeleton.m_Node[node].m_AxesId;
    if (k == -1)
    {
        x.q = math::QuatNormalize(float4{values.x, values.y, values.z, 1});
        return;
    }
    const JointAxes& axes = skeleton.m_AxesArray[k];
    float4 qa;
    if (axes.m_Type == kJointAxesEuler)
        qa = math::QuatMul(math::QuatMul(AxisQuaternion(2, values.z), AxisQuaternion(1, values.y)),
                           AxisQuaternion(0, values.x));
    else
    {
        auto tangent = [](float v, float min, float max, float sign)
        { return SignOf(sign) * HalfAngleTangent(ScaleByLimit(v, min, max)); };
        const float tx = tangent(values.x, axes.m_LimitMin.x, axes.m_LimitMax.x, axes.m_Sgn.x);
        const float ty = tangent(values.y, axes.m_LimitMin.y, axes.m_LimitMax.y, axes.m_Sgn.y);
        const float tz = tangent(values.z, axes.m_LimitMin.z, axes.m_LimitMax.z, axes.m_Sgn.z);
        float4 m{tx, ty, tz, 1};
        if (axes.m_Type == kJointAxesSwingAfterTwist)
            m = {tx, ty + tx * tz, tz - tx * ty, 1};
        else if (axes.m_Type == kJointAxesTwistAfterSwing)
            m = {tx, ty - tx * tz, tz + tx * ty, 1};
        qa = math::QuatNormalize(m);
    }
    x.q = math::QuatNormalize(math::QuatMul(math::QuatMul(axes.m_PreQ, qa), math::QuatConj(axes.m_PostQ)));
}
} // namespace skeleton
} // namespace kinetra
