#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/ParticleSystem/Values/OptimizedCurve.h"
#include "Runtime/ParticleSystem/Values/SegmentedPolynomialCurve.h"

// How a numeric particle property is given; stored, so the values are fixed.
enum MinMaxCurveState : int16_t
{
    kMinMaxCurveConstant = 0,
    kMinMaxCurveCurve = 1,
    kMinMaxCurveRandomBetweenCurves = 2,
    kMinMaxCurveRandomBetweenConstants = 3,
};

// A numeric particle property: a constant, a curve over normalized time, or a random value between two
// curves or two constants, each times the scalar. The optimized forms are caches rebuilt after every
// change; modules read them four particles at a time.
struct MinMaxCurve
{
    OptimizedCurve upper;
    OptimizedCurve lower;
    float scalar = 1.0f;
    MinMaxCurveState minMaxState = kMinMaxCurveConstant;
    bool optimized = false;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;

    MinMaxCurve();

    // Rebuilds both optimized forms and sets the flag from the result; false when a curve has no
    // optimized form. Every change of scalar, state or a curve needs it.
    bool BuildOptimized();
    bool SupportsSegmentedForm() const;
    // Both curves the straight ramp from (0, 0) to (1, 1); the fast forms wait for BuildOptimized.
    void SetLinearRamp();
    // The segmented pair, both scaled: upper from maxCurve, lower from minCurve in the random modes.
    void BuildSegmented(SegmentedPolynomialCurve& outUpper, SegmentedPolynomialCurve& outLower) const;

    // The value at normalized time t and random factor r. Safe to call from several threads at once.
    float Evaluate(float t, float r) const;

    // Bounds of the value, of its integral over [0, 1] and of its double integral, as (low, high).
    std::pair<float, float> FindMinMax() const;
    std::pair<float, float> FindMinMaxIntegrated() const;
    std::pair<float, float> FindMinMaxDoubleIntegrated() const;

    bool IsRandom() const
    {
        return minMaxState == kMinMaxCurveRandomBetweenCurves || minMaxState == kMinMaxCurveRandomBetweenConstants;
    }
};

// a + r·(b − a).
inline float ParticleLerp(float a, float b, float r)
{
    return a + r * (b - a);
}
