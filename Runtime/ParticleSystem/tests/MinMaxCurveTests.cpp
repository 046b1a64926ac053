#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"

namespace
{
AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    return curve;
}

MinMaxCurve MakeValue(MinMaxCurveState state, float scalar, const AnimationCurve& maxCurve,
                      const AnimationCurve& minCurve)
{
    MinMaxCurve value;
    value.minMaxState = state;
    value.scalar = scalar;
    value.maxCurve = maxCurve;
    value.minCurve = minCurve;
    value.BuildOptimized();
    return value;
}

// 4x − 4x²: 0 at both ends, 1 at the middle.
const AnimationCurve kBump = MakeCurve({Keyframe(0, 0, 4, 4), Keyframe(1, 0, -4, -4)});
// Keys inside the range, so the segmented form needs a lead-in and a tail.
const AnimationCurve kInner =
    MakeCurve({Keyframe(0.2f, -1, 0, 3), Keyframe(0.5f, 2, 1, -2), Keyframe(0.8f, 0.5f, 0, 0)});
// Four keys: no optimized form.
const AnimationCurve kWave =
    MakeCurve({Keyframe(0, 1, 0, -6), Keyframe(0.3f, -1, 0, 0), Keyframe(0.6f, 1.5f, 2, 2), Keyframe(1, -0.5f, 0, 0)});
const AnimationCurve kThree = MakeCurve({Keyframe(0, 0, 0, 2), Keyframe(0.3f, 1, 1, -5), Keyframe(1, -1, 0, 0)});
} // namespace

TEST(MinMaxCurve, DefaultIsOneForConstantAndCurveAndTheRandomFactorForRandomModes)
{
    for (bool optimize : {false, true})
        for (MinMaxCurveState state : {kMinMaxCurveConstant, kMinMaxCurveCurve, kMinMaxCurveRandomBetweenCurves,
                                       kMinMaxCurveRandomBetweenConstants})
            for (float r : {0.0f, 0.25f, 1.0f})
            {
                MinMaxCurve value;
                value.minMaxState = state;
                if (optimize)
                {
                    ASSERT_TRUE(value.BuildOptimized());
                }
                const float expected = value.IsRandom() ? r : 1.0f;
                EXPECT_FLOAT_EQ(value.Evaluate(0.6f, r), expected) << state << " " << r << " " << optimize;
            }
}

TEST(MinMaxCurve, OnlyShortCurvesSpanningTheRangeHaveAnOptimizedForm)
{
    struct Case
    {
        AnimationCurve curve;
        bool optimizable;
    };
    const Case cases[] = {
        {MakeCurve({}), true},
        {MakeCurve({Keyframe(0.4f, 2, 0, 0)}), true},
        {MakeCurve({Keyframe(0.00005f, 0, 0, 0), Keyframe(0.99995f, 1, 0, 0)}), true},
        {kThree, true},
        {kWave, false},
        {MakeCurve({Keyframe(0.01f, 0, 0, 0), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 0, 0, 0)}), false},
        {MakeCurve({Keyframe(0, 0, 0, 0), Keyframe(0.99f, 1, 0, 0)}), false},
        {MakeCurve({Keyframe(0.5f, 0, 0, 0), Keyframe(0.6f, 1, 0, 0)}), false},
    };
    for (const Case& c : cases)
    {
        MinMaxCurve value = MakeValue(kMinMaxCurveCurve, 2, c.curve, c.curve);
        EXPECT_EQ(value.optimized, c.optimizable) << c.curve.GetKeyCount();
    }
    // Without the optimized form evaluation goes through the keys.
    MinMaxCurve wave = MakeValue(kMinMaxCurveCurve, 2, kWave, kWave);
    for (float t : {0.1f, 0.45f, 0.9f})
        EXPECT_FLOAT_EQ(wave.Evaluate(t, 0.5f), 2 * kWave.EvaluateUncached(t));
}

TEST(MinMaxCurve, OptimizedFormMatchesTheKeyedCurveAndSwitchesSegmentJustAfterTheMiddleKey)
{
    MinMaxCurve value = MakeValue(kMinMaxCurveCurve, 3, kThree, kThree);
    ASSERT_TRUE(value.optimized);
    EXPECT_FLOAT_EQ(value.upper.split, 0.3f);
    EXPECT_EQ(value.upper.Evaluate(0.3f), value.upper.segment0.Evaluate(0.3f));
    EXPECT_EQ(value.upper.Evaluate(0.3001f), value.upper.segment1.Evaluate(0.3001f - 0.3f));
    for (int i = 0; i <= 100; ++i)
    {
        const float t = i / 100.0f;
        EXPECT_NEAR(value.Evaluate(t, 0.7f), 3 * kThree.EvaluateUncached(t), 1e-4f) << t;
    }
}

TEST(MinMaxCurve, RandomModesLerpBetweenTheScaledBounds)
{
    const MinMaxCurve constants = MakeValue(kMinMaxCurveRandomBetweenConstants, 2, MakeCurve({Keyframe(0, 1.5f, 0, 0)}),
                                            MakeCurve({Keyframe(0, 0.5f, 0, 0)}));
    const MinMaxCurve curves = MakeValue(kMinMaxCurveRandomBetweenCurves, 2, kWave, kBump);
    for (float r : {0.0f, 0.3f, 1.0f})
    {
        EXPECT_FLOAT_EQ(constants.Evaluate(0.8f, r), 1 + 2 * r) << r;
        const float low = 2 * kBump.EvaluateUncached(0.4f);
        const float high = 2 * kWave.EvaluateUncached(0.4f);
        EXPECT_NEAR(curves.Evaluate(0.4f, r), low + r * (high - low), 1e-5f) << r;
    }
}

TEST(MinMaxCurve, FindMinMaxCoversKeysAndTurningPoints)
{
    struct Case
    {
        MinMaxCurve value;
        float lo;
        float hi;
    };
    const AnimationCurve ramp = MakeCurve({Keyframe(0, 0, 5, 5), Keyframe(1, 5, 5, 5)});
    const Case cases[] = {
        // A constant is its scalar, whatever the unused curve holds.
        {MakeValue(kMinMaxCurveConstant, 3, ramp, ramp), 3, 3},
        {MakeValue(kMinMaxCurveCurve, 2, kBump, kBump), 0, 2},
        {MakeValue(kMinMaxCurveCurve, -2, kBump, kBump), -2, 0},
        {MakeValue(kMinMaxCurveRandomBetweenCurves, 1, kBump, MakeCurve({Keyframe(0, -1, 0, 0)})), -1, 1},
    };
    for (const Case& c : cases)
    {
        const auto [lo, hi] = c.value.FindMinMax();
        EXPECT_FLOAT_EQ(lo, c.lo) << c.value.minMaxState << " " << c.value.scalar;
        EXPECT_FLOAT_EQ(hi, c.hi) << c.value.minMaxState << " " << c.value.scalar;
    }
    // Without keys the range stays empty: its ends are the infinities times the scalar, unsorted.
    const float infinity = std::numeric_limits<float>::infinity();
    for (float scalar : {2.0f, -2.0f})
    {
        const auto [lo, hi] = MakeValue(kMinMaxCurveCurve, scalar, MakeCurve({}), MakeCurve({})).FindMinMax();
        EXPECT_EQ(lo, infinity * scalar);
        EXPECT_EQ(hi, -infinity * scalar);
    }
}

namespace
{
// Integral and double integral of the keyed curve, scaled, sampled densely in double precision.
struct ReferenceIntegrals
{
    std::vector<double> once;
    std::vector<double> twice;
    static constexpr int kSteps = 20000;

    ReferenceIntegrals(const AnimationCurve& curve, float scale) : once(kSteps + 1), twice(kSteps + 1)
    {
        const double h = 1.0 / kSteps;
        double previous = double(curve.EvaluateUncached(0)) * scale;
        for (int i = 1; i <= kSteps; ++i)
        {
            const double value = double(curve.EvaluateUncached(float(i * h))) * scale;
            once[i] = once[i - 1] + h * (previous + value) / 2;
            twice[i] = twice[i - 1] + h * (once[i - 1] + once[i]) / 2;
            previous = value;
        }
    }
};
} // namespace

TEST(MinMaxCurve, IntegratedRangesMatchADensePreciseReference)
{
    struct Case
    {
        MinMaxCurve value;
        std::vector<const AnimationCurve*> curves;
    };
    const AnimationCurve flat = MakeCurve({Keyframe(0, -0.5f, 0, 0)});
    const Case cases[] = {
        {MakeValue(kMinMaxCurveCurve, 2, kBump, kBump), {&kBump}},
        {MakeValue(kMinMaxCurveCurve, 1.5f, kThree, kThree), {&kThree}},
        {MakeValue(kMinMaxCurveCurve, 1, kWave, kWave), {&kWave}},
        {MakeValue(kMinMaxCurveCurve, -1, kInner, kInner), {&kInner}},
        {MakeValue(kMinMaxCurveRandomBetweenCurves, 1, kThree, flat), {&kThree, &flat}},
        {MakeValue(kMinMaxCurveRandomBetweenCurves, 2, kWave, kInner), {&kWave, &kInner}},
    };
    for (const Case& c : cases)
    {
        double lo = 0, hi = 0, lo2 = 0, hi2 = 0;
        for (const AnimationCurve* curve : c.curves)
        {
            const ReferenceIntegrals reference(*curve, c.value.scalar);
            lo = std::min(lo, *std::min_element(reference.once.begin(), reference.once.end()));
            hi = std::max(hi, *std::max_element(reference.once.begin(), reference.once.end()));
            for (int i = 1; i <= 20; ++i)
            {
                const double sample = reference.twice[i * ReferenceIntegrals::kSteps / 20];
                lo2 = std::min(lo2, sample);
                hi2 = std::max(hi2, sample);
            }
        }
        const auto [onceLo, onceHi] = c.value.FindMinMaxIntegrated();
        EXPECT_NEAR(onceLo, lo, 1e-4) << c.curves[0]->GetKeyCount() << " " << c.value.optimized;
        EXPECT_NEAR(onceHi, hi, 1e-4) << c.curves[0]->GetKeyCount() << " " << c.value.optimized;
        const auto [twiceLo, twiceHi] = c.value.FindMinMaxDoubleIntegrated();
        EXPECT_NEAR(twiceLo, lo2, 1e-4) << c.curves[0]->GetKeyCount() << " " << c.value.optimized;
        EXPECT_NEAR(twiceHi, hi2, 1e-4) << c.curves[0]->GetKeyCount() << " " << c.value.optimized;
    }
}

TEST(SegmentedPolynomialCurve, FitsCurvesOfUpToEightSegmentsIncludingLeadInAndTail)
{
    std::vector<Keyframe> keys;
    for (int i = 0; i < 8; ++i)
        keys.push_back(Keyframe(0.1f + i * 0.1f, float(i), 0, 0));
    AnimationCurve seven;
    seven.Assign(keys.data(), keys.data() + 7);
    AnimationCurve eight;
    eight.Assign(keys.data(), keys.data() + 8);
    // Six key spans and the lead-in and tail are eight segments; one key more is nine.
    EXPECT_TRUE(SegmentedPolynomialCurve::CanBuild(seven));
    EXPECT_FALSE(SegmentedPolynomialCurve::CanBuild(eight));
    // Keys spanning the whole range need neither: nine keys are eight segments, ten are nine.
    auto spanning = [](int count)
    {
        std::vector<Keyframe> keys;
        for (int i = 0; i < count; ++i)
            keys.push_back(Keyframe(i == count - 1 ? 1.0f : float(i) / float(count - 1), float(i % 2), 0, 0));
        AnimationCurve curve;
        curve.Assign(keys.data(), keys.data() + keys.size());
        return curve;
    };
    const AnimationCurve nine = spanning(9);
    EXPECT_TRUE(SegmentedPolynomialCurve::CanBuild(nine));
    EXPECT_FALSE(SegmentedPolynomialCurve::CanBuild(spanning(10)));
    SegmentedPolynomialCurve ofNine;
    ofNine.Build(nine, 1);
    EXPECT_EQ(ofNine.segmentCount, 8);

    // Keys at 0.2 and 0.7: a constant lead-in, their cubic, a constant tail to the end.
    const AnimationCurve inside = MakeCurve({Keyframe(0.2f, 1, 0, 0), Keyframe(0.7f, 3, 0, 0)});
    SegmentedPolynomialCurve threePieces;
    threePieces.Build(inside, 1);
    ASSERT_EQ(threePieces.segmentCount, 3);
    EXPECT_FLOAT_EQ(threePieces.endTimes[0], 0.2f);
    EXPECT_FLOAT_EQ(threePieces.endTimes[1], 0.7f);
    EXPECT_FLOAT_EQ(threePieces.endTimes[2], 1.01f);
    EXPECT_FLOAT_EQ(threePieces.Evaluate(0.1f), 1);
    EXPECT_FLOAT_EQ(threePieces.Evaluate(0.45f), 2);
    EXPECT_FLOAT_EQ(threePieces.Evaluate(0.9f), 3);

    SegmentedPolynomialCurve form;
    form.Build(kInner, 2);
    EXPECT_EQ(form.segmentCount, 4);
    EXPECT_FLOAT_EQ(form.endTimes[form.segmentCount - 1], SegmentedPolynomialCurve::kUnusedEndTime);
    for (int i = 0; i <= 50; ++i)
        EXPECT_NEAR(form.Evaluate(i / 50.0f), 2 * kInner.EvaluateUncached(i / 50.0f), 1e-4f) << i;
}

namespace
{
// Constant 2 up to 0.5, then constant 4 up to 1; the second segment's stored integral is set apart from
// the first segment's end value so the segment chosen at the boundary shows.
SegmentedPolynomialCurve TwoSteps()
{
    SegmentedPolynomialCurve form;
    form.segmentCount = 2;
    form.segments[0] = CurveCubic::Constant(2);
    form.segments[1] = CurveCubic::Constant(4);
    form.endTimes[0] = 0.5f;
    form.endTimes[1] = 1.0f;
    form.Integrate();
    form.integrals[1] = 10;
    return form;
}
} // namespace

TEST(SegmentedPolynomialCurve, FourTimesTakeTheFirstSegmentEndingAtOrAfterThemAndOneBeyondTheCurve)
{
    struct Case
    {
        const char* name;
        float t[4];
        float expected[4];
    };
    const Case cases[] = {
        {"inside and at the boundary", {0.25f, 0.5f, 0.75f, 1.0f}, {0.5f, 1.0f, 11.0f, 12.0f}},
        {"all past the last end", {1.5f, 2, 3, 4}, {1, 1, 1, 1}},
        {"past the end beside a time inside", {0.75f, 1.5f, 2, 0.1f}, {11, 14, 16, 0.2f}},
    };
    const SegmentedPolynomialCurve form = TwoSteps();
    for (const Case& c : cases)
    {
        float out[4];
        form.EvaluateIntegrated4(c.t, out);
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_FLOAT_EQ(out[lane], c.expected[lane]) << c.name << " lane " << lane;
    }

    SegmentedPolynomialCurve empty;
    empty.segmentCount = 0;
    const float t[4] = {0, 0.3f, 0.7f, 1};
    float once[4], twice[4];
    empty.EvaluateIntegrated4(t, once);
    empty.EvaluateDoubleIntegrated4(t, twice);
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ(once[lane] + twice[lane], 2.0f) << lane;
}

TEST(SegmentedPolynomialCurve, FourTimesMatchTheSingleEvaluationOfIntegratedCurves)
{
    SegmentedPolynomialCurve constant;
    constant.Build(MakeCurve({Keyframe(0, 3, 0, 0)}), 1);
    constant.Integrate();
    const float t[4] = {0, 0.2f, 0.6f, 1};
    float out[4];
    constant.EvaluateIntegrated4(t, out);
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_FLOAT_EQ(out[lane], 3 * t[lane]) << lane;

    for (bool twice : {false, true})
    {
        SegmentedPolynomialCurve form;
        form.Build(kInner, 2);
        twice ? form.DoubleIntegrate() : form.Integrate();
        for (int block = 0; block < 10; ++block)
        {
            const float times[4] = {block * 0.1f, block * 0.1f + 0.03f, 1.0f - block * 0.07f, block * 0.05f};
            float four[4];
            twice ? form.EvaluateDoubleIntegrated4(times, four) : form.EvaluateIntegrated4(times, four);
            for (int lane = 0; lane < 4; ++lane)
            {
                const float single =
                    twice ? form.EvaluateDoubleIntegrated(times[lane]) : form.EvaluateIntegrated(times[lane]);
                EXPECT_FLOAT_EQ(four[lane], single) << twice << " " << times[lane];
            }
        }
    }
}

namespace
{
// ∫ and ∫∫ from 0 of one cubic d + c·x + b·x² + a·x³, in double precision.
double CubicIntegral(const CurveCubic& k, double x)
{
    return x * (k.d + x * (k.c / 2 + x * (k.b / 3 + x * k.a / 4)));
}
double CubicDoubleIntegral(const CurveCubic& k, double x)
{
    return x * x * (k.d / 2 + x * (k.c / 6 + x * (k.b / 12 + x * k.a / 20)));
}
} // namespace

TEST(OptimizedCurve, IntegralsAtTheEndsAndTheSplitAndTheIntegralsExtremesMatchTheExactForms)
{
    // Rises, dips below zero after the split at 0.4, and recovers.
    const AnimationCurve fixture =
        MakeCurve({Keyframe(0, 1, 0, 3), Keyframe(0.4f, -1, -4, -4), Keyframe(1, 0.5f, 5, 0)});
    OptimizedCurve form;
    ASSERT_TRUE(form.Build(fixture, 1.5f));
    ASSERT_FLOAT_EQ(form.split, 0.4f);
    const CurveCubic first = form.segment0, second = form.segment1;
    const double split = form.split;
    auto once = [&](double t)
    { return t <= split ? CubicIntegral(first, t) : CubicIntegral(first, split) + CubicIntegral(second, t - split); };
    auto twice = [&](double t)
    {
        if (t <= split)
            return CubicDoubleIntegral(first, t);
        const double f = t - split;
        return CubicDoubleIntegral(first, split) + f * CubicIntegral(first, split) + CubicDoubleIntegral(second, f);
    };
    OptimizedCurve integrated = form, doubled = form;
    integrated.Integrate();
    doubled.DoubleIntegrate();
    for (float t : {0.0f, 0.3f, 0.4f, 1.0f})
    {
        EXPECT_NEAR(integrated.EvaluateIntegrated(t), once(t), 1e-6) << t;
        EXPECT_NEAR(doubled.EvaluateDoubleIntegrated(t), twice(t), 1e-6) << t;
    }

    // The integral's extremes over [0, 1], from 0, against a dense exact scan.
    double lo = 0, hi = 0;
    for (int i = 0; i <= 100000; ++i)
    {
        lo = std::min(lo, once(i / 100000.0));
        hi = std::max(hi, once(i / 100000.0));
    }
    ASSERT_LT(lo, 0.0);
    const auto [foundLo, foundHi] = MakeValue(kMinMaxCurveCurve, 1.5f, fixture, fixture).FindMinMaxIntegrated();
    EXPECT_NEAR(foundLo, lo, 1e-5);
    EXPECT_NEAR(foundHi, hi, 1e-5);
}
