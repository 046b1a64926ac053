#include "Runtime/Animation/Kinetra/HumanPoseBlend.h"

#include <algorithm>

#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace human
{
using math::float3;
using math::float4;
using math::xform;

namespace
{
float Dot4(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Calls function(destination value, source value) for every muscle, finger value and translation DoF
// whose mask bit is set.
template <class Function>
void ForEachMaskedValue(HumanPose& d, const HumanPose& s, const HumanPoseMask& mask, Function function)
{
    for (size_t i = 0; i < kBodyDoFCount; ++i)
        if (mask.Test(kMaskFirstMuscleBit + uint32_t(i)))
            function(d.m_DoFArray[i], s.m_DoFArray[i]);
    if (mask.Test(kMaskLeftHandBit))
        for (size_t i = 0; i < kHandDoFCount; ++i)
            function(d.m_LeftHandPose.m_DoFArray[i], s.m_LeftHandPose.m_DoFArray[i]);
    if (mask.Test(kMaskRightHandBit))
        for (size_t i = 0; i < kHandDoFCount; ++i)
            function(d.m_RightHandPose.m_DoFArray[i], s.m_RightHandPose.m_DoFArray[i]);
    for (size_t i = 0; i < kTranslationDoFCount; ++i)
        if (mask.Test(kMaskFirstTranslationDoFBit + uint32_t(i)))
        {
            float3& x = d.m_TDoFArray[i];
            const float3& y = s.m_TDoFArray[i];
            function(x.x, y.x);
            function(x.y, y.y);
            function(x.z, y.z);
        }
}

template <class Function>
void ForEachMaskedTransform(HumanPose& d, const HumanPose& s, const HumanPoseMask& mask, Function function)
{
    if (mask.Test(kMaskRootBit))
        function(d.m_RootX, s.m_RootX);
    for (size_t g = 0; g < kGoalCount; ++g)
        if (mask.Test(kMaskFirstGoalBit + uint32_t(g)))
            function(d.m_GoalArray[g].m_X, s.m_GoalArray[g].m_X);
}
} // namespace

void ZeroHumanPose(HumanPose& accumulator)
{
    const xform zero{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    ForEachMaskedTransform(accumulator, accumulator, FullHumanPoseMask(),
                           [&zero](xform& x, const xform&) { x = zero; });
    ForEachMaskedValue(accumulator, accumulator, FullHumanPoseMask(), [](float& x, float) { x = 0; });
}

void AccumulateHumanPose(HumanPose& accumulator, const HumanPose& pose, float weight)
{
    ForEachMaskedValue(accumulator, pose, FullHumanPoseMask(), [weight](float& a, float p) { a += weight * p; });
    ForEachMaskedTransform(accumulator, pose, FullHumanPoseMask(),
                           [weight](xform& a, const xform& p)
                           {
                               a.t = a.t + p.t * weight;
                               a.q = a.q + p.q * (Dot4(a.q, p.q) < 0 ? -weight : weight);
                           });
}

void FinishAccumulatedHumanPose(HumanPose& accumulator, const float* weightSum)
{
    const float r = std::clamp(1 - *weightSum, 0.0f, 1.0f);
    ForEachMaskedTransform(accumulator, accumulator, FullHumanPoseMask(),
                           [r](xform& a, const xform&) {
                               a.q = math::QuatNormalize(a.q + float4{0, 0, 0, r});
                           });
}

void BlendHumanPoseOverride(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, float weight)
{
    if (!(weight > 0))
        return;
    if (weight >= 1)
    {
        ForEachMaskedValue(destination, source, mask, [](float& d, float s) { d = s; });
        ForEachMaskedTransform(destination, source, mask, [](xform& d, const xform& s) { d = s; });
        return;
    }
    ForEachMaskedValue(destination, source, mask, [weight](float& d, float s) { d = (1 - weight) * d + weight * s; });
    ForEachMaskedTransform(destination, source, mask,
                           [weight](xform& d, const xform& s)
                           {
                               const float4 q = Dot4(s.q, d.q) < 0 ? s.q * -1 : s.q;
                               d.t = d.t + (s.t - d.t) * weight;
                               d.q = math::QuatNormalize(d.q + (q - d.q) * weight);
                               d.s = d.s + (s.s - d.s) * weight;
                           });
}

void BlendHumanPoseAdditive(HumanPose& destination, const HumanPose& delta, const HumanPoseMask& mask, float weight)
{
    if (!(weight > 0))
        return;
    ForEachMaskedValue(destination, delta, mask, [weight](float& d, float p) { d += weight * p; });
    ForEachMaskedTransform(destination, delta, mask,
                           [weight](xform& d, const xform& p)
                           {
                               d.t = d.t + math::QuatRotate(d.q, p.t * weight * d.s);
                               d.q = math::QuatMul(d.q, math::QuatNormalize(float4{weight * p.q.x, weight * p.q.y,
                                                                                   weight * p.q.z, p.q.w}));
                           });
}
} // namespace human
} // namespace kinetra
