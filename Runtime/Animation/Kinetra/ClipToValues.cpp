#include "Runtime/Animation/Kinetra/ClipToValues.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/Kinetra/Math/TrigPolynomials.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
using math::float4;

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;

uint64_t SampledCount(const ClipMuscleConstant& constant)
{
    return constant.m_Clip.IsNull() ? 0 : constant.m_Clip->CurveCount();
}

// The first curve of a value that takes width curves, or -1 when it has none within count.
int32_t CurveOf(const int16_t* indices, uint32_t slot, uint32_t width, uint64_t count)
{
    if (indices == nullptr)
        return -1;
    const int32_t k = indices[slot];
    return k < 0 || static_cast<uint64_t>(k) + width > count ? -1 : k;
}

float4 Three(const float* v, int32_t k)
{
    return float4{v[k], v[k + 1], v[k + 2], 0};
}

template <class Read> float4 EulerFrom(const ClipValueBinding& binding, uint32_t slot, int32_t k, Read read)
{
    const uint32_t order = binding.m_RotationOrder == nullptr ? 4 : binding.m_RotationOrder[slot];
    return EulerDegreesToQuaternion(read(k), read(k + 1), read(k + 2), order);
}
} // namespace

float4 EulerDegreesToQuaternion(float x, float y, float z, uint32_t order)
{
    auto axis = [](float degrees, int which)
    {
        const float h = degrees * kDegreesToRadians * 0.5f;
        float4 q{0, 0, 0, math::PolyCos(h)};
        (which == 0 ? q.x : which == 1 ? q.y : q.z) = math::PolySin(h);
        return q;
    };
    const float4 qx = axis(x, 0), qy = axis(y, 1), qz = axis(z, 2);
    using math::QuatMul;
    switch (order)
    {
    case 0: // x, then y, then z
        return QuatMul(QuatMul(qz, qy), qx);
    case 1:
        return QuatMul(QuatMul(qy, qz), qx);
    case 2:
        return QuatMul(QuatMul(qx, qz), qy);
    case 3:
        return QuatMul(QuatMul(qz, qx), qy);
    case 5:
        return QuatMul(QuatMul(qx, qy), qz);
    default: // z, then x, then y
        return QuatMul(QuatMul(qy, qx), qz);
    }
}

void WriteClipSampleToValues(const ValueArray& defaults, const ClipMuscleConstant& constant, const float* sampled,
                             const ClipValueBinding& binding, uint32_t referenceStride, ValueArray& destination,
                             ValueArrayMask& mask, bool defaultsCountAsWritten)
{
    const uint64_t count = sampled == nullptr ? 0 : SampledCount(constant);
    const uint8_t fallback = defaultsCountAsWritten ? 1 : 0;
    auto each = [&](uint32_t n, uint32_t defaultCount, auto write)
    {
        for (uint32_t i = 0; i < n; ++i)
            write(i, i < defaultCount);
    };

    each(destination.m_PositionCount, defaults.m_PositionCount,
         [&](uint32_t i, bool hasDefault)
         {
             const int32_t k = CurveOf(binding.m_PositionIndex, i, 3, count);
             if (k != -1)
                 destination.m_PositionValues[i] = Three(sampled, k);
             else if (hasDefault)
                 destination.m_PositionValues[i] = defaults.m_PositionValues[i];
             mask.m_PositionValues[i] = k != -1 ? 1 : fallback;
         });
    each(destination.m_QuaternionCount, defaults.m_QuaternionCount,
         [&](uint32_t i, bool hasDefault)
         {
             const int32_t g = CurveOf(binding.m_QuaternionIndex, i, 4, count);
             const int32_t e = CurveOf(binding.m_EulerIndex, i, 3, count);
             if (g != -1)
                 destination.m_QuaternionValues[i] = float4{sampled[g], sampled[g + 1], sampled[g + 2], sampled[g + 3]};
             else if (e != -1)
                 destination.m_QuaternionValues[i] =
                     EulerFrom(binding, i, e, [sampled](int32_t j) { return sampled[j]; });
             else if (hasDefault)
                 destination.m_QuaternionValues[i] = defaults.m_QuaternionValues[i];
             mask.m_QuaternionValues[i] = g != -1 || e != -1 ? 1 : fallback;
         });
    each(destination.m_ScaleCount, defaults.m_ScaleCount,
         [&](uint32_t i, bool hasDefault)
         {
             const int32_t k = CurveOf(binding.m_ScaleIndex, i, 3, count);
             if (k != -1)
                 destination.m_ScaleValues[i] = Three(sampled, k);
             else if (hasDefault)
                 destination.m_ScaleValues[i] = defaults.m_ScaleValues[i];
             mask.m_ScaleValues[i] = k != -1 ? 1 : fallback;
         });
    each(destination.m_FloatCount, defaults.m_FloatCount,
         [&](uint32_t i, bool hasDefault)
         {
             const int32_t k = CurveOf(binding.m_FloatIndex, i, 1, count);
             if (k != -1)
                 destination.m_FloatValues[i] = sampled[k];
             else if (hasDefault)
                 destination.m_FloatValues[i] = defaults.m_FloatValues[i];
             mask.m_FloatValues[i] = k != -1 ? 1 : fallback;
         });
    each(destination.m_IntCount, defaults.m_IntCount,
         [&](uint32_t i, bool hasDefault)
         {
             const int32_t k = CurveOf(binding.m_IntIndex, i, 1, count);
             if (k != -1)
             {
                 const float pick = sampled[k];
                 int32_t id = 0;
                 if (pick >= 0 && pick < static_cast<float>(binding.m_ObjectReferenceCount) &&
                     binding.m_ObjectReferences != nullptr)
                     std::memcpy(&id, binding.m_ObjectReferences + static_cast<uint32_t>(pick) * referenceStride,
                                 sizeof(id));
                 destination.m_IntValues[i] = id;
             }
             else if (hasDefault)
                 destination.m_IntValues[i] = defaults.m_IntValues[i];
             mask.m_IntValues[i] = k != -1 ? 1 : fallback;
         });
}

void WriteClipDeltaToValues(const ClipMuscleConstant& constant, const ClipValueBinding& binding,
                            const ValueArrayMask& slotMask, ValueArray& start, ValueArray& stop, ValueArray& reference)
{
    const uint64_t count = constant.m_ValueArrayDelta.size();
    const bool hasReference =
        !constant.m_ValueArrayReferencePose.empty() && constant.m_ValueArrayReferencePose.size() >= count;
    auto startOf = [&constant](int32_t k) { return constant.m_ValueArrayDelta[k].m_Start; };
    auto stopOf = [&constant](int32_t k) { return constant.m_ValueArrayDelta[k].m_Stop; };
    auto referenceOf = [&constant, hasReference](int32_t k)
    { return hasReference ? constant.m_ValueArrayReferencePose[k] : constant.m_ValueArrayDelta[k].m_Start; };
    auto three = [](auto read, int32_t k) { return float4{read(k), read(k + 1), read(k + 2), 0}; };

    auto vectors = [&](uint32_t n, const uint8_t* on, const int16_t* indices, OffsetPtr<float4> ValueArray::*part)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            const int32_t k = CurveOf(indices, i, 3, count);
            if (on[i] == 0 || k == -1)
                continue;
            (start.*part)[i] = three(startOf, k);
            (stop.*part)[i] = three(stopOf, k);
            (reference.*part)[i] = three(referenceOf, k);
        }
    };
    vectors(
        std::min({start.m_PositionCount, stop.m_PositionCount, reference.m_PositionCount, slotMask.m_PositionCount}),
        slotMask.m_PositionValues.Get(), binding.m_PositionIndex, &ValueArray::m_PositionValues);
    vectors(std::min({start.m_ScaleCount, stop.m_ScaleCount, reference.m_ScaleCount, slotMask.m_ScaleCount}),
            slotMask.m_ScaleValues.Get(), binding.m_ScaleIndex, &ValueArray::m_ScaleValues);

    const uint32_t quaternions = std::min(
        {start.m_QuaternionCount, stop.m_QuaternionCount, reference.m_QuaternionCount, slotMask.m_QuaternionCount});
    for (uint32_t i = 0; i < quaternions; ++i)
    {
        if (slotMask.m_QuaternionValues[i] == 0)
            continue;
        const int32_t g = CurveOf(binding.m_QuaternionIndex, i, 4, count);
        const int32_t e = CurveOf(binding.m_EulerIndex, i, 3, count);
        auto four = [g](auto read) { return float4{read(g), read(g + 1), read(g + 2), read(g + 3)}; };
        if (g != -1)
        {
            start.m_QuaternionValues[i] = four(startOf);
            stop.m_QuaternionValues[i] = four(stopOf);
            reference.m_QuaternionValues[i] = four(referenceOf);
        }
        else if (e != -1)
        {
            start.m_QuaternionValues[i] = EulerFrom(binding, i, e, startOf);
            stop.m_QuaternionValues[i] = EulerFrom(binding, i, e, stopOf);
            reference.m_QuaternionValues[i] = EulerFrom(binding, i, e, referenceOf);
        }
    }

    const uint32_t floats =
        std::min({start.m_FloatCount, stop.m_FloatCount, reference.m_FloatCount, slotMask.m_FloatCount});
    for (uint32_t i = 0; i < floats; ++i)
    {
        const int32_t k = CurveOf(binding.m_FloatIndex, i, 1, count);
        if (slotMask.m_FloatValues[i] == 0 || k == -1)
            continue;
        start.m_FloatValues[i] = startOf(k);
        stop.m_FloatValues[i] = stopOf(k);
        reference.m_FloatValues[i] = referenceOf(k);
    }
}
} // namespace kinetra
