#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace animationcliptests;

namespace
{
// A clip whose one float curve spans [0, length].
void GiveLength(AnimationClip& clip, float length)
{
    const KeyframeTpl<float> keys[] = {KeyframeTpl<float>(0, 0, 0, 0), KeyframeTpl<float>(length, 1, 0, 0)};
    clip.m_FloatCurves.resize(1);
    clip.m_FloatCurves[0].curve.Assign(std::begin(keys), std::end(keys));
    clip.AwakeAfterLoad(kDidLoadFromCode);
}

struct PlayingState
{
    PlayingState(float length, int32_t wrapMode)
    {
        GiveLength(*clip, length);
        state.Init("Walk", clip.clip, wrapMode, false, 0);
        state.SetWeight(1);
        state.SetEnabled(true, 0);
    }
    ProducedClip clip;
    AnimationState state;
};

struct WrapCase
{
    int32_t wrapMode;
    double time;
    float wrapped;
};

const WrapCase kWrapCases[] = {
    {AnimationState::kWrapLoop, 1.5, 1.5},     {AnimationState::kWrapLoop, 2.5, 0.5},
    {AnimationState::kWrapLoop, -0.5, 1.5},    {AnimationState::kWrapPingPong, 2.5, 1.5},
    {AnimationState::kWrapPingPong, 4.5, 0.5}, {AnimationState::kWrapPingPong, -0.5, 0.5},
    {AnimationState::kWrapOnce, 3, 2},         {AnimationState::kWrapClampForever, -1, 0},
    {AnimationState::kWrapDefault, 3, 3},      {3, 3, 3},
};

TEST(AnimationState, WrapModesFoldTheTimeIntoTheClip)
{
    ProducedClip clip;
    GiveLength(*clip, 2);
    for (const WrapCase& test : kWrapCases)
    {
        SCOPED_TRACE(testing::Message() << test.wrapMode << " at " << test.time);
        AnimationState state;
        state.Init("Walk", clip.clip, test.wrapMode, false, 0);
        EXPECT_FLOAT_EQ(state.WrapTime(test.time), test.wrapped);
    }
}

TEST(AnimationState, LoopAndPingPongStepsWrapAtTheEnd)
{
    PlayingState loop(1, AnimationState::kWrapLoop);
    loop.state.UpdateTime(0.875);
    EXPECT_FLOAT_EQ(loop.state.GetWrappedTime(), 0.875f);
    EXPECT_FALSE(loop.state.UpdateTime(1.125));
    EXPECT_FLOAT_EQ(loop.state.GetWrappedTime(), 0.125f);
    EXPECT_DOUBLE_EQ(loop.state.GetTime(), 1.125);

    PlayingState pingPong(1, AnimationState::kWrapPingPong);
    pingPong.state.SetSpeed(2);
    pingPong.state.UpdateTime(0.625);
    EXPECT_FLOAT_EQ(pingPong.state.GetWrappedTime(), 0.75f);
}

TEST(AnimationState, OnceStateFadesOutBeforeItsEndAndStopsAtWeightZero)
{
    PlayingState once(1, AnimationState::kWrapOnce);
    once.state.SetFadeLength(0.5f);
    for (double time : {0.25, 0.5})
        EXPECT_FALSE(once.state.UpdateTime(time));
    EXPECT_FALSE(once.state.HasFlag(AnimationState::kFading));
    EXPECT_EQ(once.state.GetWeight(), 1);

    EXPECT_FALSE(once.state.UpdateTime(0.625));
    EXPECT_TRUE(once.state.HasFlag(AnimationState::kFading));
    EXPECT_LT(once.state.GetWeight(), 1);
    EXPECT_GT(once.state.GetWeight(), 0);

    bool stopped = false;
    for (double time : {0.75, 0.875, 1.0})
        stopped = stopped || once.state.UpdateTime(time);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(once.state.GetWeight(), 0);
    EXPECT_FALSE(once.state.HasFlag(AnimationState::kEnabled));
    EXPECT_EQ(once.state.GetTime(), 0);
    EXPECT_EQ(once.state.GetSavedWrappedTime(), 1);
}

TEST(AnimationState, WithoutFadeOnceStateStopsInTheStepThatPassesItsEnd)
{
    PlayingState once(1, AnimationState::kWrapOnce);
    EXPECT_FALSE(once.state.UpdateTime(1.0));
    EXPECT_TRUE(once.state.UpdateTime(1.125));
    EXPECT_EQ(once.state.GetWeight(), 0);

    PlayingState backwards(1, AnimationState::kWrapOnce);
    backwards.state.SetSpeed(-1);
    backwards.state.SetTime(0.5);
    EXPECT_FALSE(backwards.state.UpdateTime(0.25));
    EXPECT_TRUE(backwards.state.UpdateTime(0.625));
}

TEST(AnimationState, LoopingStatesNeverEndByThemselves)
{
    PlayingState loop(1, AnimationState::kWrapLoop);
    for (double time : {0.5, 1.5, 7.25})
        EXPECT_FALSE(loop.state.UpdateTime(time));
    EXPECT_EQ(loop.state.GetWeight(), 1);
}

TEST(AnimationState, FasterFadeToTheSameTargetKeepsGoing)
{
    PlayingState state(1, AnimationState::kWrapLoop);
    state.state.StartFade(false, 0, 0.25f);
    state.state.StartFade(false, 0, 1);
    EXPECT_FALSE(state.state.FadeStep(false, 0.125f));
    EXPECT_FLOAT_EQ(state.state.GetWeight(), 0.5f);
    state.state.StartFade(false, 1, 1);
    EXPECT_FALSE(state.state.FadeStep(false, 0.25f));
    EXPECT_FLOAT_EQ(state.state.GetWeight(), 0.625f);
    EXPECT_FALSE(state.state.FadeStep(false, 1));
    EXPECT_EQ(state.state.GetWeight(), 1);
    EXPECT_FALSE(state.state.HasFlag(AnimationState::kFading));
}

TEST(AnimationState, StoppingRewindsAndKeepsTheWeight)
{
    PlayingState state(1, AnimationState::kWrapLoop);
    state.state.UpdateTime(0.5);
    state.state.Stop();
    EXPECT_EQ(state.state.GetTime(), 0);
    EXPECT_EQ(state.state.GetWeight(), 1);
    EXPECT_TRUE(state.state.HasFlag(AnimationState::kTimeSet));
    EXPECT_FALSE(state.state.HasFlag(AnimationState::kDestroyPending));
}

TEST(AnimationState, ReversingTheSpeedMakesTheEventsFoundAgain)
{
    PlayingState state(1, AnimationState::kWrapLoop);
    state.state.UpdateTime(0.5);
    state.state.SetTime(0.5);
    const uint16_t before = state.state.GetFlags();
    state.state.SetSpeed(2);
    EXPECT_EQ(state.state.GetFlags(), before);
    state.state.SetSpeed(-1);
    EXPECT_TRUE(state.state.HasFlag(AnimationState::kTimeSet));
}

TEST(AnimationState, UnknownWrapModeRunsUnwrappedWithAnError)
{
    PlayingState state(1, 3);
    LogCapture log;
    state.state.UpdateTime(1.5);
    EXPECT_FLOAT_EQ(state.state.GetWrappedTime(), 1.5f);
    EXPECT_TRUE(log.Contains("Unknown wrapMode"));
}

TEST(AnimationState, StatesFollowTheirClipThroughLoadsAndDestruction)
{
    auto clip = std::make_unique<ProducedClip>();
    GiveLength(**clip, 1);
    AnimationState first;
    AnimationState second;
    first.Init("Walk", clip->clip, AnimationState::kWrapLoop, false, 0);
    second.Init("Walk - Queued Clone", clip->clip, AnimationState::kWrapLoop, true, 0);
    first.ClearDirty(AnimationState::kDirtyRebind);
    EXPECT_EQ((*clip)->GetStates().size(), 2u);

    (*clip)->m_Events.resize(1);
    GiveLength(**clip, 3);
    EXPECT_EQ(first.GetLength(), 3);
    EXPECT_TRUE(first.HasFlag(AnimationState::kFireEvents));
    EXPECT_TRUE(first.GetDirty() & AnimationState::kDirtyRebind);

    {
        AnimationState passing;
        passing.Init("Run", clip->clip, AnimationState::kWrapOnce, false, 0);
    }
    EXPECT_EQ((*clip)->GetStates().size(), 2u);

    clip.reset();
    EXPECT_EQ(first.GetClip(), nullptr);
    EXPECT_EQ(second.GetClip(), nullptr);
    EXPECT_FALSE(first.HasFlag(AnimationState::kFireEvents));
}
} // namespace
