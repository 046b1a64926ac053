#pragma once
#include <cmath>

#include "Runtime/Animation/Kinetra/Math/Xform.h"

namespace kinetra
{
namespace math
{
// Four-float arithmetic for translations (w 0), quaternions (x, y, z, w) and scales.
inline float4 operator+(float4 a, float4 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline float4 operator-(float4 a, float4 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline float4 operator*(float4 a, float4 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
inline float4 operator*(float4 a, float f)
{
    return {a.x * f, a.y * f, a.z * f, a.w * f};
}

inline float Dot3(float4 a, float4 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float4 Cross3(float4 a, float4 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0};
}
inline float Length3(float4 a)
{
    return std::sqrt(Dot3(a, a));
}

inline float4 QuatConj(float4 q)
{
    return {-q.x, -q.y, -q.z, q.w};
}
// Hamilton product: b applied first.
inline float4 QuatMul(float4 a, float4 b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// A zero quaternion has no defined result.
inline float4 QuatNormalize(float4 q)
{
    return q * (1 / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w));
}
inline float4 QuatRotate(float4 q, float4 v)
{
    const float4 u{q.x, q.y, q.z, 0};
    const float4 t = Cross3(u, v) * 2;
    const float4 r = v + t * q.w + Cross3(u, t);
    return {r.x, r.y, r.z, 0};
}

inline xform XformIdentity()
{
    return xform{};
}
// a∘b: b placed inside a.
inline xform XformMul(const xform& a, const xform& b)
{
    return {a.t + QuatRotate(a.q, a.s * b.t), QuatMul(a.q, b.q), a.s * b.s};
}
inline xform XformInvert(const xform& x)
{
    auto reciprocal = [](float s) { return std::abs(s) < 1e-9f ? 1.0f : 1 / s; };
    const float4 s{reciprocal(x.s.x), reciprocal(x.s.y), reciprocal(x.s.z), reciprocal(x.s.w)};
    const float4 q = QuatConj(x.q);
    return {s * QuatRotate(q, float4{0, 0, 0, 0} - x.t), q, s};
}
} // namespace math
} // namespace kinetra
