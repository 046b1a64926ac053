#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "Runtime/Animation/tests/AnimationClipTestSupport.h"

using namespace animationcliptests;

namespace
{
FloatCurve FloatKeys(float first, float last)
{
    const KeyframeTpl<float> keys[] = {KeyframeTpl<float>(first, 0, 0, 0), KeyframeTpl<float>(last, 1, 0, 0)};
    FloatCurve curve;
    curve.curve.Assign(std::begin(keys), std::end(keys));
    return curve;
}

Vector3Curve PositionKeys(float first, float last)
{
    using Key = KeyframeTpl<Vector3f>;
    const Key keys[] = {Key(first, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)),
                        Key(last, Vector3f(1, 1, 1), Vector3f(0, 0, 0), Vector3f(0, 0, 0))};
    Vector3Curve curve;
    curve.curve.Assign(std::begin(keys), std::end(keys));
    return curve;
}

AnimationEvent EventAt(float time)
{
    AnimationEvent event;
    event.time = time;
    return event;
}

// A constant the test owns; the clip only points at it.
struct BorrowedConstant
{
    explicit BorrowedConstant(AnimationClip& clip) : clip(clip)
    {
        clip.m_MuscleClip = &constant;
        clip.m_MuscleClipSize = sizeof(constant);
    }
    ~BorrowedConstant()
    {
        clip.m_MuscleClip = nullptr;
        clip.m_MuscleClipSize = 0;
    }
    AnimationClip& clip;
    kinetra::ClipMuscleConstant constant;
};
} // namespace

TEST(AnimationClip, EmptyClipSpansOneSecond)
{
    ProducedClip clip;
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(clip->GetRangeStop(), 1.0f);
}

TEST(AnimationClip, RangeCoversEveryCurveFamilyAndTheOuterEvents)
{
    ProducedClip clip;
    clip->m_FloatCurves.push_back(FloatKeys(0.5f, 1.5f));
    clip->m_PositionCurves.push_back(PositionKeys(0.25f, 1));
    clip->m_ScaleCurves.push_back(Vector3Curve{});
    clip->m_Events = {EventAt(std::numeric_limits<float>::quiet_NaN()), EventAt(1), EventAt(2.5f)};
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.25f, 2.5f));
}

TEST(AnimationClip, ObjectReferenceCurveHoldsOneSampleAfterItsLastKey)
{
    ProducedClip clip;
    clip->m_SampleRate = 30;
    PPtrCurve curve;
    curve.curve.push_back(PPtrKeyframe{0.5f, {}});
    curve.curve.push_back(PPtrKeyframe{2, {}});
    clip->m_PPtrCurves.push_back(curve);
    clip->m_PPtrCurves.push_back(PPtrCurve{});
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.5f, 2 + 1 / 30.0f));
}

TEST(AnimationClip, RangeIsKeptUntilTheNextLoad)
{
    ProducedClip clip;
    clip->m_FloatCurves.push_back(FloatKeys(0, 2));
    EXPECT_EQ(clip->GetRangeStop(), 2);
    clip->m_FloatCurves.push_back(FloatKeys(0, 3));
    EXPECT_EQ(clip->GetRangeStop(), 2);
    clip->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(clip->GetRangeStop(), 3);
}

TEST(AnimationClip, ConstantStartsTheRangeOfClipsForTheAnimatorOnly)
{
    ProducedClip clip;
    BorrowedConstant borrowed(*clip);
    borrowed.constant.m_StartTime = 0.5f;
    borrowed.constant.m_StopTime = 4;
    clip->m_FloatCurves.push_back(FloatKeys(1, 2));
    EXPECT_EQ(clip->GetRange(), std::make_pair(0.5f, 4.0f));

    clip->m_Legacy = true;
    clip->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(clip->GetRange(), std::make_pair(1.0f, 2.0f));
}

TEST(AnimationClip, MotionAnswersComeFromTheConstant)
{
    ProducedClip clip;
    const Motion& motion = *clip;
    EXPECT_EQ(motion.GetLength(), 0);
    EXPECT_EQ(motion.GetAverageAngularSpeed(), 0);
    EXPECT_EQ(motion.GetApparentSpeed(), 0);
    EXPECT_FALSE(motion.IsLooping());
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);

    BorrowedConstant borrowed(*clip);
    borrowed.constant.m_StartTime = 0.5f;
    borrowed.constant.m_StopTime = 2;
    borrowed.constant.m_AverageSpeed = {3, 0, 4};
    borrowed.constant.m_AverageAngularSpeed = 1;
    borrowed.constant.m_LoopTime = true;
    EXPECT_EQ(motion.GetLength(), 1.5f);
    EXPECT_EQ(motion.GetAverageAngularSpeed(), 1);
    EXPECT_EQ(motion.GetAverageSpeed().z, 4);
    EXPECT_NEAR(motion.GetApparentSpeed(), 5 * 1.25, 1e-6);
    EXPECT_TRUE(motion.IsLooping());

    clip->m_MuscleClipSize = 0;
    EXPECT_EQ(clip->GetMuscleClip(), nullptr);
    EXPECT_EQ(motion.GetLength(), 0);
}

TEST(AnimationClip, MotionReportsLegacyAndItsOneClip)
{
    ProducedClip clip;
    clip->m_Legacy = true;
    const Motion& motion = *clip;
    EXPECT_TRUE(motion.IsLegacy());
    const dynamic_array<int32_t> clips = motion.GetAnimationClips();
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0], clip->GetInstanceID());
}
