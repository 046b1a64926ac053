#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"

namespace TessalyEngine
{
// TessalyEngine.Mathf: the scalar math of the managed API. Everything is static and allocation-free;
// the two colour-space conversions are internal calls, the rest is computed here.
//
// Float-to-integer conversions (CeilToInteger, FloorToInteger, RoundToInteger) give the most negative
// 32-bit integer for not-a-number and for values outside the 32-bit range.
class Mathf
{
public:
    Mathf() = delete;

    static float SineOf(float f);
    static float CosineOf(float f);
    static float ArcSineOf(float f);
    static float ArcCosineOf(float f);
    static float ArcTangent2Of(float y, float x);
    static float SquareRootOf(float f);
    static float AbsFloat(float f);
    static int32_t AbsInt(int32_t value);
    static constexpr float MinOf(float a, float b) { return a < b ? a : b; }
    static constexpr float MaxOf(float a, float b) { return a > b ? a : b; }
    static constexpr int32_t MinOf(int32_t a, int32_t b) { return a < b ? a : b; }
    static constexpr int32_t MaxOf(int32_t a, int32_t b) { return a > b ? a : b; }
    // NullReferenceException for a null array; 0 for an empty one; the first of equal extremes wins.
    static float MinOf(pravix::Array<float>* values);
    static float MaxOf(pravix::Array<float>* values);
    static float PowerOf(float f, float p);
    static float LogOf(float f);
    static float LogOf(float f, float base);
    static float CeilValue(float f);
    static float FloorValue(float f);
    // To the nearest integer, exact halves to the even neighbour.
    static float RoundValue(float f);
    static int32_t CeilToInteger(float f);
    static int32_t FloorToInteger(float f);
    static int32_t RoundToInteger(float f);
    static constexpr float SignOf(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float ClampRange(float value, float min, float max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int32_t ClampRange(int32_t value, int32_t min, int32_t max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    // Not-a-number stays not-a-number.
    static constexpr float ClampUnit(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    static float Interpolate(float a, float b, float t);
    static float StepTowards(float current, float target, float maxDelta);
    static bool NearlyEqual(float a, float b);
    // Critically damped follow of target. A zero deltaTime leaves the velocity finite.
    static float SmoothFollow(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    static float SmoothFollowAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                   float deltaTime);
    static float Wrap(float t, float length);
    static float InverseInterpolate(float a, float b, float value);
    // In (-180, 180].
    static float AngleDifference(float current, float target);

    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

    // The comparison epsilon, fixed by the class initialiser.
    static float Epsilon();
};
} // namespace TessalyEngine
