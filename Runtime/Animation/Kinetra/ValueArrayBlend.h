#pragma once

#include "Runtime/Animation/Kinetra/ValueArray.h"

// The kernels mixers, layer mixers and clips combine value arrays with. All arrays are laid out by one
// constant; positions, quaternions, scales, floats and ints are visited element by element where the
// gating mask is set, bools and triggers never. Nothing allocates.
namespace kinetra
{
void CopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);
// Adds one input of weight w; the accumulator, written mask and weights are cleared before the first.
void AccumulateWeighted(ValueArray& accumulator, ValueArrayWeight& weights, ValueArrayMask& written,
                        const ValueArray& input, const ValueArrayMask& inputMask, float w);
// After the last input: fills what the inputs left of weight 1 from the defaults (when given) and
// normalises the quaternions.
void FinishAccumulation(ValueArray& accumulator, const ValueArrayMask& written, const ValueArrayWeight& weights,
                        const ValueArray* defaults);
// One layer of weight w over the result so far; the source is the base while the from-base flag is set.
void BlendLayer(const ValueArray& base, const ValueArray& input, const ValueArrayMask& inputMask, bool additive,
                ValueArray& output, ValueArrayMask& fromBase, float w);
// Makes target relative to the reference.
void SubtractReference(const ValueArray& reference, ValueArray& target, const ValueArrayMask& mask);
// Adds w times the difference a - b to target.
void AddWeightedDifference(const ValueArray& a, const ValueArray& b, ValueArray& target, const ValueArrayMask& mask,
                           float w);

namespace math
{
// q times the refined reciprocal square root of its squared length; a zero q gives no defined result.
float4 QuatNormalizeEstimate(float4 q);
} // namespace math
} // namespace kinetra
