#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"

#include <algorithm>
#include <utility>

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
template <class Function> void ForEachTransform(HumanPose& pose, Function function)
{
    function(pose.m_RootX);
    for (HumanGoal& goal : pose.m_GoalArray)
        function(goal.m_X);
}

// Muscles, both hands' finger values and translation DoFs, element by element.
template <class Function> void ForEachValue(HumanPose& out, const HumanPose& a, const HumanPose& b, Function function)
{
    for (size_t i = 0; i < kBodyDoFCount; ++i)
        out.m_DoFArray[i] = function(a.m_DoFArray[i], b.m_DoFArray[i]);
    for (size_t i = 0; i < kHandDoFCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = function(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i]);
        out.m_RightHandPose.m_DoFArray[i] = function(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i]);
    }
    for (size_t i = 0; i < kTranslationDoFCount; ++i)
    {
        const float3 &x = a.m_TDoFArray[i], &y = b.m_TDoFArray[i];
        out.m_TDoFArray[i] = {function(x.x, y.x), function(x.y, y.y), function(x.z, y.z)};
    }
}

void CopyTransforms(HumanPose& destination, const HumanPose& source)
{
    destination.m_RootX = source.m_RootX;
    for (size_t g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
}

// Copies a part whose bit is set and clears one whose bit is not; source may be destination.
void MaskedCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    destination.m_RootX = mask.Test(kMaskRootBit) ? source.m_RootX : xform{};
    for (size_t i = 0; i < kBodyDoFCount; ++i)
        destination.m_DoFArray[i] = mask.Test(kMaskFirstMuscleBit + uint32_t(i)) ? source.m_DoFArray[i] : 0;
    for (size_t g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X =
            mask.Test(kMaskFirstGoalBit + uint32_t(g)) ? source.m_GoalArray[g].m_X : xform{};
    const bool left = mask.Test(kMaskLeftHandBit), right = mask.Test(kMaskRightHandBit);
    for (size_t i = 0; i < kHandDoFCount; ++i)
    {
        destination.m_LeftHandPose.m_DoFArray[i] = left ? source.m_LeftHandPose.m_DoFArray[i] : 0;
        destination.m_RightHandPose.m_DoFArray[i] = right ? source.m_RightHandPose.m_DoFArray[i] : 0;
    }
    for (size_t i = 0; i < kTranslationDoFCount; ++i)
        destination.m_TDoFArray[i] =
            mask.Test(kMaskFirstTranslationDoFBit + uint32_t(i)) ? source.m_TDoFArray[i] : float3{};
}

float4 MirrorRotation(const float4& q)
{
    return {q.x, -q.y, -q.z, q.w};
}
} // namespace

void InitHumanPose(HumanPose& pose)
{
    pose = HumanPose{};
}

void ResetHumanPose(HumanPose& pose)
{
    ForEachTransform(pose, [](xform& x) { x = xform{}; });
    ForEachValue(pose, pose, pose, [](float, float) { return 0.0f; });
}

void CopyHumanPose(HumanPose& destination, const HumanPose& source, uint32_t flags)
{
    if ((flags & kCopyHumanPoseSkipTransforms) == 0)
        CopyTransforms(destination, source);
    ForEachValue(destination, source, source, [](float a, float) { return a; });
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    MaskedCopy(destination, source, mask);
}

void ClearHumanPoseUnmasked(HumanPose& pose, const HumanPoseMask& mask)
{
    MaskedCopy(pose, pose, mask);
}

void AddHumanPose(HumanPose& destination, const HumanPose& base, const HumanPose& delta)
{
    destination.m_RootX = math::XformMul(base.m_RootX, delta.m_RootX);
    for (size_t g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X = math::XformMul(base.m_GoalArray[g].m_X, delta.m_GoalArray[g].m_X);
    ForEachValue(destination, base, delta, [](float a, float b) { return a + b; });
}

void SubtractHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    auto difference = [](const xform& x, const xform& y)
    {
        const float4 inverse = math::QuatConj(y.q);
        return xform{math::QuatRotate(inverse, x.t - y.t), math::QuatMul(inverse, x.q), float4{1, 1, 1, 1}};
    };
    destination.m_RootX = difference(a.m_RootX, b.m_RootX);
    for (size_t g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X = difference(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    ForEachValue(destination, a, b, [](float x, float y) { return x - y; });
}

void ScaleHumanPose(HumanPose& destination, const HumanPose& source, float weight)
{
    auto scale = [weight](const xform& x)
    {
        return xform{x.t * weight, math::QuatNormalize(float4{x.q.x * weight, x.q.y * weight, x.q.z * weight, x.q.w}),
                     float4{1, 1, 1, 1}};
    };
    destination.m_RootX = scale(source.m_RootX);
    for (size_t g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X = scale(source.m_GoalArray[g].m_X);
    ForEachValue(destination, source, source, [weight](float a, float) { return a * weight; });
}

void MirrorHumanPose(HumanPose& pose)
{
    // Front-back, nod and down-up keep their sign; left-right, tilt, turn, twist and in-out change it.
    static constexpr float kTrunkAndHeadSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (size_t i = 0; i < 18; ++i)
        pose.m_DoFArray[i] *= kTrunkAndHeadSigns[i];
    std::swap_ranges(pose.m_DoFArray + 34, pose.m_DoFArray + 43, pose.m_DoFArray + 43);
    std::swap_ranges(pose.m_DoFArray + 18, pose.m_DoFArray + 26, pose.m_DoFArray + 26);

    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    for (size_t g = 0; g < kGoalCount; ++g)
    {
        xform& x = pose.m_GoalArray[g].m_X;
        x.t = {-x.t.x, x.t.y, x.t.z, 0};
        const float4 turn = g < 2 ? float4{0, 1, 0, 0} : float4{0, 0, 1, 0};
        x.q = math::QuatNormalize(math::QuatMul(MirrorRotation(x.q), turn));
    }
    pose.m_RootX.t.x = -pose.m_RootX.t.x;
    pose.m_RootX.q = MirrorRotation(pose.m_RootX.q);

    std::swap(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray);
    for (float3& t : pose.m_TDoFArray)
        t.x = -t.x;
    std::swap(pose.m_TDoFArray[3], pose.m_TDoFArray[4]);
    std::swap(pose.m_TDoFArray[5], pose.m_TDoFArray[6]);
}

float4 GetGoalOrientationOffset(int32_t goal)
{
    static constexpr float kHalfSqrt2 = 0.707107f;
    static const float4 kOffsets[kGoalCount] = {{0.5f, -0.5f, 0.5f, 0.5f},
                                                {0.5f, -0.5f, 0.5f, 0.5f},
                                                {kHalfSqrt2, 0, kHalfSqrt2, 0},
                                                {0, kHalfSqrt2, 0, kHalfSqrt2}};
    return kOffsets[goal];
}
} // namespace human
} // namespace kinetra
