#pragma once
#include "Runtime/Core/Math/Keyframe.h"

// One cubic d + x·(c + x·(b + x·a)) with x measured from the start of its segment.
struct CurveCubic
{
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;

    float Evaluate(float x) const { return d + x * (c + x * (b + x * a)); }
    // The curve's own Hermite segment between two keys; a step (infinite slope at either end) holds the
    // earlier value.
    static CurveCubic FromKeys(const Keyframe& from, const Keyframe& to);
    static CurveCubic Constant(float value) { return {0, 0, 0, value}; }
    CurveCubic Scaled(float scale) const { return {a * scale, b * scale, c * scale, d * scale}; }
    // Coefficients divided by (4, 3, 2, 1): x·P(x) is then the integral from the segment start.
    CurveCubic Integrated() const { return {a / 4, b / 3, c / 2, d}; }
    // Coefficients divided by (20, 12, 6, 2): x²·P(x) is then the double integral from the segment start.
    CurveCubic DoubleIntegrated() const { return {a / 20, b / 12, c / 6, d / 2}; }
};
