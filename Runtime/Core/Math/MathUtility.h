#pragma once

inline constexpr float kPI = 3.1415927f;

float Atan2(float y, float x);
// k × asin(v) with v clamped to [-1, 1], so rounding just past ±1 gives ±k·π/2 instead of NaN.
float ScaledAsin(float k, float v);
