#include "Runtime/Animation/Kinetra/MotionOutput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
void InitMotionOutput(MotionOutput& output)
{
    output = MotionOutput{};
}

void AngularVelocityFromDeltaRotation(MotionOutput& output, math::float4 rotation)
{
    const math::float4 n = math::QuatNormalize(rotation);
    const float r = math::Length3(n);
    math::float4 vector{0, 0, 0, 0};
    if (r != 0)
    {
        const float argument = r / std::sqrt(std::max(1 - r * r, 0.0f));
        const float half = argument > 1 ? std::numbers::pi_v<float> / 2 - std::atan(1 / argument) : std::atan(argument);
        vector = math::float4{n.x, n.y, n.z, 0} * (2 * half / r);
    }
    output.m_AngularVelocity = output.m_DT == 0 ? math::float4{0, 0, 0, 0} : vector * (1 / output.m_DT);
}
} // namespace kinetra

namespace kinetra
{
using math::float4;
using math::xform;

namespace
{
float4 Aligned(float4 q, float4 reference)
{
    const float dot = q.x * reference.x + q.y * reference.y + q.z * reference.z + q.w * reference.w;
    return dot < 0 ? float4{0, 0, 0, 0} - q : q;
}

void AddXform(xform& accumulator, const xform& source, float w)
{
    accumulator.t = accumulator.t + source.t * w;
    accumulator.q = accumulator.q + Aligned(source.q, accumulator.q) * w;
}

void FillRotation(xform& x, float missing)
{
    x.q = math::QuatNormalize(x.q + float4{0, 0, 0, missing});
}

void LerpXform(xform& a, const xform& b, float w)
{
    a.t = a.t + (b.t - a.t) * w;
    a.s = a.s + (b.s - a.s) * w;
    a.q = math::QuatNormalize(a.q + (Aligned(b.q, a.q) - a.q) * w);
}

float Lerp(float a, float b, float w)
{
    return a + (b - a) * w;
}

void CopyFoot(MotionOutput& d, const MotionOutput& s, bool left)
{
    if (left)
    {
        d.m_LeftFootX = s.m_LeftFootX;
        d.m_LeftFootSpeedT = s.m_LeftFootSpeedT;
        d.m_LeftFootSpeedQ = s.m_LeftFootSpeedQ;
    }
    else
    {
        d.m_RightFootX = s.m_RightFootX;
        d.m_RightFootSpeedT = s.m_RightFootSpeedT;
        d.m_RightFootSpeedQ = s.m_RightFootSpeedQ;
    }
}

template <class Function> void ForEachRootXform(MotionOutput& output, Function function)
{
    function(output.m_RootX);
    function(output.m_MotionX);
    function(output.m_MotionStartX);
    function(output.m_MotionStopX);
}

template <class Function> void ForEachRootXform(MotionOutput& a, const MotionOutput& b, Function function)
{
    function(a.m_RootX, b.m_RootX);
    function(a.m_MotionX, b.m_MotionX);
    function(a.m_MotionStartX, b.m_MotionStartX);
    function(a.m_MotionStopX, b.m_MotionStopX);
}
} // namespace

float4 DeltaTranslationFromVelocity(const MotionOutput& output)
{
    return output.m_Velocity * output.m_DT;
}

float4 RotationFromVector(float4 w)
{
    const float a = math::Length3(w);
    if (a == 0)
        return float4{0, 0, 0, 1};
    const float s = std::sin(a / 2) / a;
    return float4{w.x * s, w.y * s, w.z * s, std::cos(a / 2)};
}

float4 DeltaRotationFromAngularVelocity(const MotionOutput& output)
{
    return RotationFromVector(output.m_AngularVelocity * output.m_DT);
}

void VelocitiesFromDelta(MotionOutput& output, const xform& delta)
{
    output.m_Velocity =
        output.m_DT == 0 ? float4{0, 0, 0, 0} : float4{delta.t.x, delta.t.y, delta.t.z, 0} * (1 / output.m_DT);
    AngularVelocityFromDeltaRotation(output, delta.q);
}

MotionOutputGroups SelectMotionOutputGroups(bool rootMotion, bool human, const human::HumanPoseMask& mask)
{
    MotionOutputGroups groups;
    groups.m_Root = rootMotion || (human && mask.Test(human::kMaskRootBit));
    if (human)
    {
        groups.m_HumanRoot = mask.Test(human::kMaskRootBit);
        groups.m_LeftFoot = human::HasLeftFootGoal(mask);
        groups.m_RightFoot = human::HasRightFootGoal(mask);
        groups.m_Pivot = true;
    }
    return groups;
}

void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool human,
                      const human::HumanPoseMask& mask)
{
    const MotionOutputGroups groups = SelectMotionOutputGroups(rootMotion, human, mask);
    if (groups.m_Root)
    {
        destination.m_Velocity = source.m_Velocity;
        destination.m_AngularVelocity = source.m_AngularVelocity;
        ForEachRootXform(destination, source, [](xform& d, const xform& s) { d = s; });
        destination.m_BlendScalar = source.m_BlendScalar;
    }
    if (groups.m_HumanRoot)
        destination.m_HumanRootX = source.m_HumanRootX;
    if (groups.m_LeftFoot)
        CopyFoot(destination, source, true);
    if (groups.m_RightFoot)
        CopyFoot(destination, source, false);
    if (groups.m_Pivot)
        destination.m_PivotFactor = source.m_PivotFactor;
}

void ClearMotionOutput(MotionOutput& output)
{
    const float dt = output.m_DT;
    const xform zero{float4{0, 0, 0, 0}, float4{0, 0, 0, 0}, float4{1, 1, 1, 1}};
    output = MotionOutput{};
    output.m_DT = dt;
    ForEachRootXform(output, [&zero](xform& x) { x = zero; });
    output.m_LeftFootX = zero;
    output.m_RightFootX = zero;
    output.m_HumanRootX = zero;
}

void AddMotionOutput(MotionOutput& accumulator, const MotionOutput& source, bool rootMotion, bool human,
                     const human::HumanPoseMask& mask, float weight)
{
    const MotionOutputGroups groups = SelectMotionOutputGroups(rootMotion, human, mask);
    if (groups.m_Root)
    {
        accumulator.m_Velocity = accumulator.m_Velocity + source.m_Velocity * weight;
        accumulator.m_AngularVelocity = accumulator.m_AngularVelocity + source.m_AngularVelocity * weight;
        accumulator.m_BlendScalar += source.m_BlendScalar * weight;
        ForEachRootXform(accumulator, source, [weight](xform& a, const xform& s) { AddXform(a, s, weight); });
    }
    if (groups.m_HumanRoot)
        AddXform(accumulator.m_HumanRootX, source.m_HumanRootX, weight);
    if (groups.m_LeftFoot)
    {
        AddXform(accumulator.m_LeftFootX, source.m_LeftFootX, weight);
        accumulator.m_LeftFootSpeedT = std::max(accumulator.m_LeftFootSpeedT, source.m_LeftFootSpeedT);
        accumulator.m_LeftFootSpeedQ = std::max(accumulator.m_LeftFootSpeedQ, source.m_LeftFootSpeedQ);
    }
    if (groups.m_RightFoot)
    {
        AddXform(accumulator.m_RightFootX, source.m_RightFootX, weight);
        accumulator.m_RightFootSpeedT = std::max(accumulator.m_RightFootSpeedT, source.m_RightFootSpeedT);
        accumulator.m_RightFootSpeedQ = std::max(accumulator.m_RightFootSpeedQ, source.m_RightFootSpeedQ);
    }
    if (groups.m_Pivot)
        accumulator.m_PivotFactor += source.m_PivotFactor * weight;
}

void NormalizeMotionOutput(MotionOutput& accumulator, bool rootMotion, bool human, const human::HumanPoseMask& mask,
                           float weightSum)
{
    const MotionOutputGroups groups = SelectMotionOutputGroups(rootMotion, human, mask);
    if (groups.m_Root && weightSum > 0)
        accumulator.m_BlendScalar /= weightSum;
    const float missing = std::clamp(1 - weightSum, 0.0f, 1.0f);
    if (groups.m_Root)
        ForEachRootXform(accumulator, [missing](xform& x) { FillRotation(x, missing); });
    if (groups.m_HumanRoot)
        FillRotation(accumulator.m_HumanRootX, missing);
    if (groups.m_LeftFoot)
        FillRotation(accumulator.m_LeftFootX, missing);
    if (groups.m_RightFoot)
        FillRotation(accumulator.m_RightFootX, missing);
    if (human && weightSum > 0)
        accumulator.m_PivotFactor /= weightSum;
}

void LerpMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool human,
                      const human::HumanPoseMask& mask, float weight)
{
    if (weight >= 1)
    {
        CopyMotionOutput(destination, source, rootMotion, human, mask);
        return;
    }
    const MotionOutputGroups groups = SelectMotionOutputGroups(rootMotion, human, mask);
    MotionOutput& d = destination;
    const MotionOutput& s = source;
    if (groups.m_Root)
    {
        d.m_Velocity = d.m_Velocity + (s.m_Velocity - d.m_Velocity) * weight;
        d.m_AngularVelocity = d.m_AngularVelocity + (s.m_AngularVelocity - d.m_AngularVelocity) * weight;
        d.m_BlendScalar = Lerp(d.m_BlendScalar, s.m_BlendScalar, weight);
        ForEachRootXform(d, s, [weight](xform& a, const xform& b) { LerpXform(a, b, weight); });
    }
    if (groups.m_HumanRoot)
        LerpXform(d.m_HumanRootX, s.m_HumanRootX, weight);
    if (groups.m_LeftFoot)
    {
        LerpXform(d.m_LeftFootX, s.m_LeftFootX, weight);
        d.m_LeftFootSpeedT = std::max(d.m_LeftFootSpeedT, s.m_LeftFootSpeedT);
        d.m_LeftFootSpeedQ = std::max(d.m_LeftFootSpeedQ, s.m_LeftFootSpeedQ);
    }
    if (groups.m_RightFoot)
    {
        LerpXform(d.m_RightFootX, s.m_RightFootX, weight);
        d.m_RightFootSpeedT = std::max(d.m_RightFootSpeedT, s.m_RightFootSpeedT);
        d.m_RightFootSpeedQ = std::max(d.m_RightFootSpeedQ, s.m_RightFootSpeedQ);
    }
    if (groups.m_Pivot)
        d.m_PivotFactor = Lerp(d.m_PivotFactor, s.m_PivotFactor, weight);
}
} // namespace kinetra
