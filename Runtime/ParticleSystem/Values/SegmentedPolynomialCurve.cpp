#include "Runtime/ParticleSystem/Values/SegmentedPolynomialCurve.h"

#include <algorithm>
#include <iterator>

SegmentedPolynomialCurve::SegmentedPolynomialCurve()
{
    std::fill(std::begin(endTimes), std::end(endTimes), kUnusedEndTime);
    std::fill(std::begin(integrals), std::end(integrals), 0.0f);
    std::fill(std::begin(doubleIntegrals), std::end(doubleIntegrals), 0.0f);
}

bool SegmentedPolynomialCurve::CanBuild(const AnimationCurve& curve)
{
    const size_t count = curve.GetKeyCount();
    if (count == 0)
        return true;
    const size_t needed =
        (count - 1) + (curve.GetKey(0).time != 0.0f ? 1 : 0) + (curve.GetKey(count - 1).time != 1.0f ? 1 : 0);
    return needed < kMaxSegments + 1;
}

void SegmentedPolynomialCurve::Build(const AnimationCurve& curve, float scale)
{
    *this = SegmentedPolynomialCurve();
    const size_t count = curve.GetKeyCount();
    if (count == 0)
        return;
    if (count == 1)
    {
        segments[0] = CurveCubic::Constant(curve.GetKey(0).value * scale);
        return;
    }
    int n = 0;
    const Keyframe& first = curve.GetKey(0);
    const Keyframe& last = curve.GetKey(count - 1);
    if (first.time != 0.0f)
    {
        segments[n] = CurveCubic::Constant(first.value);
        endTimes[n++] = first.time;
    }
    for (size_t i = 0; i + 1 < count; ++i)
    {
        segments[n] = CurveCubic::FromKeys(curve.GetKey(i), curve.GetKey(i + 1));
        endTimes[n++] = curve.GetKey(i + 1).time;
    }
    if (last.time != 1.0f)
    {
        segments[n] = CurveCubic::Constant(last.value);
        endTimes[n++] = last.time;
    }
    endTimes[n - 1] = kUnusedEndTime;
    segmentCount = n;
    for (int i = 0; i < n; ++i)
        segments[i] = segments[i].Scaled(scale);
}

int SegmentedPolynomialCurve::FindSegment(float t) const
{
    for (int i = 0; i < segmentCount - 1; ++i)
        if (endTimes[i] >= t)
            return i;
    return segmentCount - 1;
}

float SegmentedPolynomialCurve::Evaluate(float t) const
{
    const int s = FindSegment(t);
    return segments[s].Evaluate(t - StartTime(s));
}

// Integrals of the original segments over their spans, taken before the coefficients are rescaled.
void SegmentedPolynomialCurve::AccumulateIntegrals()
{
    integrals[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float span = endTimes[i] - StartTime(i);
        integrals[i + 1] = integrals[i] + span * segments[i].Integrated().Evaluate(span);
    }
}

void SegmentedPolynomialCurve::Integrate()
{
    AccumulateIntegrals();
    for (int i = 0; i < segmentCount; ++i)
        segments[i] = segments[i].Integrated();
}

void SegmentedPolynomialCurve::DoubleIntegrate()
{
    AccumulateIntegrals();
    for (int i = 0; i < segmentCount; ++i)
        segments[i] = segments[i].DoubleIntegrated();
    doubleIntegrals[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float span = std::max(endTimes[i] - StartTime(i), 0.0f);
        doubleIntegrals[i + 1] = doubleIntegrals[i] + integrals[i] * span + span * span * segments[i].Evaluate(span);
    }
}

float SegmentedPolynomialCurve::EvaluateIntegrated(float t) const
{
    const int s = FindSegment(t);
    const float dt = t - StartTime(s);
    return integrals[s] + dt * segments[s].Evaluate(dt);
}

float SegmentedPolynomialCurve::EvaluateDoubleIntegrated(float t) const
{
    const int s = FindSegment(t);
    const float dt = t - StartTime(s);
    return doubleIntegrals[s] + dt * integrals[s] + dt * dt * segments[s].Evaluate(dt);
}

template <bool Double> void SegmentedPolynomialCurve::WalkIntegrated4(const float t[4], float out[4]) const
{
    for (int lane = 0; lane < 4; ++lane)
        out[lane] = 1.0f;
    int s = 0;
    while (s < segmentCount && t[0] > endTimes[s] && t[1] > endTimes[s] && t[2] > endTimes[s] && t[3] > endTimes[s])
        ++s;
    bool settled[4] = {false, false, false, false};
    for (; s < segmentCount && !(settled[0] && settled[1] && settled[2] && settled[3]); ++s)
    {
        const float start = StartTime(s);
        for (int lane = 0; lane < 4; ++lane)
        {
            if (settled[lane])
                continue;
            const float dt = t[lane] - start;
            const float p = segments[s].Evaluate(dt);
            out[lane] = Double ? doubleIntegrals[s] + dt * integrals[s] + dt * dt * p : integrals[s] + dt * p;
            settled[lane] = endTimes[s] >= t[lane];
        }
    }
}

void SegmentedPolynomialCurve::EvaluateIntegrated4(const float t[4], float out[4]) const
{
    WalkIntegrated4<false>(t, out);
}

void SegmentedPolynomialCurve::EvaluateDoubleIntegrated4(const float t[4], float out[4]) const
{
    WalkIntegrated4<true>(t, out);
}
