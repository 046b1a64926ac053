#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

namespace Game
{
// Drives a plain number from `from` to `to` and notes every sample it was handed.
class NumberTween : public KiteTweenBase
{
    PRAVIX_OBJECT(NumberTween, KiteTweenBase)
public:
    NumberTween() = default;

    float from = 0.0f;
    float to = 10.0f;
    float value = 0.0f;
    std::vector<float>* factors = nullptr;
    int finishedSamples = 0;

protected:
    void Apply(float factor, bool finished) override
    {
        value = from + (to - from) * factor;
        if (factors != nullptr)
            factors->push_back(factor);
        finishedSamples += finished ? 1 : 0;
    }
};

// Counts the finish messages it receives and which tween was current then.
class TweenListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TweenListener, TessalyEngine::PravixBehaviour)
public:
    TweenListener() = default;
    PRAVIX_MESSAGE(void, TweenDone, KiteTweenBase* tween)
    {
        ++messages;
        lastSender = tween;
    }
    int messages = 0;
    KiteTweenBase* lastSender = nullptr;
};
} // namespace Game

GAME_CLASS(NumberTween, Game::KiteTweenBase) {}
GAME_CLASS(TweenListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
constexpr float kTwoPi = 6.28318530717958647692f;

class KiteTweenBaseTest : public UiToolkitTest
{
protected:
    KiteTweenBaseTest() { StepClock(m_Now); }
    ~KiteTweenBaseTest() override
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        KiteTweenBase::current = nullptr;
    }

    // Advances the clock and runs the tween's frame when it is still enabled.
    void Frame(KiteTweenBase* tween, double seconds = 0.25)
    {
        m_Now += seconds;
        StepClock(m_Now);
        if (tween->GetEnabled())
            tween->Update();
    }

    NumberTween* Tween(float duration)
    {
        auto* tween = MakeWith<NumberTween>("tween");
        tween->duration = duration;
        tween->factors = &factors;
        return tween;
    }

    std::vector<float> factors;

private:
    double m_Now = 1.0;
};

TEST_F(KiteTweenBaseTest, EachMethodEasesTheClampedFactorThroughTheCurve)
{
    NumberTween* tween = Tween(1.0f);
    struct Case
    {
        KiteTweenBase::Method method;
        float factor;
        float eased;
    };
    const Case cases[] = {
        {KiteTweenBase::kLinear, 0.25f, 0.25f},
        {KiteTweenBase::kEaseInOut, 0.25f, 0.25f - 1.0f / kTwoPi},
        {KiteTweenBase::kEaseInOut, 0.75f, 0.75f + 1.0f / kTwoPi},
        {KiteTweenBase::kEaseIn, 0.5f, 1.0f - std::cos(kTwoPi / 8.0f)},
        {KiteTweenBase::kEaseOut, 0.5f, std::sin(kTwoPi / 8.0f)},
        {KiteTweenBase::kBounceOut, 0.5f, 0.765625f},
        {KiteTweenBase::kBounceIn, 0.5f, 1.0f - 0.765625f},
        {KiteTweenBase::kEaseInOut, 1.5f, 1.0f},
        {KiteTweenBase::kBounceOut, -2.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        tween->method = c.method;
        tween->Sample(c.factor, false);
        EXPECT_NEAR(tween->value, 10.0f * c.eased, 1e-4f) << c.method << " at " << c.factor;
    }
    // The curve shapes what the easing gives.
    tween->method = KiteTweenBase::kLinear;
    tween->animationCurve = TessalyEngine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    tween->Sample(0.25f, false);
    EXPECT_FLOAT_EQ(tween->value, 7.5f);
}

TEST_F(KiteTweenBaseTest, AnAddedTweenWaitsOutItsDelayThenPlaysFromFromToToOnce)
{
    NumberTween* tween = Tween(1.0f);
    tween->delay = 0.5f;
    auto* receiver = MakeWith<TweenListener>("receiver");
    tween->eventReceiver = receiver->GetGameObject();
    tween->callWhenFinished = pravix::Str("TweenDone");
    int callbacks = 0;
    KiteTweenBase* currentInCallback = nullptr;
    EventDelegate::Add(tween->onFinished.Get(), EventDelegate::Handler::Create(
                                                    [&]
                                                    {
                                                        ++callbacks;
                                                        currentInCallback = KiteTweenBase::current.Get();
                                                    }));

    tween->Update();
    for (int i = 0; i < 8 && tween->GetEnabled(); ++i)
        Frame(tween);
    // Nothing until the delay has passed, then a quarter each quarter second.
    EXPECT_EQ(factors, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(tween->value, 10.0f);
    EXPECT_FALSE(tween->GetEnabled());
    EXPECT_EQ(tween->finishedSamples, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(currentInCallback, tween);
    EXPECT_EQ(KiteTweenBase::current.Get(), nullptr);
    EXPECT_EQ(receiver->messages, 1);
    EXPECT_EQ(receiver->lastSender, tween);
}

TEST_F(KiteTweenBaseTest, LoopsWrapAndPingPongsTurnBack)
{
    NumberTween* loop = Tween(1.0f);
    loop->style = KiteTweenBase::kLoop;
    loop->Update();
    for (int i = 0; i < 5; ++i)
        Frame(loop);
    EXPECT_FLOAT_EQ(loop->GetTweenFactor(), 0.25f);
    EXPECT_TRUE(loop->GetEnabled());

    NumberTween* pingPong = Tween(1.0f);
    pingPong->style = KiteTweenBase::kPingPong;
    pingPong->Update();
    for (int i = 0; i < 5; ++i)
        Frame(pingPong);
    EXPECT_FLOAT_EQ(pingPong->GetTweenFactor(), 0.75f);
    EXPECT_FALSE(pingPong->IsPlayingForward());
    for (int i = 0; i < 4; ++i)
        Frame(pingPong);
    EXPECT_FLOAT_EQ(pingPong->GetTweenFactor(), 0.25f);
    EXPECT_TRUE(pingPong->IsPlayingForward());
    EXPECT_EQ(pingPong->finishedSamples, 0);
}

TEST_F(KiteTweenBaseTest, IgnoringTheTimeScaleKeepsATweenRunningWhileTheGameIsPaused)
{
    TessalyEngine::Time::SetTimeScale(0.0f);
    NumberTween* unscaled = Tween(1.0f);
    NumberTween* scaled = Tween(1.0f);
    scaled->ignoreTimeScale = false;
    unscaled->Update();
    scaled->Update();
    Frame(unscaled);
    scaled->Update();
    EXPECT_FLOAT_EQ(unscaled->GetTweenFactor(), 0.25f);
    EXPECT_FLOAT_EQ(scaled->GetTweenFactor(), 0.0f);
}

TEST_F(KiteTweenBaseTest, ResetToBeginningRestartsTheTimingAndShowsTheStart)
{
    NumberTween* tween = Tween(1.0f);
    tween->Update();
    Frame(tween);
    Frame(tween);
    tween->ResetToBeginning();
    EXPECT_FLOAT_EQ(tween->value, 0.0f);
    // Not started: the next frame starts the timing again rather than adding the time since.
    Frame(tween, 3.0);
    EXPECT_FLOAT_EQ(tween->GetTweenFactor(), 0.0f);
    Frame(tween);
    EXPECT_FLOAT_EQ(tween->GetTweenFactor(), 0.25f);

    // Reversed, the beginning is the end.
    tween->PlayReverse();
    tween->ResetToBeginning();
    EXPECT_FLOAT_EQ(tween->value, 10.0f);
}

TEST_F(KiteTweenBaseTest, TheAmountPerDeltaFollowsTheDurationAndKeepsTheDirection)
{
    NumberTween* tween = Tween(0.0f);
    EXPECT_EQ(tween->GetAmountPerDelta(), 1000.0f);
    tween->duration = 4.0f;
    EXPECT_FLOAT_EQ(tween->GetAmountPerDelta(), 0.25f);
    tween->PlayReverse();
    EXPECT_FLOAT_EQ(tween->GetAmountPerDelta(), -0.25f);
    tween->duration = -2.0f;
    EXPECT_FLOAT_EQ(tween->GetAmountPerDelta(), -0.5f);
}

TEST_F(KiteTweenBaseTest, AZeroDurationEndsOnItsFirstFrame)
{
    NumberTween* tween = Tween(0.0f);
    tween->Update();
    EXPECT_FLOAT_EQ(tween->value, 10.0f);
    EXPECT_EQ(tween->finishedSamples, 1);
    EXPECT_FALSE(tween->GetEnabled());
}

TEST_F(KiteTweenBaseTest, StartOnTakesTheUngroupedTweenOrAddsOneAndResetsIt)
{
    TessalyEngine::GameObject* object = Make("target");
    auto* grouped = object->AddComponent<NumberTween>();
    grouped->tweenGroup = 3;
    grouped->duration = 7.0f;
    grouped->style = KiteTweenBase::kPingPong;

    NumberTween* started = KiteTweenBase::StartOn<NumberTween>(object, 2.0f);
    ASSERT_NE(started, nullptr);
    EXPECT_NE(started, grouped);
    EXPECT_EQ(object->CollectComponents<NumberTween>()->Length(), 2);
    EXPECT_EQ(grouped->duration, 7.0f);
    EXPECT_EQ(grouped->style, KiteTweenBase::kPingPong);

    started->style = KiteTweenBase::kLoop;
    started->eventReceiver = object;
    started->callWhenFinished = pravix::Str("TweenDone");
    started->animationCurve = TessalyEngine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    started->PlayReverse();
    started->SetEnabled(false);

    // The same ungrouped tween comes back, reset.
    EXPECT_EQ(KiteTweenBase::StartOn<NumberTween>(object, 0.5f), started);
    EXPECT_EQ(object->CollectComponents<NumberTween>()->Length(), 2);
    EXPECT_EQ(started->duration, 0.5f);
    EXPECT_EQ(started->style, KiteTweenBase::kOnce);
    EXPECT_TRUE(started->IsPlayingForward());
    EXPECT_FLOAT_EQ(started->GetAmountPerDelta(), 2.0f);
    EXPECT_EQ(started->eventReceiver.Get(), nullptr);
    EXPECT_EQ(started->callWhenFinished.Get(), nullptr);
    EXPECT_TRUE(started->GetEnabled());
    EXPECT_FLOAT_EQ(started->animationCurve->Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(started->GetTweenFactor(), 0.0f);
}
} // namespace
} // namespace Game
