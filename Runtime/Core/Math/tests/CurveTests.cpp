#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "Runtime/Core/Math/AnimationCurve.h"

namespace curvetests
{
constexpr float kInf = std::numeric_limits<float>::infinity();

// Keys (0, 1) and (2, 3) with flat slopes: a smoothstep from 1 to 3 over [0, 2].
AnimationCurve MakeSmoothStep(CurveWrapMode pre, CurveWrapMode post)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 1.0f, 0.0f, 0.0f));
    curve.AddKey(Keyframe(2.0f, 3.0f, 0.0f, 0.0f));
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

float SmoothStepAt(float time)
{
    const float u = time / 2.0f;
    return 1.0f + 2.0f * (3.0f * u * u - 2.0f * u * u * u);
}

TEST(AnimationCurve, WrapModesMapTimesOutsideTheKeys)
{
    struct Case
    {
        CurveWrapMode pre;
        CurveWrapMode post;
        float time;
        float equivalent;
    };
    const Case cases[] = {
        {kCurveWrapClamp, kCurveWrapRepeat, 5.0f, 1.0f},    {kCurveWrapClamp, kCurveWrapRepeat, 3.5f, 1.5f},
        {kCurveWrapClamp, kCurveWrapPingPong, 3.0f, 1.0f},  {kCurveWrapClamp, kCurveWrapPingPong, 5.0f, 1.0f},
        {kCurveWrapClamp, kCurveWrapPingPong, 6.0f, 2.0f},  {kCurveWrapClamp, kCurveWrapPingPong, 2.5f, 1.5f},
        {kCurveWrapClamp, kCurveWrapClamp, 7.0f, 2.0f},     {kCurveWrapRepeat, kCurveWrapClamp, -0.5f, 1.5f},
        {kCurveWrapRepeat, kCurveWrapClamp, -4.5f, 1.5f},   {kCurveWrapPingPong, kCurveWrapClamp, -0.5f, 0.5f},
        {kCurveWrapPingPong, kCurveWrapClamp, -3.5f, 0.5f}, {kCurveWrapPingPong, kCurveWrapClamp, -2.5f, 1.5f},
        {kCurveWrapClamp, kCurveWrapClamp, -3.0f, 0.0f},    {kCurveWrapPingPong, kCurveWrapPingPong, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = MakeSmoothStep(c.pre, c.post);
        const float expected = SmoothStepAt(c.equivalent);
        EXPECT_NEAR(curve.WrapTime(c.time), c.equivalent, 1e-5f) << "time " << c.time;
        EXPECT_NEAR(curve.EvaluateCurve(c.time), expected, 1e-5f) << "time " << c.time;
        // A second evaluation answers from the cache the first one left.
        EXPECT_NEAR(curve.EvaluateCurve(c.time), expected, 1e-5f) << "time " << c.time;
        EXPECT_NEAR(curve.EvaluateUncached(c.time), expected, 1e-5f) << "time " << c.time;
    }
}

TEST(AnimationCurve, CachesCoverTheWrappedSegment)
{
    AnimationCurve repeat = MakeSmoothStep(kCurveWrapClamp, kCurveWrapRepeat);
    repeat.EvaluateCurve(5.0f);
    EXPECT_EQ(repeat.GetEvaluationCache().time, 4.0f);
    EXPECT_EQ(repeat.GetEvaluationCache().timeEnd, 6.0f);

    AnimationCurve clamp = MakeSmoothStep(kCurveWrapClamp, kCurveWrapClamp);
    EXPECT_EQ(clamp.EvaluateCurve(-3.0f), 1.0f);
    EXPECT_EQ(clamp.GetEvaluationCache().time, -1003.0f);
    EXPECT_EQ(clamp.GetEvaluationCache().timeEnd, 0.0f);

    EXPECT_EQ(clamp.EvaluateClamp(9.0f), 3.0f);
    EXPECT_EQ(clamp.GetClampCache().time, 2.0f);
    EXPECT_EQ(clamp.GetClampCache().timeEnd, kInf);
}

TEST(AnimationCurve, OwnCachePassedByCallerLeavesTheCurvesCacheAlone)
{
    AnimationCurve curve = MakeSmoothStep(kCurveWrapClamp, kCurveWrapClamp);
    AnimationCurve::Cache cache;
    EXPECT_NEAR(curve.EvaluateCurve(1.0f, &cache), 2.0f, 1e-6f);
    EXPECT_EQ(cache.time, 0.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, kInf);
}

TEST(AnimationCurve, CachedEvaluationMatchesUncachedAtRandomTimes)
{
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    std::uniform_real_distribution<float> gap(0.25f, 2.0f);
    std::uniform_real_distribution<float> when(-12.0f, 18.0f);
    const CurveWrapMode modes[] = {kCurveWrapPingPong, kCurveWrapRepeat, kCurveWrapClamp};

    for (CurveWrapMode pre : modes)
    {
        for (CurveWrapMode post : modes)
        {
            AnimationCurve curve;
            float time = value(random) * 0.2f;
            for (int i = 0; i < 7; ++i)
            {
                ASSERT_EQ(curve.AddKey(Keyframe(time, value(random), value(random), value(random))), i);
                time += gap(random);
            }
            curve.SetPreInfinity(pre);
            curve.SetPostInfinity(post);

            float sweep = -12.0f;
            for (int i = 0; i < 400; ++i)
            {
                const float t = i % 2 == 0 ? when(random) : (sweep += 0.07f);
                const float expected = curve.EvaluateUncached(t);
                EXPECT_NEAR(curve.EvaluateCurve(t), expected, 1e-3f * (1.0f + std::fabs(expected)))
                    << "pre " << pre << " post " << post << " time " << t;
            }
        }
    }
}

TEST(AnimationCurve, ClampEvaluationIgnoresWrapModes)
{
    AnimationCurve curve = MakeSmoothStep(kCurveWrapRepeat, kCurveWrapPingPong);
    EXPECT_EQ(curve.EvaluateClamp(-3.0f), 1.0f);
    EXPECT_EQ(curve.EvaluateClamp(5.0f), 3.0f);
    EXPECT_NEAR(curve.EvaluateClamp(0.5f), SmoothStepAt(0.5f), 1e-6f);
}

TEST(AnimationCurve, DegenerateCurves)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.EvaluateCurve(1.0f), 0.0f);
    EXPECT_EQ(empty.EvaluateClamp(1.0f), 0.0f);
    EXPECT_EQ(empty.EvaluateUncached(1.0f), 0.0f);
    EXPECT_EQ(empty.GetRange().first, kInf);
    EXPECT_EQ(empty.GetRange().second, -kInf);

    // A caller's cache left over from another curve must not outvote the single key.
    AnimationCurve single;
    single.AddKey(Keyframe(1.0f, 7.0f, 0.0f, 0.0f));
    AnimationCurve smooth = MakeSmoothStep(kCurveWrapClamp, kCurveWrapClamp);
    AnimationCurve::Cache stale;
    smooth.EvaluateCurve(1.0f, &stale);
    for (float t : {-100.0f, 0.5f, 1.0f, 50.0f})
    {
        EXPECT_EQ(single.EvaluateCurve(t, &stale), 7.0f);
        EXPECT_EQ(single.EvaluateClamp(t, &stale), 7.0f);
        EXPECT_EQ(single.EvaluateUncached(t), 7.0f);
    }

    AnimationCurve endless;
    endless.AddKey(Keyframe(0.0f, 2.0f, 0.0f, 0.0f));
    endless.AddKey(Keyframe(kInf, 5.0f, 0.0f, 0.0f));
    EXPECT_EQ(endless.EvaluateCurve(1.0f), 0.0f);

    // Keys that share one time (only possible through Assign) have nothing to repeat over.
    const Keyframe together[] = {Keyframe(1.0f, 2.0f, 0.0f, 0.0f), Keyframe(1.0f, 4.0f, 0.0f, 0.0f)};
    AnimationCurve point;
    ASSERT_TRUE(point.Assign(together, together + 2));
    for (CurveWrapMode mode : {kCurveWrapRepeat, kCurveWrapPingPong})
    {
        point.SetPreInfinity(mode);
        point.SetPostInfinity(mode);
        EXPECT_FALSE(std::isnan(point.EvaluateCurve(3.0f))) << mode;
        EXPECT_FALSE(std::isnan(point.EvaluateCurve(-3.0f))) << mode;
        EXPECT_EQ(point.WrapTime(3.0f), 1.0f) << mode;
    }
}

TEST(AnimationCurve, SegmentCoefficients)
{
    // Keys closer than 1e-4 are treated as 1e-4 apart.
    AnimationCurve tiny;
    tiny.AddKey(Keyframe(0.0f, 0.0f, 0.0f, 0.0f));
    tiny.AddKey(Keyframe(0.00001f, 1.0f, 0.0f, 0.0f));
    tiny.SetPostInfinity(kCurveWrapClamp);
    tiny.EvaluateCurve(0.000005f);
    EXPECT_NEAR(tiny.GetEvaluationCache().a, -2.0f / 1e-12f, 2e9f);
    EXPECT_NEAR(tiny.GetEvaluationCache().b, 3.0f / 1e-8f, 3e5f);

    AnimationCurve stepped;
    stepped.AddKey(Keyframe(0.0f, 1.0f, 0.0f, kInf));
    stepped.AddKey(Keyframe(1.0f, 5.0f, 0.0f, 0.0f));
    EXPECT_EQ(stepped.EvaluateCurve(0.9f), 1.0f);
    EXPECT_EQ(stepped.EvaluateUncached(0.9f), 1.0f);

    // Only +infinity steps: a −infinity slope stays in the cubic.
    AnimationCurve steep;
    steep.AddKey(Keyframe(0.0f, 1.0f, 0.0f, 0.0f));
    steep.AddKey(Keyframe(1.0f, 5.0f, -kInf, 0.0f));
    steep.EvaluateCurve(0.5f);
    EXPECT_NE(steep.GetEvaluationCache().a, 0.0f);
}

TEST(AnimationCurve, KeyEditing)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Keyframe(2.0f, 20.0f, 0.0f, 0.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0.0f, 0.0f, 0.0f, 0.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 10.0f, 0.0f, 0.0f)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(3.0f, 30.0f, 0.0f, 0.0f)), 3);
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 99.0f, 0.0f, 0.0f)), -1);
    ASSERT_EQ(curve.GetKeyCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(curve.GetKey(i).time, float(i));
        EXPECT_EQ(curve.GetKey(i).value, 10.0f * float(i));
    }

    // A stale cache would keep answering with the old flat slopes.
    curve.EvaluateCurve(1.5f);
    curve.SetLinearTangents();
    EXPECT_EQ(curve.GetKey(0).outSlope, 10.0f);
    EXPECT_EQ(curve.GetKey(1).inSlope, 10.0f);
    EXPECT_EQ(curve.GetKey(0).inSlope, 0.0f);
    EXPECT_NEAR(curve.EvaluateCurve(1.25f), 12.5f, 1e-4f);

    curve.ScaleTime(2.0f);
    EXPECT_EQ(curve.GetKey(3).time, 6.0f);
    EXPECT_EQ(curve.GetKey(1).inSlope, 5.0f);
    EXPECT_NEAR(curve.EvaluateCurve(2.5f), 12.5f, 1e-4f);
    EXPECT_EQ(curve.GetRange(), std::make_pair(0.0f, 6.0f));

    curve.RemoveKeys(1, 3);
    ASSERT_EQ(curve.GetKeyCount(), 2u);
    EXPECT_EQ(curve.GetKey(1).value, 30.0f);
    curve.RemoveKeys(1, 100);
    EXPECT_EQ(curve.GetKeyCount(), 1u);
    curve.RemoveKeys(5, 2);
    EXPECT_EQ(curve.GetKeyCount(), 1u);
}

TEST(AnimationCurve, RemoveInvalidKeysDropsNonFiniteTimesAndValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Keyframe keys[] = {Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(1.0f, nan, 0.0f, 0.0f),
                             Keyframe(2.0f, 2.0f, kInf, kInf), Keyframe(3.0f, -kInf, 0.0f, 0.0f),
                             Keyframe(kInf, 3.0f, 0.0f, 0.0f)};
    AnimationCurve curve;
    ASSERT_TRUE(curve.Assign(keys, keys + 5));
    curve.RemoveInvalidKeys();
    ASSERT_EQ(curve.GetKeyCount(), 2u);
    EXPECT_EQ(curve.GetKey(0).time, 0.0f);
    EXPECT_EQ(curve.GetKey(1).time, 2.0f);

    AnimationCurveVec3 vectors;
    vectors.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(1, nan, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
    vectors.RemoveInvalidKeys();
    EXPECT_EQ(vectors.GetKeyCount(), 0u);
}

TEST(AnimationCurve, VectorComponentsStepAloneQuaternionComponentsTogether)
{
    const Vector3f zero(0, 0, 0);
    AnimationCurveVec3 vectors;
    vectors.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0), zero, Vector3f(kInf, 0, 0)));
    vectors.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(4, 4, 4), zero, zero));
    const Vector3f v = vectors.EvaluateClamp(0.5f);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_NEAR(v.y, 2.0f, 1e-5f);
    EXPECT_NEAR(v.z, 2.0f, 1e-5f);
    EXPECT_EQ(vectors.EvaluateClamp(3.0f), Vector3f(4, 4, 4));

    const Quaternionf none(0, 0, 0, 0);
    AnimationCurveQuat rotations;
    rotations.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1), none, Quaternionf(0, 0, kInf, 0)));
    rotations.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(1, 1, 1, 0), none, none));
    EXPECT_EQ(rotations.EvaluateClamp(0.5f), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(rotations.EvaluateClamp(-1.0f), Quaternionf(0, 0, 0, 1));
}

TEST(AnimationCurve, ScalarCurveRecordInitTakesModeAndValue)
{
    AnimationCurve curve;
    ScalarCurveRecord source{1.0f, 3, nullptr};
    ScalarCurveRecord record{0.0f, 0, &curve};
    record.Init(source, 2.5f);
    EXPECT_EQ(record.m_Scalar, 2.5f);
    EXPECT_EQ(record.m_Mode, 3);
    EXPECT_EQ(record.m_Curve, nullptr);
}
} // namespace curvetests
