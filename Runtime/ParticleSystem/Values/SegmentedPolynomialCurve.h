#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/ParticleSystem/Values/CurveCubic.h"

// A curve of up to eight cubics, including constant lead-in and tail segments, for values that are
// integrated over time and for bounds. Each segment is evaluated from its own start time.
struct SegmentedPolynomialCurve
{
    static constexpr int kMaxSegments = 8;
    // Unused segments end past the normalized range so a search always stops within it.
    static constexpr float kUnusedEndTime = 1.01f;

    CurveCubic segments[kMaxSegments];
    float endTimes[kMaxSegments];
    // The integral, and the double integral, accumulated up to each segment's start.
    float integrals[kMaxSegments];
    float doubleIntegrals[kMaxSegments];
    int32_t segmentCount = 1;

    SegmentedPolynomialCurve();

    static bool CanBuild(const AnimationCurve& curve);
    // The curve must pass CanBuild.
    void Build(const AnimationCurve& curve, float scale);

    float StartTime(int segment) const { return segment == 0 ? 0.0f : endTimes[segment - 1]; }
    int FindSegment(float t) const;
    float Evaluate(float t) const;

    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    // The integrated forms at four particles' times at once. Each time takes the first segment ending at
    // or after it; a time past the last end takes the last segment's formula when another time of the
    // block lies inside, and 1 when none does or the curve has no segment.
    void EvaluateIntegrated4(const float t[4], float out[4]) const;
    void EvaluateDoubleIntegrated4(const float t[4], float out[4]) const;

private:
    void AccumulateIntegrals();
    template <bool Double> void WalkIntegrated4(const float t[4], float out[4]) const;
};
