#include <gtest/gtest.h>

#include <vector>

#include "managed/engine/Time.h"
#include "managed/ui/tests/Recorder.h"
#include "managed/ui/tests/UiTestWorld.h"
#include "managed/ui/tween/ColorTween.h"
#include "managed/ui/tween/CoroutineTweenRunner.h"
#include "managed/ui/tween/FloatTween.h"

namespace TessalyEngine::UI::testing
{
namespace
{
std::vector<float>& Progress()
{
    static std::vector<float> calls;
    return calls;
}

std::vector<float>& Second()
{
    static std::vector<float> calls;
    return calls;
}

class UiTweenTest : public UiTest
{
protected:
    UiTweenTest()
    {
        Progress().clear();
        Second().clear();
        world.EnableDelayedCalls();
        world.AdvanceFrame(0.0);
    }
    ~UiTweenTest() override { Time::SetTimeScale(1.0f); }

    static FloatTween Tween(float duration, bool ignoreTimeScale, std::vector<float>& into)
    {
        FloatTween tween;
        tween.SetStartValue(0.0f);
        tween.SetTargetValue(1.0f);
        tween.SetDuration(duration);
        tween.SetIgnoreTimeScale(ignoreTimeScale);
        std::vector<float>* calls = &into;
        tween.AddChangeListener(EventAction<float>::Create([calls](float value) { calls->push_back(value); }));
        return tween;
    }
    // Steps the routine a frame of the seconds at a time; the number of steps until it ends, at most 5.
    int Run(pravix::IEnumerator* routine, double seconds)
    {
        for (int steps = 1; steps <= 5; steps++)
        {
            world.AdvanceFrame(seconds);
            if (!routine->MoveNext())
                return steps;
        }
        return 0;
    }
    void NextFrame()
    {
        world.AdvanceFrame(0.25);
        world.RunFrameDelayedCalls();
    }
};

TEST_F(UiTweenTest, TheEndValueIsAppliedOnceInTheStepAfterTheDurationIsReached)
{
    pravix::Routine routine = CoroutineTweenRunner<FloatTween>::Start(Tween(0.5f, false, Progress()));
    EXPECT_EQ(Run(routine.Get(), 0.25), 3);
    EXPECT_EQ(Progress(), (std::vector<float>{0.5f, 1.0f, 1.0f}));
}

TEST_F(UiTweenTest, TheTimeScaleHoldsBackOnlyTweensThatFollowIt)
{
    Time::SetTimeScale(0.0f);
    pravix::Routine ignoring = CoroutineTweenRunner<FloatTween>::Start(Tween(0.5f, true, Progress()));
    EXPECT_EQ(Run(ignoring.Get(), 0.25), 3);
    pravix::Routine following = CoroutineTweenRunner<FloatTween>::Start(Tween(0.5f, false, Second()));
    EXPECT_EQ(Run(following.Get(), 0.25), 0);
    EXPECT_EQ(Second(), (std::vector<float>(5, 0.0f)));
}

TEST_F(UiTweenTest, AColourTweenChangesOnlyTheChannelsOfItsMode)
{
    struct Case
    {
        ColorTweenMode mode;
        Color expected;
    };
    const Case cases[] = {{ColorTweenMode::AllChannels, Color(0.5f, 0.0f, 0.5f, 0.6f)},
                          {ColorTweenMode::ColorOnly, Color(0.5f, 0.0f, 0.5f, 0.2f)},
                          {ColorTweenMode::AlphaOnly, Color(1.0f, 0.0f, 0.0f, 0.6f)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        static Color got;
        ColorTween tween;
        tween.SetStartColor(Color(1.0f, 0.0f, 0.0f, 0.2f));
        tween.SetTargetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
        tween.SetTweenMode(c.mode);
        EXPECT_FALSE(tween.HasTarget());
        tween.AddChangeListener(EventAction<Color>::Create([](Color value) { got = value; }));
        tween.TweenValue(0.5f);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
}

TEST_F(UiTweenTest, ATweenWithoutListenersEndsAtOnce)
{
    FloatTween silent;
    silent.SetDuration(1.0f);
    pravix::Routine routine = CoroutineTweenRunner<FloatTween>::Start(silent);
    EXPECT_EQ(Run(routine.Get(), 0.25), 1);
}

TEST_F(UiTweenTest, AnInactiveHostGetsTheEndValueAtOnce)
{
    GameObject* object = Make("host");
    auto* host = object->AddComponent<DownOnly>();
    ASSERT_NE(host, nullptr);
    object->SetActive(false);
    auto* runner = pravix::NewObject<CoroutineTweenRunner<FloatTween>>();
    runner->Init(host);
    runner->StartTween(Tween(0.5f, false, Progress()));
    EXPECT_EQ(Progress(), (std::vector<float>{1.0f}));
}

TEST_F(UiTweenTest, ASecondTweenStopsTheFirst)
{
    auto* host = MakeWith<DownOnly>("host");
    ASSERT_NE(host, nullptr);
    auto* runner = pravix::NewObject<CoroutineTweenRunner<FloatTween>>();
    runner->Init(host);
    runner->StartTween(Tween(1.0f, false, Progress()));
    NextFrame();
    runner->StartTween(Tween(1.0f, false, Second()));
    const size_t firstCalls = Progress().size();
    NextFrame();
    NextFrame();
    EXPECT_EQ(Progress().size(), firstCalls);
    EXPECT_GE(Second().size(), 2u);
    runner->StopTween();
    const size_t secondCalls = Second().size();
    NextFrame();
    EXPECT_EQ(Second().size(), secondCalls);
}

TEST_F(UiTweenTest, ARunnerWithoutAHostWarnsAndDoesNothing)
{
    auto* runner = pravix::NewObject<CoroutineTweenRunner<FloatTween>>();
    runner->StartTween(Tween(0.5f, false, Progress()));
    EXPECT_TRUE(Progress().empty());
}
} // namespace
} // namespace TessalyEngine::UI::testing
