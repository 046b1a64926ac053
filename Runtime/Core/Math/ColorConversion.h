#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

// Each channel clamped to [0, 1] and rounded to a byte; a NaN channel gives 0.
ColorRGBA32 ColorRGBA32FromColorRGBAf(const ColorRGBAf& color);

// The sRGB curve of a single value, unclamped: above 1 the plain 2.2 power. Single-precision pow.
float GammaToLinearSpace(float value);
// The sRGB encoding of a linear intensity; values above 1 use the plain 1/2.2 power.
float LinearToGammaSpace(float value);
