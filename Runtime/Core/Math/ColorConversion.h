#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

// Each channel clamped to [0, 1] and rounded to a byte; a NaN channel gives 0.
ColorRGBA32 ColorRGBA32FromColorRGBAf(const ColorRGBAf& color);
