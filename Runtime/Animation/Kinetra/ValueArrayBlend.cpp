#include "Runtime/Animation/Kinetra/ValueArrayBlend.h"

#include <cmath>
#include <xmmintrin.h>

#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace math
{
float4 QuatNormalizeEstimate(float4 q)
{
    const float d = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    float y = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(d)));
    y = y * (1.5f - 0.5f * d * y * y);
    y = y * (1.5f - 0.5f * d * y * y);
    return q * y;
}
} // namespace math

namespace valuearrayblenddetail
{
using math::float4;

float Dot4(float4 a, float4 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Negative zero counts as negative: the sign bit decides.
float4 AlignedRotation(float4 q, float4 reference)
{
    return std::signbit(Dot4(reference, q)) ? q * -1.0f : q;
}

float4 ScaledRotation(float4 q, float w)
{
    return math::QuatNormalizeEstimate({w * q.x, w * q.y, w * q.z, q.w});
}

template <class F> void ForEachSet(const OffsetPtr<uint8_t>& flags, uint32_t count, F apply)
{
    const uint8_t* set = flags.Get();
    for (uint32_t i = 0; i < count; ++i)
        if (set[i] != 0)
            apply(i);
}
} // namespace valuearrayblenddetail

using namespace valuearrayblenddetail;

void CopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    ForEachSet(mask.m_PositionValues, destination.m_PositionCount,
               [&](uint32_t i) { destination.m_PositionValues[i] = source.m_PositionValues[i]; });
    ForEachSet(mask.m_QuaternionValues, destination.m_QuaternionCount,
               [&](uint32_t i) { destination.m_QuaternionValues[i] = source.m_QuaternionValues[i]; });
    ForEachSet(mask.m_ScaleValues, destination.m_ScaleCount,
               [&](uint32_t i) { destination.m_ScaleValues[i] = source.m_ScaleValues[i]; });
    ForEachSet(mask.m_FloatValues, destination.m_FloatCount,
               [&](uint32_t i) { destination.m_FloatValues[i] = source.m_FloatValues[i]; });
    ForEachSet(mask.m_IntValues, destination.m_IntCount,
               [&](uint32_t i) { destination.m_IntValues[i] = source.m_IntValues[i]; });
}

void AccumulateWeighted(ValueArray& accumulator, ValueArrayWeight& weights, ValueArrayMask& written,
                        const ValueArray& input, const ValueArrayMask& inputMask, float w)
{
    const auto vectors = [w](const OffsetPtr<float4>& into, const OffsetPtr<float>& weight,
                             const OffsetPtr<uint8_t>& done, const OffsetPtr<float4>& from,
                             const OffsetPtr<uint8_t>& gate, uint32_t count, bool quaternion)
    {
        ForEachSet(gate, count,
                   [&](uint32_t i)
                   {
                       if (done[i] == 0)
                       {
                           weight[i] = 0;
                           into[i] = float4{0, 0, 0, 0};
                           done[i] = 1;
                       }
                       weight[i] += w;
                       into[i] = into[i] + (quaternion ? AlignedRotation(from[i], into[i]) : from[i]) * w;
                   });
    };
    vectors(accumulator.m_PositionValues, weights.m_PositionValues, written.m_PositionValues, input.m_PositionValues,
            inputMask.m_PositionValues, accumulator.m_PositionCount, false);
    vectors(accumulator.m_QuaternionValues, weights.m_QuaternionValues, written.m_QuaternionValues,
            input.m_QuaternionValues, inputMask.m_QuaternionValues, accumulator.m_QuaternionCount, true);
    vectors(accumulator.m_ScaleValues, weights.m_ScaleValues, written.m_ScaleValues, input.m_ScaleValues,
            inputMask.m_ScaleValues, accumulator.m_ScaleCount, false);
    ForEachSet(inputMask.m_FloatValues, accumulator.m_FloatCount,
               [&](uint32_t i)
               {
                   if (written.m_FloatValues[i] == 0)
                   {
                       weights.m_FloatValues[i] = 0;
                       accumulator.m_FloatValues[i] = 0;
                       written.m_FloatValues[i] = 1;
                   }
                   weights.m_FloatValues[i] += w;
                   accumulator.m_FloatValues[i] += w * input.m_FloatValues[i];
               });
    // The heaviest input's int wins, the earlier one on a tie.
    ForEachSet(inputMask.m_IntValues, accumulator.m_IntCount,
               [&](uint32_t i)
               {
                   if (written.m_IntValues[i] == 0)
                   {
                       weights.m_IntValues[i] = -1;
                       accumulator.m_IntValues[i] = 0;
                       written.m_IntValues[i] = 1;
                   }
                   if (w > weights.m_IntValues[i])
                   {
                       weights.m_IntValues[i] = w;
                       accumulator.m_IntValues[i] = input.m_IntValues[i];
                   }
               });
}

void FinishAccumulation(ValueArray& accumulator, const ValueArrayMask& written, const ValueArrayWeight& weights,
                        const ValueArray* defaults)
{
    if (defaults != nullptr)
    {
        const auto vectors = [](const OffsetPtr<float4>& into, const OffsetPtr<float>& weight,
                                const OffsetPtr<uint8_t>& done, const OffsetPtr<float4>& fallback, uint32_t count,
                                bool quaternion)
        {
            ForEachSet(done, count,
                       [&](uint32_t i)
                       {
                           if (weight[i] < 1)
                               into[i] = into[i] + (quaternion ? AlignedRotation(fallback[i], into[i]) : fallback[i]) *
                                                       (1 - weight[i]);
                       });
        };
        vectors(accumulator.m_PositionValues, weights.m_PositionValues, written.m_PositionValues,
                defaults->m_PositionValues, accumulator.m_PositionCount, false);
        vectors(accumulator.m_QuaternionValues, weights.m_QuaternionValues, written.m_QuaternionValues,
                defaults->m_QuaternionValues, accumulator.m_QuaternionCount, true);
        vectors(accumulator.m_ScaleValues, weights.m_ScaleValues, written.m_ScaleValues, defaults->m_ScaleValues,
                accumulator.m_ScaleCount, false);
        ForEachSet(written.m_FloatValues, accumulator.m_FloatCount,
                   [&](uint32_t i)
                   {
                       if (weights.m_FloatValues[i] < 1)
                           accumulator.m_FloatValues[i] += defaults->m_FloatValues[i] * (1 - weights.m_FloatValues[i]);
                   });
    }
    ForEachSet(written.m_QuaternionValues, accumulator.m_QuaternionCount,
               [&](uint32_t i)
               { accumulator.m_QuaternionValues[i] = math::QuatNormalizeEstimate(accumulator.m_QuaternionValues[i]); });
}

void BlendLayer(const ValueArray& base, const ValueArray& input, const ValueArrayMask& inputMask, bool additive,
                ValueArray& output, ValueArrayMask& fromBase, float w)
{
    const auto vectors = [&](const OffsetPtr<float4>& baseValues, const OffsetPtr<float4>& in,
                             const OffsetPtr<float4>& out, const OffsetPtr<uint8_t>& gate,
                             const OffsetPtr<uint8_t>& useBase, uint32_t count, bool quaternion)
    {
        ForEachSet(gate, count,
                   [&](uint32_t i)
                   {
                       const float4 source = useBase[i] != 0 ? baseValues[i] : out[i];
                       if (additive)
                           out[i] = quaternion
                                        ? math::QuatNormalizeEstimate(math::QuatMul(source, ScaledRotation(in[i], w)))
                                        : source + in[i] * w;
                       else if (w < 1)
                           out[i] =
                               quaternion
                                   ? math::QuatNormalizeEstimate(source + (AlignedRotation(in[i], source) - source) * w)
                                   : source + (in[i] - source) * w;
                       else
                           out[i] = in[i];
                       useBase[i] = 0;
                   });
    };
    vectors(base.m_PositionValues, input.m_PositionValues, output.m_PositionValues, inputMask.m_PositionValues,
            fromBase.m_PositionValues, output.m_PositionCount, false);
    vectors(base.m_QuaternionValues, input.m_QuaternionValues, output.m_QuaternionValues, inputMask.m_QuaternionValues,
            fromBase.m_QuaternionValues, output.m_QuaternionCount, true);
    vectors(base.m_ScaleValues, input.m_ScaleValues, output.m_ScaleValues, inputMask.m_ScaleValues,
            fromBase.m_ScaleValues, output.m_ScaleCount, false);
    ForEachSet(inputMask.m_FloatValues, output.m_FloatCount,
               [&](uint32_t i)
               {
                   const float source =
                       fromBase.m_FloatValues[i] != 0 ? base.m_FloatValues[i] : output.m_FloatValues[i];
                   const float in = input.m_FloatValues[i];
                   output.m_FloatValues[i] = additive ? in * w + source : w < 1 ? in * w + (1 - w) * source : in;
                   fromBase.m_FloatValues[i] = 0;
               });
    ForEachSet(inputMask.m_IntValues, output.m_IntCount,
               [&](uint32_t i)
               {
                   const int32_t source = fromBase.m_IntValues[i] != 0 ? base.m_IntValues[i] : output.m_IntValues[i];
                   output.m_IntValues[i] = w > 0.5f ? input.m_IntValues[i] : source;
                   fromBase.m_IntValues[i] = 0;
               });
}

void SubtractReference(const ValueArray& reference, ValueArray& target, const ValueArrayMask& mask)
{
    ForEachSet(mask.m_PositionValues, target.m_PositionCount,
               [&](uint32_t i)
               { target.m_PositionValues[i] = target.m_PositionValues[i] - reference.m_PositionValues[i]; });
    ForEachSet(mask.m_QuaternionValues, target.m_QuaternionCount,
               [&](uint32_t i)
               {
                   target.m_QuaternionValues[i] = math::QuatNormalizeEstimate(
                       math::QuatMul(math::QuatConj(reference.m_QuaternionValues[i]), target.m_QuaternionValues[i]));
               });
    ForEachSet(mask.m_ScaleValues, target.m_ScaleCount,
               [&](uint32_t i) { target.m_ScaleValues[i] = target.m_ScaleValues[i] - reference.m_ScaleValues[i]; });
    ForEachSet(mask.m_FloatValues, target.m_FloatCount,
               [&](uint32_t i) { target.m_FloatValues[i] -= reference.m_FloatValues[i]; });
}

void AddWeightedDifference(const ValueArray& a, const ValueArray& b, ValueArray& target, const ValueArrayMask& mask,
                           float w)
{
    ForEachSet(mask.m_PositionValues, target.m_PositionCount,
               [&](uint32_t i) {
                   target.m_PositionValues[i] =
                       target.m_PositionValues[i] + (a.m_PositionValues[i] - b.m_PositionValues[i]) * w;
               });
    ForEachSet(mask.m_QuaternionValues, target.m_QuaternionCount,
               [&](uint32_t i)
               {
                   const float4 difference = math::QuatNormalizeEstimate(
                       math::QuatMul(math::QuatConj(b.m_QuaternionValues[i]), a.m_QuaternionValues[i]));
                   target.m_QuaternionValues[i] = math::QuatNormalizeEstimate(
                       math::QuatMul(target.m_QuaternionValues[i], ScaledRotation(difference, w)));
               });
    ForEachSet(mask.m_ScaleValues, target.m_ScaleCount,
               [&](uint32_t i)
               { target.m_ScaleValues[i] = target.m_ScaleValues[i] + (a.m_ScaleValues[i] - b.m_ScaleValues[i]) * w; });
    ForEachSet(mask.m_FloatValues, target.m_FloatCount,
               [&](uint32_t i) { target.m_FloatValues[i] += (a.m_FloatValues[i] - b.m_FloatValues[i]) * w; });
}
} // namespace kinetra
