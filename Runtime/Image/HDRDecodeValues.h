#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector4.h"

// What shaders receive to decode a texture's HDR encoding, by the texture's usage mode: (multiplier,
// exponent, offset, uses alpha). linear: the project works in linear space and the texture's colour
// space is linear.
Vector4f ComputeHDRDecodeValues(int32_t usageMode, bool linear);
// The same with an intensity folded into the multiplier; convert takes the intensity to linear first.
Vector4f ComputeHDRDecodeValuesScaled(int32_t usageMode, bool linear, bool convert, float intensity);
