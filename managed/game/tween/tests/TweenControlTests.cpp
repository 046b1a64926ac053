#include <gtest/gtest.h>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
namespace
{
constexpr int32_t kSecond = GameTestWorld::kFramesPerSecond;
constexpr float kFrame = static_cast<float>(GameTestWorld::kFrameSeconds);

class TweenControlTest : public TweenTest
{
protected:
    // A float value tween from 0 to 10, traced.
    TweenEngine* LaunchValue(TessalyEngine::GameObject* target, std::initializer_list<pravix::Object*> settings)
    {
        pravix::Hashtable* args = Args(settings);
        args->SetItem(TweenText::From(), Num(0.0f));
        args->SetItem(TweenText::To(), Num(10.0f));
        Trace(args, &trace);
        TweenEngine::TweenValue(target, args);
        return target->CollectComponents<TweenEngine>()->Data()[0].Get();
    }
    float Now() { return TessalyEngine::Time::GetTime(); }

    TweenTrace trace;
};

TEST_F(TweenControlTest, APauseInTheDelayKeepsWhatIsLeftOfItAndTheTweenBeginsOnce)
{
    TessalyEngine::GameObject* counter = Make("Counter");
    TweenEngine* tween = LaunchValue(counter, {pravix::Str("delay"), Num(5.0f)});
    const float launched = Now();
    world.Step(3 * kSecond);
    TweenEngine::PauseTweens(counter);
    EXPECT_NEAR(tween->delaySeconds, 2.0f, 2 * kFrame);
    world.Step(7 * kSecond);
    EXPECT_TRUE(trace.Of("start").empty());
    TweenEngine::ResumeTweens(counter);
    world.StepUntil([&] { return !trace.Of("start").empty(); }, 3 * kSecond);
    world.Step(kSecond);
    ASSERT_EQ(trace.Of("start").size(), 1u);
    EXPECT_NEAR(trace.Of("start")[0].time - launched, 12.0f, 3 * kFrame);
}

TEST_F(TweenControlTest, APauseInThePassFreezesItAndRealTimeCatchesUpAtTheFirstStepAfter)
{
    for (bool realTime : {false, true})
    {
        SCOPED_TRACE(realTime ? "real time" : "scaled time");
        trace = TweenTrace();
        TessalyEngine::GameObject* counter = Make("Counter");
        TweenEngine* tween = LaunchValue(
            counter, {pravix::Str("duration"), Num(5.0f), pravix::Str("ignoretimescale"), pravix::BoxValue(realTime)});
        world.StepUntil([&] { return tween->progress >= 0.4f; }, 5 * kSecond);
        TweenEngine::PauseTweens(counter);
        const float pausedAt = tween->progress;
        world.Step(2 * kSecond);
        EXPECT_EQ(tween->progress, pausedAt);
        TweenEngine::ResumeTweens(counter);
        world.Step(2);
        if (realTime)
            EXPECT_GT(tween->progress, pausedAt + 0.39f) << "the two paused seconds count";
        else
            EXPECT_NEAR(tween->progress, pausedAt + 2 * kFrame / 5.0f, 1e-4f);
        TweenEngine::StopTweens(counter);
        world.Step();
    }
}

TEST_F(TweenControlTest, ALoopPausedInTheWaitBeforeARepeatBeginsThatPassDisabledAndAgainAfterTheResume)
{
    TessalyEngine::GameObject* counter = Make("Counter");
    LaunchValue(counter, {pravix::Str("loop"), pravix::Str("loop"), pravix::Str("delay"), Num(1.0f),
                          pravix::Str("duration"), Num(0.5f)});
    world.StepUntil([&] { return trace.Of("complete").size() == 1; }, 3 * kSecond);
    world.Step(kSecond / 2);
    TweenEngine::PauseTweens(counter);
    world.Step(kSecond);
    EXPECT_EQ(trace.Of("start").size(), 2u) << "the restart wait went on while disabled";
    TweenEngine::ResumeTweens(counter);
    world.Step(kSecond / 2 + 5);
    EXPECT_EQ(trace.Of("start").size(), 3u) << "and the resume waited out the rest of the delay once more";
}

TEST_F(TweenControlTest, StopsByKindPrefixMatchKindThenVariantIgnoringCase)
{
    struct Case
    {
        const char* prefix;
        int32_t movesLeft;
        int32_t scalesLeft;
    };
    for (const Case& c : {Case{"move", 0, 1}, Case{"moveto", 1, 1}, Case{"MOVE", 0, 1}, Case{"", 0, 0}})
    {
        SCOPED_TRACE(c.prefix);
        TweenEngine::GetRegistry()->Clear();
        TessalyEngine::GameObject* mover = Make("Mover");
        TweenEngine::StartMove(mover, Args({pravix::Str("position"), Vec(1, 0, 0), pravix::Str("duration"), Num(9)}));
        pravix::Hashtable* by = TweenEngine::NormalizeArgs(Args({pravix::Str("amount"), Vec(0, 1, 0)}));
        by->SetItem(TweenText::Type(), TweenText::Move());
        by->SetItem(TweenText::Method(), TweenText::ByOffset());
        TweenEngine::AttachTween(mover, by);
        TweenEngine::StartScale(mover, Args({pravix::Str("scale"), Vec(2, 2, 2), pravix::Str("duration"), Num(9)}));
        world.Step();
        EXPECT_EQ(TweenEngine::CountTweens(pravix::Str("MOVE")), 2);
        TweenEngine::StopTweens(mover, pravix::Str(c.prefix));
        world.Step();
        EXPECT_EQ(TweenEngine::CountTweens(mover, pravix::Str("move")), c.movesLeft);
        EXPECT_EQ(TweenEngine::CountTweens(mover, pravix::Str("scale")), c.scalesLeft);
        EXPECT_EQ(TweenEngine::CountTweens(), c.movesLeft + c.scalesLeft);
        TessalyEngine::Object::Destroy(mover);
        world.Step();
    }
}

TEST_F(TweenControlTest, APrefixLongerThanATweensTextsRaisesThereAndEarlierTweensKeepTheirNewState)
{
    TessalyEngine::GameObject* mover = Make("Mover");
    TweenEngine::StartMove(mover, Args({pravix::Str("position"), Vec(1, 0, 0), pravix::Str("duration"), Num(9)}));
    TweenEngine::StartRotate(mover, Args({pravix::Str("rotation"), Vec(0, 90, 0), pravix::Str("duration"), Num(9)}));
    world.Step();
    // "moveto" and "rotateto" are six and eight long: the move is visited first and is too short.
    EXPECT_THROW(TweenEngine::PauseTweens(mover, pravix::Str("rotatet")), pravix::ArgumentOutOfRangeException*);
    auto* tweens = mover->CollectComponents<TweenEngine>();
    ASSERT_EQ(tweens->Length(), 2);
    EXPECT_TRUE(tweens->Data()[0]->GetEnabled());
    EXPECT_THROW(TweenEngine::PauseTweens(mover, pravix::Str("movetoo")), pravix::ArgumentOutOfRangeException*);
    EXPECT_THROW(TweenEngine::CountTweens(pravix::Str("rotatetoo")), pravix::ArgumentOutOfRangeException*);

    TessalyEngine::GameObject* spinner = Make("Spinner");
    TweenEngine::StartRotate(spinner, Args({pravix::Str("rotation"), Vec(0, 90, 0), pravix::Str("duration"), Num(9)}));
    TweenEngine::StartMove(spinner, Args({pravix::Str("position"), Vec(1, 0, 0), pravix::Str("duration"), Num(9)}));
    world.Step();
    EXPECT_THROW(TweenEngine::PauseTweens(spinner, pravix::Str("rotatet")), pravix::ArgumentOutOfRangeException*);
    EXPECT_TRUE(spinner->CollectComponents<TweenEngine>()->Data()[0]->paused) << "paused before the raise";
}

TEST_F(TweenControlTest, StoppingEverythingEmptiesTheRegistryAndChildrenReachGrandchildren)
{
    TessalyEngine::GameObject* objects[] = {Make("A"), Make("B"), Make("C")};
    for (TessalyEngine::GameObject* object : objects)
        TweenEngine::StartMove(object, Args({pravix::Str("x"), Num(4), pravix::Str("duration"), Num(9)}));
    TessalyEngine::Object::Destroy(objects[1]);
    world.Step();
    EXPECT_EQ(TweenEngine::CountTweens(), 2) << "the destroyed one's table went with it";
    TweenEngine::StopTweens();
    world.Step();
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    EXPECT_EQ(TweenEngine::CountTweens(objects[0]) + TweenEngine::CountTweens(objects[2]), 0);

    TessalyEngine::GameObject* root = Make("Root");
    TessalyEngine::GameObject* child = Make("Child");
    TessalyEngine::GameObject* grandchild = Make("Grandchild");
    child->GetTransform()->SetParent(root->GetTransform());
    grandchild->GetTransform()->SetParent(child->GetTransform());
    for (TessalyEngine::GameObject* object : {root, child, grandchild})
        TweenEngine::StartMove(object, Args({pravix::Str("x"), Num(4), pravix::Str("duration"), Num(9),
                                             pravix::Str("name"), pravix::Str("drift")}));
    world.Step();
    TweenEngine::StopTweensNamed(root, pravix::Str("Drift"), true);
    world.Step();
    EXPECT_EQ(TweenEngine::CountTweens(), 3) << "names compare exactly";
    TweenEngine::StopTweens(root, true);
    world.Step();
    EXPECT_EQ(TweenEngine::CountTweens(grandchild), 0);
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
}
} // namespace
} // namespace Game
