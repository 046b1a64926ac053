#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/ParticleSystem/Values/SolveCubic.h"

namespace
{
void AssignFlat(AnimationCurve& curve, float value)
{
    const Keyframe keys[2] = {Keyframe(0.0f, value, 0.0f, 0.0f), Keyframe(1.0f, value, 0.0f, 0.0f)};
    curve.Assign(keys, keys + 2);
}

float FirstKeyValue(const AnimationCurve& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

void Include(std::pair<float, float>& range, float value)
{
    range.first = std::min(range.first, value);
    range.second = std::max(range.second, value);
}

// Extends the range by the curve's values: the keys and the turning points inside each segment.
void IncludeCurveRange(const AnimationCurve& curve, std::pair<float, float>& range)
{
    const size_t count = curve.GetKeyCount();
    if (count == 0)
        return;
    Include(range, curve.GetKey(0).value);
    for (size_t i = 0; i + 1 < count; ++i)
    {
        const Keyframe& from = curve.GetKey(i);
        const Keyframe& to = curve.GetKey(i + 1);
        Include(range, to.value);
        const CurveCubic cubic = CurveCubic::FromKeys(from, to);
        const float span = to.time - from.time;
        const float qa = 3 * cubic.a;
        const float qb = 2 * cubic.b;
        float turns[2];
        int turnCount = 0;
        if (std::fabs(qa) < 1e-5f)
        {
            if (std::fabs(qb) > 1e-5f)
                turns[turnCount++] = -cubic.c / qb;
        }
        else
        {
            const float discriminant = qb * qb - 4 * qa * cubic.c;
            if (discriminant >= 0)
            {
                const float root = std::sqrt(discriminant);
                turns[turnCount++] = (-qb + root) / (2 * qa);
                turns[turnCount++] = (-qb - root) / (2 * qa);
            }
        }
        for (int k = 0; k < turnCount; ++k)
            if (turns[k] >= 0 && turns[k] < span)
                Include(range, cubic.Evaluate(turns[k]));
    }
}

// The exact extremes of a once-integrated piecewise cubic over its segments, from (0, 0) at t = 0: the
// integral at every zero of the curve inside a segment and at each segment's end. `integral(s, x)`
// answers the integral at x into segment s.
template <class Integral>
void IncludeIntegratedExtremes(const CurveCubic& integrated, float span, Integral integral,
                               std::pair<float, float>& range)
{
    float roots[3];
    const int count = SolveCubic(4 * integrated.a, 3 * integrated.b, 2 * integrated.c, integrated.d, roots);
    for (int k = 0; k < count; ++k)
        if (roots[k] >= 0 && roots[k] <= span)
            Include(range, integral(roots[k]));
    Include(range, integral(span));
}

std::pair<float, float> IntegratedExtremes(const OptimizedCurve& form)
{
    std::pair<float, float> range(0.0f, 0.0f);
    IncludeIntegratedExtremes(
        form.segment0, form.split, [&](float x) { return form.EvaluateIntegrated(x); }, range);
    if (form.split < 1.0f)
        IncludeIntegratedExtremes(
            form.segment1, 1.0f - form.split, [&](float x) { return form.EvaluateIntegrated(form.split + x); }, range);
    return range;
}

std::pair<float, float> IntegratedExtremes(const SegmentedPolynomialCurve& form)
{
    std::pair<float, float> range(0.0f, 0.0f);
    for (int s = 0; s < form.segmentCount; ++s)
    {
        const float start = form.StartTime(s);
        const float end = std::min(form.endTimes[s], 1.0f);
        IncludeIntegratedExtremes(
            form.segments[s], std::max(end - start, 0.0f),
            [&](float x) { return form.integrals[s] + x * form.segments[s].Evaluate(x); }, range);
    }
    return range;
}

// The double integral is bounded by sampling: twenty steps over (0, 1].
template <class Form> std::pair<float, float> SampledDoubleIntegratedExtremes(const Form& form)
{
    std::pair<float, float> range(0.0f, 0.0f);
    for (int i = 1; i <= 20; ++i)
        Include(range, form.EvaluateDoubleIntegrated(i * 0.05f));
    return range;
}

std::pair<float, float> Union(const std::pair<float, float>& x, const std::pair<float, float>& y)
{
    return {std::min(x.first, y.first), std::max(x.second, y.second)};
}
} // namespace

MinMaxCurve::MinMaxCurve()
{
    upper.segment0 = upper.segment1 = CurveCubic::Constant(1.0f);
    AssignFlat(maxCurve, 1.0f);
    AssignFlat(minCurve, 0.0f);
}

bool MinMaxCurve::BuildOptimized()
{
    optimized = upper.Build(maxCurve, scalar) && lower.Build(IsRandom() ? minCurve : maxCurve, scalar);
    return optimized;
}

void MinMaxCurve::SetLinearRamp()
{
    const Keyframe keys[2] = {Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)};
    maxCurve.Assign(keys, keys + 2);
    minCurve.Assign(keys, keys + 2);
}

bool MinMaxCurve::SupportsSegmentedForm() const
{
    return SegmentedPolynomialCurve::CanBuild(maxCurve) &&
           (!IsRandom() || SegmentedPolynomialCurve::CanBuild(minCurve));
}

void MinMaxCurve::BuildSegmented(SegmentedPolynomialCurve& outUpper, SegmentedPolynomialCurve& outLower) const
{
    outUpper.Build(maxCurve, scalar);
    outLower.Build(IsRandom() ? minCurve : maxCurve, scalar);
}

float MinMaxCurve::Evaluate(float t, float r) const
{
    if (minMaxState == kMinMaxCurveRandomBetweenConstants)
        return ParticleLerp(FirstKeyValue(minCurve) * scalar, FirstKeyValue(maxCurve) * scalar, r);
    if (minMaxState == kMinMaxCurveConstant)
        return scalar;
    if (optimized)
        return ParticleLerp(lower.Evaluate(t), upper.Evaluate(t), r);
    // The uncached evaluation: jobs on several workers read the same curve.
    const float high = maxCurve.EvaluateUncached(t) * scalar;
    if (minMaxState == kMinMaxCurveRandomBetweenCurves)
        return ParticleLerp(minCurve.EvaluateUncached(t) * scalar, high, r);
    return high;
}

std::pair<float, float> MinMaxCurve::FindMinMax() const
{
    // A constant is its scalar whatever the unused curves hold.
    if (minMaxState == kMinMaxCurveConstant)
        return {scalar, scalar};
    std::pair<float, float> range(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    IncludeCurveRange(maxCurve, range);
    if (IsRandom())
        IncludeCurveRange(minCurve, range);
    // Nothing widened it: the empty range, scaled as it stands.
    if (range.first > range.second)
        return {range.first * scalar, range.second * scalar};
    // A negative scalar swaps the ends.
    const float lo = range.first * scalar;
    const float hi = range.second * scalar;
    return {std::min(lo, hi), std::max(lo, hi)};
}

std::pair<float, float> MinMaxCurve::FindMinMaxIntegrated() const
{
    if (optimized)
    {
        OptimizedCurve high = upper;
        OptimizedCurve low = lower;
        high.Integrate();
        low.Integrate();
        return Union(IntegratedExtremes(low), IntegratedExtremes(high));
    }
    SegmentedPolynomialCurve high;
    SegmentedPolynomialCurve low;
    BuildSegmented(high, low);
    high.Integrate();
    low.Integrate();
    return Union(IntegratedExtremes(low), IntegratedExtremes(high));
}

std::pair<float, float> MinMaxCurve::FindMinMaxDoubleIntegrated() const
{
    if (optimized)
    {
        OptimizedCurve high = upper;
        OptimizedCurve low = lower;
        high.DoubleIntegrate();
        low.DoubleIntegrate();
        return Union(SampledDoubleIntegratedExtremes(low), SampledDoubleIntegratedExtremes(high));
    }
    SegmentedPolynomialCurve high;
    SegmentedPolynomialCurve low;
    BuildSegmented(high, low);
    high.DoubleIntegrate();
    low.DoubleIntegrate();
    return Union(SampledDoubleIntegratedExtremes(low), SampledDoubleIntegratedExtremes(high));
}
