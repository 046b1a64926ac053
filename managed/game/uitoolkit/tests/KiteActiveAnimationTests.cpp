#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "managed/engine/Animation.h"
#include "managed/engine/Animator.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/interaction/KiteActiveAnimation.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteAnchor.h"

namespace Game
{
namespace
{
// Legacy animations whose clips move their object along x by one unit a second, driven on a clock of
// quarter-second frames while the game's time stands still.
class KiteActiveAnimationTest : public UiToolkitTest
{
protected:
    KiteActiveAnimationTest()
    {
        TessalyEngine::Time::SetTimeScale(0.0f);
        StepClock(m_Time);
    }
    ~KiteActiveAnimationTest() override
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        KiteActiveAnimation::current = nullptr;
        for (AnimationClip* clip : m_Clips)
            Object::DestroyAndFree(clip);
    }

    TessalyEngine::Animation* MakeAnimation(const char* name, float length)
    {
        auto* animation = MakeWith<TessalyEngine::Animation>(name);
        auto* clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Clips.push_back(clip);
        clip->SetName("Open");
        clip->m_Legacy = true;
        Vector3Curve curve;
        const Vector3f slope(1, 0, 0);
        curve.curve.AddKey(KeyframeTpl<Vector3f>(0, Vector3f(0, 0, 0), slope, slope));
        curve.curve.AddKey(KeyframeTpl<Vector3f>(length, Vector3f(length, 0, 0), slope, slope));
        clip->m_PositionCurves.push_back(curve);
        clip->AwakeAfterLoad(kDidLoadFromCode);
        auto* native = static_cast<::Animation*>(animation->GetCachedPtr());
        native->AddClip(clip);
        native->SetClip(clip);
        return animation;
    }
    static float TimeOf(TessalyEngine::Animation* animation)
    {
        return static_cast<::Animation*>(animation->GetCachedPtr())->GetState("Open")->GetTime();
    }
    static float X(TessalyEngine::Animation* animation) { return animation->GetTransform()->GetLocalPosition().x; }
    // Counts the player's end reports from here on.
    void CountEnds(KiteActiveAnimation* player, int& ends)
    {
        EventDelegate::Add(player->finishedCallbacks.Get(), EventDelegate::Handler::Create([&ends] { ++ends; }));
    }
    void Frame(KiteActiveAnimation* player)
    {
        m_Time += 0.25;
        StepClock(m_Time);
        player->Tick();
    }

private:
    double m_Time = 1.0;
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(KiteActiveAnimationTest, AForwardPlaybackRunsOnTheUnscaledClockAndEndsOnceAtTheClipsLength)
{
    TessalyEngine::Animation* door = MakeAnimation("door", 1.0f);
    KiteActiveAnimation* player = KiteActiveAnimation::Play(door, pravix::Str("Open"), KitePlayDirection::Forward);
    ASSERT_NE(player, nullptr);
    int ends = 0;
    CountEnds(player, ends);
    EXPECT_FALSE(door->GetEnabled()) << "the player drives the animation, the engine does not";
    Frame(player);
    Frame(player);
    EXPECT_FLOAT_EQ(TimeOf(door), 0.5f);
    EXPECT_NEAR(X(door), 0.5f, 1e-5f);
    EXPECT_TRUE(player->IsPlaying());

    // A frame of no unscaled time changes nothing.
    StepClock(1.5);
    player->Tick();
    EXPECT_FLOAT_EQ(TimeOf(door), 0.5f);

    Frame(player);
    Frame(player);
    EXPECT_FLOAT_EQ(TimeOf(door), 1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->GetEnabled());
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(KiteActiveAnimationTest, ToggleTurnsTheLastDirectionAndAReverseStartAtZeroBeginsAtTheLength)
{
    TessalyEngine::Animation* door = MakeAnimation("door", 1.0f);
    KiteActiveAnimation* player = KiteActiveAnimation::Play(door, KitePlayDirection::Toggle);
    EXPECT_EQ(player->GetLastDirection(), KitePlayDirection::Forward) << "a fresh toggle plays forward";
    for (int i = 0; i < 4; i++)
        Frame(player);
    EXPECT_FLOAT_EQ(TimeOf(door), 1.0f);

    KiteActiveAnimation::Play(door, KitePlayDirection::Toggle);
    EXPECT_EQ(player->GetLastDirection(), KitePlayDirection::Reverse);
    int ends = 0;
    CountEnds(player, ends);
    Frame(player);
    EXPECT_FLOAT_EQ(TimeOf(door), 0.75f);
    for (int i = 0; i < 3; i++)
        Frame(player);
    EXPECT_FLOAT_EQ(TimeOf(door), 0.0f);
    EXPECT_EQ(ends, 1);

    TessalyEngine::Animation* gate = MakeAnimation("gate", 2.0f);
    KiteActiveAnimation::Play(gate, pravix::Str("Open"), KitePlayDirection::Reverse);
    EXPECT_FLOAT_EQ(TimeOf(gate), 2.0f);
    EXPECT_NEAR(X(gate), 2.0f, 1e-5f);
}

TEST_F(KiteActiveAnimationTest, TheRulesSkipOrActivateAnInactiveObjectAndDeactivateAfterTheirDirectionOnly)
{
    TessalyEngine::Animation* door = MakeAnimation("door", 0.25f);
    door->GetGameObject()->SetActive(false);
    EXPECT_EQ(KiteActiveAnimation::Play(door, pravix::Str("Open"), KitePlayDirection::Forward), nullptr);
    EXPECT_EQ(door->GetGameObject()->GetComponent<KiteActiveAnimation>(), nullptr);
    EXPECT_FALSE(door->GetGameObject()->GetActiveSelf());

    KiteActiveAnimation* player =
        KiteActiveAnimation::Play(door, pravix::Str("Open"), KitePlayDirection::Forward,
                                  KiteActivationRule::ActivateThenPlay, KiteDeactivationRule::AfterReverse);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(door->GetGameObject()->GetActiveSelf());
    Frame(player);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(door->GetGameObject()->GetActiveSelf()) << "a forward end leaves an after-reverse object";

    KiteActiveAnimation::Play(door, pravix::Str("Open"), KitePlayDirection::Reverse, KiteActivationRule::IgnoreInactive,
                              KiteDeactivationRule::AfterReverse);
    Frame(player);
    EXPECT_FALSE(door->GetGameObject()->GetActiveSelf());
}

// What the outer report's callback sees and starts.
struct InnerPlayback
{
    TessalyEngine::Animation* animation = nullptr;
    KiteActiveAnimation* player = nullptr;
    KiteActiveAnimation* reporting = nullptr;
    int ends = 0;
};

TEST_F(KiteActiveAnimationTest, AnEndReachedInsideAnotherEndReportIsNotReported)
{
    TessalyEngine::Animation* outer = MakeAnimation("outer", 0.25f);
    InnerPlayback inner;
    inner.animation = MakeAnimation("inner", 0.25f);
    KiteActiveAnimation* player = KiteActiveAnimation::Play(outer, KitePlayDirection::Forward);
    EventDelegate::Add(player->finishedCallbacks.Get(),
                       EventDelegate::Handler::Create(
                           [state = &inner]
                           {
                               state->reporting = KiteActiveAnimation::current.Get();
                               state->player = KiteActiveAnimation::Play(state->animation, KitePlayDirection::Forward);
                               EventDelegate::Add(state->player->finishedCallbacks.Get(),
                                                  EventDelegate::Handler::Create([state] { ++state->ends; }));
                               state->player->Tick();
                           }));
    Frame(player);
    EXPECT_EQ(inner.reporting, player);
    ASSERT_NE(inner.player, nullptr);
    EXPECT_FALSE(inner.player->IsPlaying());
    EXPECT_EQ(inner.ends, 0);
    EXPECT_EQ(KiteActiveAnimation::current.Get(), nullptr);
}
TEST_F(KiteActiveAnimationTest, AnAnchorLeavesItsObjectAloneWhileItsAnimationPlays)
{
    TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f, 1024, 768);
    TessalyEngine::Animation* door = MakeAnimation("door", 1.0f);
    auto* anchor = door->GetGameObject()->AddComponent<KiteAnchor>();
    anchor->uiCamera = camera;
    anchor->side = KiteAnchor::kTopRight;
    door->Play(pravix::Str("Open"));
    const TessalyEngine::Vector3 before = door->GetTransform()->GetPosition();
    anchor->Start();
    EXPECT_EQ(door->GetTransform()->GetPosition().x, before.x);
    EXPECT_EQ(door->GetTransform()->GetPosition().y, before.y);

    // Stopped (here by disabling it), the animation gives the position back to the anchor.
    door->SetEnabled(false);
    anchor->Update();
    EXPECT_NEAR(door->GetTransform()->GetPosition().x, 512.0f, 1e-3f);
    EXPECT_NEAR(door->GetTransform()->GetPosition().y, 384.0f, 1e-3f);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// Animators whose controller plays one state, "Open", of a second, on the same quarter-second clock.
class KiteActiveAnimatorTest : public KiteActiveAnimationTest
{
protected:
    KiteActiveAnimatorTest()
    {
        using namespace kinetratests;
        ControllerDescription d;
        d.layers = {Layer(0)};
        StateMachineDescription machine;
        machine.states = {State("Idle"), State("Open")};
        d.stateMachines = {machine};
        m_Controller = std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>(1, nullptr));
        Object::RegisterNewInstance(m_Controller.get());
    }
    ~KiteActiveAnimatorTest() override { Object::Unregister(m_Controller.get()); }

    TessalyEngine::Animator* MakeAnimator(const char* name)
    {
        auto* animator = MakeWith<TessalyEngine::Animator>(name);
        static_cast<::Animator*>(animator->GetCachedPtr())->SetRuntimeAnimatorController(m_Controller.get());
        return animator;
    }
    static float TimeOf(TessalyEngine::Animator* animator)
    {
        return animator->GetCurrentAnimatorStateInfo(0).GetNormalizedTime();
    }
    static KiteActiveAnimation* Play(TessalyEngine::Animator* animator, KitePlayDirection direction,
                                     KiteDeactivationRule deactivation = KiteDeactivationRule::Never)
    {
        return KiteActiveAnimation::Play(animator, pravix::Str("Open"), direction, KiteActivationRule::SkipIfInactive,
                                         deactivation);
    }

private:
    std::unique_ptr<animatortests::TestController> m_Controller;
};

TEST_F(KiteActiveAnimatorTest, AForwardStateRunsOnTheUnscaledClockAndEndsOnceWithTheAnimatorOff)
{
    TessalyEngine::Animator* door = MakeAnimator("door");
    KiteActiveAnimation* player = Play(door, KitePlayDirection::Forward);
    ASSERT_NE(player, nullptr);
    int ends = 0;
    CountEnds(player, ends);
    EXPECT_TRUE(door->GetCurrentAnimatorStateInfo(0).MatchesName(pravix::Str("Open"))) << "posed at once";
    EXPECT_FLOAT_EQ(TimeOf(door), 0.0f);
    Frame(player);
    Frame(player);
    EXPECT_NEAR(TimeOf(door), 0.5f, 1e-5f);
    EXPECT_TRUE(player->IsPlaying());
    StepClock(1.5);
    player->Tick();
    EXPECT_NEAR(TimeOf(door), 0.5f, 1e-5f) << "no unscaled time, no change";

    Frame(player);
    Frame(player);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->GetEnabled());
    EXPECT_FALSE(door->GetEnabled()) << "the animator stops with the playback";
}

TEST_F(KiteActiveAnimatorTest, ToggleWhilePlayingTurnsAroundAndAReverseStartBeginsAtTheEnd)
{
    TessalyEngine::Animator* door = MakeAnimator("door");
    KiteActiveAnimation* player = Play(door, KitePlayDirection::Toggle, KiteDeactivationRule::AfterReverse);
    EXPECT_EQ(player->GetLastDirection(), KitePlayDirection::Forward);
    Frame(player);
    Frame(player);
    int ends = 0;
    CountEnds(player, ends);
    Play(door, KitePlayDirection::Toggle, KiteDeactivationRule::AfterReverse);
    EXPECT_EQ(player->GetLastDirection(), KitePlayDirection::Reverse);
    EXPECT_NEAR(TimeOf(door), 0.5f, 1e-5f) << "the same state turns around where it is";
    Frame(player);
    EXPECT_NEAR(TimeOf(door), 0.25f, 1e-5f);
    EXPECT_TRUE(door->GetGameObject()->GetActiveSelf());
    Frame(player);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(door->GetGameObject()->GetActiveSelf()) << "deactivated after the reverse end";

    TessalyEngine::Animator* gate = MakeAnimator("gate");
    KiteActiveAnimation* opener = Play(gate, KitePlayDirection::Reverse);
    EXPECT_NEAR(TimeOf(gate), 1.0f, 1e-5f);
    Frame(opener);
    EXPECT_NEAR(TimeOf(gate), 0.75f, 1e-5f);
}

TEST_F(KiteActiveAnimatorTest, RewindRestartsTheDirectionAndFinishEndsItAtTheNextFrame)
{
    TessalyEngine::Animator* door = MakeAnimator("door");
    KiteActiveAnimation* player = Play(door, KitePlayDirection::Forward);
    int ends = 0;
    CountEnds(player, ends);
    Frame(player);
    Frame(player);
    player->Rewind();
    // The animator takes a jump at its next update, which spends that frame on it.
    Frame(player);
    EXPECT_NEAR(TimeOf(door), 0.0f, 1e-5f);
    EXPECT_TRUE(player->IsPlaying());
    player->Finish();
    Frame(player);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->GetEnabled());
}

TEST_F(KiteActiveAnimatorTest, AnInactiveAnimatorIsSkippedOrActivatedAndPosedAtOnce)
{
    TessalyEngine::Animator* door = MakeAnimator("door");
    door->GetGameObject()->SetActive(false);
    EXPECT_EQ(Play(door, KitePlayDirection::Forward), nullptr);
    EXPECT_EQ(door->GetGameObject()->GetComponent<KiteActiveAnimation>(), nullptr);

    KiteActiveAnimation* player =
        KiteActiveAnimation::Play(door, pravix::Str("Open"), KitePlayDirection::Reverse,
                                  KiteActivationRule::ActivateThenPlay, KiteDeactivationRule::Never);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(door->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(door->GetCurrentAnimatorStateInfo(0).MatchesName(pravix::Str("Open")));
    EXPECT_NEAR(TimeOf(door), 1.0f, 1e-5f);
    Frame(player);
    EXPECT_NEAR(TimeOf(door), 0.75f, 1e-5f);
}

TEST_F(KiteActiveAnimatorTest, AToggleAfterAFinishedForwardPlaybackPlaysBackOnTheAnimatorItSwitchedOff)
{
    TessalyEngine::Animator* door = MakeAnimator("door");
    KiteActiveAnimation* player = Play(door, KitePlayDirection::Forward);
    for (int i = 0; i < 4; i++)
        Frame(player);
    EXPECT_FALSE(player->GetEnabled());
    ASSERT_FALSE(door->GetEnabled());
    EXPECT_NEAR(TimeOf(door), 1.0f, 1e-5f);
    int ends = 0;
    ASSERT_EQ(Play(door, KitePlayDirection::Toggle), player);
    CountEnds(player, ends);
    EXPECT_EQ(player->GetLastDirection(), KitePlayDirection::Reverse);
    EXPECT_TRUE(door->GetCurrentAnimatorStateInfo(0).MatchesName(pravix::Str("Open")));
    EXPECT_NEAR(TimeOf(door), 1.0f, 1e-5f);
    Frame(player);
    EXPECT_NEAR(TimeOf(door), 0.75f, 1e-5f) << "the switched-off animator still runs under the player";
    EXPECT_TRUE(player->IsPlaying());
    for (int i = 0; i < 3; i++)
        Frame(player);
    EXPECT_FALSE(player->GetEnabled());
    EXPECT_NEAR(TimeOf(door), 0.0f, 1e-5f);
    EXPECT_EQ(ends, 1);
}
} // namespace
} // namespace Game
