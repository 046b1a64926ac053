#include "Runtime/Animation/Kinetra/LimbIK.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Animation/Kinetra/JointAxesConversion.h"
#include "Runtime/Animation/Kinetra/Math/TrigPolynomials.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace skeleton
{
using math::float4;

namespace
{
float Dot4(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Normalises toward r, in p's hemisphere.
float4 Blend(const float4& p, float4 r, float f)
{
    if (Dot4(p, r) < 0)
        r = r * -1;
    return math::QuatNormalize(p + (r - p) * f);
}

float4 XAxis(const float4& q)
{
    return {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y), 0};
}

float FastLog2(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof(bits));
    const float exponent = float(int32_t(bits >> 23 & 0xFF) - 127);
    const uint32_t mantissaBits = (bits & 0x007FFFFFu) | 0x3F800000u;
    float mantissa;
    std::memcpy(&mantissa, &mantissaBits, sizeof(mantissa));
    const float m = mantissa - 1;
    return exponent + m * (1.4379071f + m * (0.19438113f * m - 0.6322882f));
}

float FastExp2(float y)
{
    const float whole = std::floor(y);
    const float r = y - whole;
    return std::ldexp(1 + r * (0.6822701f + 0.31772992f * r), int(whole));
}

// atan(sqrt(1 - c^2) / c), taken past a right angle for a negative cosine.
float AngleOfCosine(float c)
{
    const float angle = math::PolyAtanPositive(std::abs(std::sqrt(1 - c * c) / c));
    return c < 0 ? 3.1415927f - angle : angle;
}

float4 Perpendicular(const float4& v, const float4& n)
{
    return v - n * math::Dot3(v, n);
}
} // namespace

float4 FromToRotation(const float4& u, const float4& v)
{
    const float4 axis = math::Cross3(u, v);
    const float4 q{axis.x, axis.y, axis.z, math::Dot3(u, v) + math::Length3(u) * math::Length3(v)};
    const float length = std::sqrt(Dot4(q, q));
    return length > 1e-12f ? q * (1 / length) : float4{0, 0, 0, 1};
}

void StretchLimb(const Skeleton&, int32_t a, int32_t b, int32_t c, const float4& target, const float4& g,
                 SkeletonPose& local, SkeletonPose& global)
{
    const float4 A = global.m_X[a].t, B = global.m_X[b].t, C = global.m_X[c].t;
    const float length = math::Length3(B - A) + math::Length3(C - B);
    if (!(length > 0))
        return;
    const float ratio = math::Length3(target - A) / length;
    if (!(ratio > 1 - g.x))
        return;
    const float s = std::clamp((ratio - (1 - g.x)) / (2 * g.x), 0.0f, 1.0f);
    const float factor = 1 + g.x * s * s;
    local.m_X[b].t = local.m_X[b].t * factor;
    local.m_X[c].t = local.m_X[c].t * factor;
}

void SolveTwoBoneLimb(const Skeleton& skeleton, int32_t a, int32_t b, int32_t c, const float4& target,
                      SkeletonPose& local, SkeletonPose& global, float weight)
{
    const float4 La = local.m_X[a].q, Lb = local.m_X[b].q;
    float4 v = RotationToAxes(skeleton, local, b);
    v = {v.x, 0, 0.9f * v.z, 0};
    AxesToRotation(skeleton, local, v, b);
    LocalToGlobalChain(skeleton, local, global, c, b);

    const float4 A = global.m_X[a].t, B = global.m_X[b].t, C = global.m_X[c].t;
    const float l1 = math::Length3(B - A), l2 = math::Length3(C - B);
    const float lc = math::Length3(C - A), lt = math::Length3(target - A);
    if (l1 > 0 && l2 > 0)
    {
        auto middleCosine = [l1, l2](float l)
        { return std::clamp((l1 * l1 + l2 * l2 - l * l) / (l1 * l2) / 2, -1.0f, 1.0f); };
        const float delta = AngleOfCosine(middleCosine(lc)) - AngleOfCosine(middleCosine(lt));
        // A straight limb has no bend plane of its own: it bends toward the target, or about any
        // perpendicular when the target lies on its line.
        float4 cross = math::Cross3(B - A, C - B);
        if (math::Length3(cross) <= 1e-6f * l1 * l2)
            cross = math::Cross3(B - A, target - A);
        if (math::Length3(cross) <= 1e-6f * l1 * l2)
        {
            cross = math::Cross3(B - A, float4{0, 0, 1, 0});
            if (math::Length3(cross) <= 1e-6f * l1)
                cross = math::Cross3(B - A, float4{1, 0, 0, 0});
        }
        const float crossLength = math::Length3(cross);
        if (crossLength > 0)
        {
            const float4 axis = cross * (1 / crossLength);
            const float sine = math::PolySin(delta / 2);
            const float4 p{axis.x * sine, axis.y * sine, axis.z * sine, math::PolyCos(delta / 2)};
            global.m_X[b].q = math::QuatNormalize(math::QuatMul(p, global.m_X[b].q));
        }
    }
    GlobalToLocalChain(skeleton, global, local, b, b);
    local.m_X[b].q = Blend(Lb, local.m_X[b].q, weight);
    LocalToGlobalChain(skeleton, local, global, c, b);

    const float4 U = global.m_X[c].t - A, E = target - A;
    global.m_X[a].q = math::QuatNormalize(math::QuatMul(FromToRotation(U, E), global.m_X[a].q));
    GlobalToLocalChain(skeleton, global, local, a, a);

    const float exponent = std::max(4 * FastLog2(1 - weight), -127.0f);
    const float f = weight >= 1 ? 0 : FastExp2(exponent);
    local.m_X[a].q = Blend(local.m_X[a].q, La, f);
}

void ApplyLimbHint(const Skeleton& skeleton, int32_t a, int32_t b, int32_t c, const float4& hint, SkeletonPose& local,
                   SkeletonPose& global, float weight, float threshold)
{
    const float4 A = global.m_X[a].t, B = global.m_X[b].t, C = global.m_X[c].t;
    const float4 h = C - A;
    const float hLength = math::Length3(h);
    if (hLength == 0)
        return;
    const float4 n = h * (1 / hLength);
    const float4 m = Perpendicular(B - A, n);
    const float4 k = Perpendicular(hint - A, n);
    const float mLength = math::Length3(m), kLength = math::Length3(k);
    if (mLength == 0 || kLength == 0)
        return;
    const float limit = (math::Length3(B - A) + math::Length3(C - B)) * threshold;
    if (mLength <= limit)
        return;
    const float strength = mLength > 2 * limit ? weight : weight * (1 - (2 * limit - mLength) / limit);
    const float4 axis = math::Cross3(m, k) * strength;
    const float4 q{axis.x, axis.y, axis.z, math::Dot3(m, k) + mLength * kLength};
    global.m_X[a].q = math::QuatNormalize(math::QuatMul(q, global.m_X[a].q));
    GlobalToLocalChain(skeleton, global, local, a, a);
}

void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& q, int32_t node)
{
    const int32_t axes = skeleton.m_Node[node].m_AxesId;
    if (axes == -1)
        return;
    const float4 post = skeleton.m_AxesArray[axes].m_PostQ;
    const float4 u = XAxis(math::QuatNormalize(math::QuatMul(reference, post)));
    const float4 v = XAxis(math::QuatNormalize(math::QuatMul(q, post)));
    q = math::QuatNormalize(math::QuatMul(FromToRotation(v, u), q));
}
} // namespace skeleton
} // namespace kinetra
