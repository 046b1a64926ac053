#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

namespace kinetra
{
// Where one clip's sampled curves go among the values one value-array constant lays out: per value the
// index of its first curve, -1 without one. Each array has as many entries as the values of its kind.
struct ClipValueBinding
{
    const int16_t* m_PositionIndex = nullptr;
    const int16_t* m_QuaternionIndex = nullptr;
    const int16_t* m_EulerIndex = nullptr;
    const uint8_t* m_RotationOrder = nullptr; // per quaternion value, for its Euler curves
    const int16_t* m_ScaleIndex = nullptr;
    const int16_t* m_FloatIndex = nullptr;
    const int16_t* m_IntIndex = nullptr;
    // The instance ids an int value's curve picks from, at a caller-given stride.
    const uint8_t* m_ObjectReferences = nullptr;
    uint32_t m_ObjectReferenceCount = 0;
};

// Degrees about x, y and z composed in the order's sequence (the orders of the curves' rotation order).
math::float4 EulerDegreesToQuaternion(float x, float y, float z, uint32_t order);

// One frame of one clip into the values, visiting every value of the destination: sampled where the
// clip has curves (mask 1), the default elsewhere (mask defaultsCountAsWritten). A curve index past the
// clip's sampled curves counts as none; an object-reference pick past the clip's references gives no
// object (0).
void WriteClipSampleToValues(const ValueArray& defaults, const ClipMuscleConstant& constant, const float* sampled,
                             const ClipValueBinding& binding, uint32_t referenceStride, ValueArray& destination,
                             ValueArrayMask& mask, bool defaultsCountAsWritten);
// The clip's start, stop and reference-pose values (the start where it has no reference pose) into
// the three arrays, where the slot mask is set and the clip has a curve; ints are left.
void WriteClipDeltaToValues(const ClipMuscleConstant& constant, const ClipValueBinding& binding,
                            const ValueArrayMask& slotMask, ValueArray& start, ValueArray& stop, ValueArray& reference);
} // namespace kinetra
