#include <gtest/gtest.h>

#include "Platform/Pravix/StringView.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Time.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
namespace
{
constexpr float kFrame = static_cast<float>(GameTestWorld::kFrameSeconds);

// A float value tween from 0 to 10 over the table's settings, traced, on an object of its own.
class TweenTimingTest : public TweenTest
{
protected:
    TweenEngine* LaunchValue(std::initializer_list<pravix::Object*> settings)
    {
        pravix::Hashtable* args = Args(settings);
        args->SetItem(TweenText::From(), Num(0.0f));
        args->SetItem(TweenText::To(), Num(10.0f));
        Trace(args, &trace);
        target = Make("Counter");
        trace.watched = target;
        launchedAt = TessalyEngine::Time::GetTime();
        TweenEngine::TweenValue(target, args);
        return target->GetComponent<TweenEngine>();
    }

    TweenTrace trace;
    TessalyEngine::GameObject* target = nullptr;
    float launchedAt = 0.0f;
};

TEST_F(TweenTimingTest, ADelayedPassStartsOnTimeLandsOnItsEndOnceAndLeavesTheRegistryBeforeItsComponentGoes)
{
    LaunchValue({pravix::Str("Delay"), Num(0.5f), pravix::Str("Duration"), Num(1.0f)});
    world.StepUntil([&] { return !trace.Of("complete").empty(); }, 200);
    world.Step();

    const auto starts = trace.Of("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0].time - launchedAt, 0.5f, kFrame + 1e-4f);
    const auto updates = trace.Of("update");
    ASSERT_GE(updates.size(), 40u);
    EXPECT_EQ(updates.front().value, 0.0f) << "the first step applies progress 0";
    EXPECT_EQ(updates.back().value, 10.0f) << "the end value once more";
    EXPECT_EQ(std::count_if(updates.begin(), updates.end(), [](auto& c) { return c.value == 10.0f; }), 1);
    for (size_t i = 1; i + 1 < updates.size(); i++)
        EXPECT_NEAR(updates[i].value, 10.0f * (updates[i].time - starts[0].time), 0.25f) << "linear by default";
    EXPECT_EQ(trace.Of("complete").size(), 1u);
    EXPECT_NEAR(trace.Of("complete")[0].time - starts[0].time, 1.0f, 2 * kFrame + 1e-4f);
    EXPECT_EQ(trace.registeredAtCompletion, 0) << "the table leaves at once";
    EXPECT_EQ(trace.componentsAtCompletion, 1) << "the component stays to the frame's end";
    EXPECT_EQ(TweensOn(target), 0);
}

TEST_F(TweenTimingTest, ALoopWaitsItsDelayBeforeEveryPassAndSignalsEachPass)
{
    LaunchValue({pravix::Str("loop"), Num(1.0f), pravix::Str("delay"), Num(0.5f), pravix::Str("duration"), Num(0.5f)});
    world.StepUntil([&] { return trace.Of("complete").size() >= 3; }, 400);
    const auto starts = trace.Of("start");
    const auto completes = trace.Of("complete");
    ASSERT_GE(starts.size(), 3u);
    for (size_t pass = 0; pass < 3; pass++)
    {
        SCOPED_TRACE(pass);
        EXPECT_NEAR(starts[pass].time - launchedAt, 0.5f + pass * 1.0f, 3 * kFrame * (pass + 1));
        EXPECT_NEAR(completes[pass].time - starts[pass].time, 0.5f, 2 * kFrame + 1e-4f);
    }
    EXPECT_EQ(TweensOn(target), 1) << "a loop never ends by itself";
}

TEST_F(TweenTimingTest, APingPongTurnsAtEachEndWithACompletionAtEachTurn)
{
    LaunchValue({pravix::Str("loop"), pravix::Str("pingpong"), pravix::Str("duration"), Num(2.0f)});
    world.StepUntil([&] { return trace.Of("complete").size() >= 2; }, 400);
    const auto updates = trace.Of("update");
    const auto completes = trace.Of("complete");
    ASSERT_EQ(completes.size(), 2u);
    const float begun = trace.Of("start")[0].time;
    EXPECT_NEAR(completes[0].time - begun, 2.0f, 2 * kFrame + 1e-4f);
    EXPECT_NEAR(completes[1].time - begun, 4.0f, 4 * kFrame + 1e-4f);
    EXPECT_EQ(updates.front().value, 0.0f);
    float nearTurn = 0.0f;
    for (const auto& call : updates)
    {
        if (call.time < completes[0].time)
            nearTurn = call.value;
    }
    EXPECT_GT(nearTurn, 9.5f) << "near the end at 2 s";
    EXPECT_EQ(updates.back().value, 0.0f) << "back at the start at 4 s";
    EXPECT_EQ(trace.Of("start").size(), 3u) << "each turn begins the next pass before it reports";
}

TEST_F(TweenTimingTest, AZeroDurationLandsOnTheEndAtTheNextStep)
{
    LaunchValue({pravix::Str("duration"), Num(0.0f)});
    world.Step(3);
    const auto updates = trace.Of("update");
    ASSERT_GE(updates.size(), 2u);
    EXPECT_EQ(updates.back().value, 10.0f);
    EXPECT_EQ(trace.Of("complete").size(), 1u);
    EXPECT_EQ(TweensOn(target), 0);
}

TEST_F(TweenTimingTest, RealTimeTweensRunAtTimeScaleZeroButTheirDelayWaitsOnScaledTime)
{
    TessalyEngine::Time::SetTimeScale(0.0f);
    LaunchValue({pravix::Str("ignoretimescale"), pravix::BoxValue(true), pravix::Str("duration"), Num(0.5f)});
    TweenTrace delayed;
    pravix::Hashtable* waiting = Args({pravix::Str("ignoretimescale"), pravix::BoxValue(true), pravix::Str("delay"),
                                       Num(0.1f), pravix::Str("from"), Num(0.0f), pravix::Str("to"), Num(1.0f)});
    Trace(waiting, &delayed);
    TweenEngine::TweenValue(Make("Waiting"), waiting);
    world.Step(40);
    TessalyEngine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(trace.Of("complete").size(), 1u) << "half a second of real time passed";
    EXPECT_TRUE(delayed.Of("start").empty()) << "no scaled time passed";
}

TEST_F(TweenTimingTest, AScaledTweenFollowsTheTimeScaleWhereARealTimeOneKeepsItsPace)
{
    TweenEngine* scaled = LaunchValue({pravix::Str("duration"), Num(1.0f)});
    TweenEngine* real =
        LaunchValue({pravix::Str("duration"), Num(1.0f), pravix::Str("ignoretimescale"), pravix::BoxValue(true)});
    world.Step(11);
    EXPECT_NEAR(scaled->progress, 0.2f, 1e-3f);
    TessalyEngine::Time::SetTimeScale(2.0f);
    world.Step(10);
    TessalyEngine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(scaled->progress, 0.6f, 1e-3f) << "ten frames of double time";
    EXPECT_NEAR(real->progress, 21 * kFrame, 1e-3f) << "real time counts from its wake, a frame before its first step";
}

TEST_F(TweenTimingTest, WholeNumbersNameLoopKindAndEaseWhileOtherNumbersWarnAndFallBack)
{
    LogCapture log;
    TweenEngine* spinner = LaunchValue({pravix::Str("loop"), pravix::BoxValue<int32_t>(1), pravix::Str("ease"),
                                        pravix::BoxValue<int32_t>(23), pravix::Str("space"), pravix::Str("WORLD")});
    EXPECT_EQ(spinner->loopKind, 1);
    EXPECT_EQ(spinner->easeCode, 23);
    EXPECT_EQ(spinner->spaceCode, 0);
    EXPECT_EQ(spinner->easeFunction, &TweenEngine::EaseInBounce);
    EXPECT_FALSE(log.Contains(TweenMessage::BadEaseCode()->ToUTF8()));

    TweenEngine* odd =
        LaunchValue({pravix::Str("loop"), Num(1.5f), pravix::Str("ease"), pravix::Str("Wobbly"), pravix::Str("space"),
                     pravix::Str("Sideways"), pravix::Str("colourproperty"), pravix::BoxValue(true)});
    EXPECT_EQ(odd->loopKind, 0);
    EXPECT_EQ(odd->easeCode, 16);
    EXPECT_EQ(odd->spaceCode, 1);
    EXPECT_EQ(odd->colorProperty, 0);
    for (pravix::String* warning : {TweenMessage::BadLoopKind(), TweenMessage::BadEaseCode(), TweenMessage::BadSpace(),
                                    TweenMessage::BadColourProperty()})
        EXPECT_EQ(log.Count(warning->ToUTF8()), 1) << warning->ToUTF8();
}

TEST_F(TweenTimingTest, ATweenWhoseObjectIsDestroyedTakesItsTableAlong)
{
    LaunchValue({pravix::Str("duration"), Num(5.0f)});
    world.Step(2);
    ASSERT_EQ(TweenEngine::GetRegistry()->Count(), 1);
    TessalyEngine::Object::Destroy(target);
    world.Step();
    EXPECT_EQ(TweenEngine::GetRegistry()->Count(), 0);
}

TEST_F(TweenTest, TwoLaunchesOnOneObjectInOneFrameEachRunTheirOwnTableAndKeepAGivenIdAndTarget)
{
    TessalyEngine::GameObject* mover = Make("Mover");
    pravix::String* id = pravix::Str("mine");
    TweenEngine::StartMove(mover, Args({pravix::Str("position"), Vec(1, 0, 0), pravix::Str("id"), id}));
    TweenEngine::StartScale(mover, Args({pravix::Str("scale"), Vec(2, 2, 2), pravix::Str("target"), mover}));
    auto* tweens = mover->CollectComponents<TweenEngine>();
    ASSERT_EQ(tweens->Length(), 2);
    EXPECT_EQ(tweens->Data()[0]->args->GetItem(pravix::Str("id")), id);
    EXPECT_EQ(pravix::Str("move")->View(), tweens->Data()[0]->tweenType->View());
    EXPECT_EQ(TweenEngine::NewTweenId()->Length(), tweens->Data()[1]->tweenId->Length());
    EXPECT_EQ(tweens->Data()[1]->args->GetItem(pravix::Str("target")), mover);
    EXPECT_EQ(pravix::Str("scale")->View(), tweens->Data()[1]->tweenType->View()) << "each its own table";
    EXPECT_EQ(TweenEngine::GetRegistry()->Count(), 2);
}
} // namespace
} // namespace Game
