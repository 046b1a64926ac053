#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <set>
#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationUpdateLists.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/Animation/tests/CurveReference.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/IAnimationNetworkState.h"
#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/RendererVisibility.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

using namespace animationcliptests;
using namespace curvereference;

namespace
{
const Key kSlide[] = {{0, 0, 0, 3}, {0.5, 2, -1, 1}, {1, 1, 0.5, 0}};
const Key kRise[] = {{0, 0, 0, 0}, {1, 4, 0, 0}};

// The time manager's clock as the component reads it.
class TestClock : public GameTimeService
{
public:
    double GetCurrentTime() override { return now; }
    double GetFrameTime() override { return now; }
    double GetFixedTime() override { return now; }
    int32_t GetFrameCount() override { return 0; }
    float GetInvDeltaTime() override { return 0.0f; }
    double now = 0;
};

class AnimationComponent : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        previousClock = GetGameTimeService();
        SetGameTimeService(&clock);
        root = NewTransform("Root");
        arm = NewTransform("Arm");
        arm->SetParent(root, 0);
        animation = static_cast<Animation*>(
            Object::Produce(FindTypeByClassID(Animation::kClassID), 0, kMemAnimation, kCreateObjectDefault));
        root->GetGameObject().AttachComponent(*animation);
    }

    // A legacy clip of one position curve on the arm's x.
    template <size_t N> AnimationClip& Clip(const char* name, const Key (&keys)[N], int32_t wrapMode)
    {
        ProducedClip& clip = clips.emplace_back();
        clip->SetName(name);
        clip->m_Legacy = true;
        clip->m_WrapMode = wrapMode;
        Vector3Curve curve;
        curve.curve = OnAxis(keys, 0, 0);
        curve.path = "Arm";
        clip->m_PositionCurves.push_back(curve);
        clip->AwakeAfterLoad(kDidLoadFromCode);
        return *clip;
    }

    void TearDown() override
    {
        SetGameTimeService(previousClock);
        TransformTest::TearDown();
    }

    void Awake() { animation->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad); }

    void Update(double time)
    {
        clock.now = time;
        animation->UpdateAnimation(time);
    }

    float ArmX() const { return arm->GetLocalPosition().x; }

    Transform* root = nullptr;
    Transform* arm = nullptr;
    Animation* animation = nullptr;
    std::list<ProducedClip> clips;
    TestClock clock;
    GameTimeService* previousClock = nullptr;
};

TEST_F(AnimationComponent, PlayingClipWritesTheHermiteValuesAtEachUpdate)
{
    animation->AddClip(&Clip("slide", kSlide, AnimationState::kWrapLoop));
    Awake();
    ASSERT_TRUE(animation->Play("slide", kPlayStopSameLayer));
    EXPECT_TRUE(GetAnimationFrameList().Contains(*animation));
    for (double t : {0.0, 0.125, 0.5, 0.7, 0.999, 1.25})
    {
        SCOPED_TRACE(t);
        Update(t);
        EXPECT_NEAR(ArmX(), Reference(kSlide, std::fmod(t, 1.0)), 1e-6);
    }
}

TEST_F(AnimationComponent, NonLegacyClipIsRefusedWithItsWarning)
{
    AnimationClip& generic = Clip("generic", kRise, 0);
    generic.m_Legacy = false;
    animation->AddClip(&generic);
    animation->AddClip(&Clip("legacy", kRise, 0));
    root->GetGameObject().SetName("Hero");
    LogCapture log;
    EXPECT_EQ(animation->GetStateCount(), 1);
    EXPECT_EQ(log.Count("The AnimationClip 'generic' used by the Animation component 'Hero' must be marked as Legacy."),
              1);
    EXPECT_EQ(animation->GetState("generic"), nullptr);
    EXPECT_EQ(animation->GetStateAtIndex(1), nullptr);
    EXPECT_EQ(animation->GetStateAtIndex(-1), nullptr);
}

TEST_F(AnimationComponent, PlayModesStopTheOtherStates)
{
    animation->AddClip(&Clip("a", kRise, 0));
    animation->AddClip(&Clip("b", kRise, 0));
    for (AnimationPlayMode mode : {kPlayStopSameLayer, kPlayStopAll})
    {
        SCOPED_TRACE(mode);
        animation->Play("a", mode);
        EXPECT_TRUE(animation->IsPlaying("a"));
        animation->Play("b", mode);
        EXPECT_FALSE(animation->IsPlaying("a"));
        EXPECT_TRUE(animation->IsPlaying("b"));
        EXPECT_EQ(animation->GetState("b")->GetWeight(), 1);
        animation->GetState("b")->Stop();
    }
}

TEST_F(AnimationComponent, QueuedCloneStartsWhenTheClipAheadEndsAndGoesAfterItStops)
{
    animation->AddClip(&Clip("first", kRise, AnimationState::kWrapOnce));
    animation->AddClip(&Clip("second", kSlide, AnimationState::kWrapOnce));
    Awake();
    animation->Play("first", kPlayStopSameLayer);
    animation->Play("second", kPlayQueued);
    ASSERT_EQ(animation->GetStateCount(), 3);
    AnimationState* clone = animation->GetState("second - Queued Clone");
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(animation->IsPlaying("second"));

    Update(0.5);
    EXPECT_FALSE(clone->HasFlag(AnimationState::kEnabled));
    EXPECT_NEAR(ArmX(), Reference(kRise, 0.5), 1e-6);
    Update(1.0);
    EXPECT_TRUE(animation->IsPlaying("second"));
    EXPECT_FALSE(animation->IsPlaying("first"));
    Update(1.25);
    EXPECT_NEAR(ArmX(), Reference(kSlide, 0.25), 1e-6);

    // The clone ends with its clip; the next update deletes it.
    Update(2.0);
    EXPECT_TRUE(animation->IsPlaying("second"));
    Update(2.05);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->GetStateCount(), 3);
    Update(2.1);
    EXPECT_EQ(animation->GetStateCount(), 2);
    EXPECT_EQ(animation->GetState("second - Queued Clone"), nullptr);
}

TEST_F(AnimationComponent, StoppedStateLeavesItsEndPose)
{
    animation->AddClip(&Clip("rise", kRise, AnimationState::kWrapOnce));
    Awake();
    animation->Play("rise", kPlayStopSameLayer);
    Update(0.75);
    EXPECT_NEAR(ArmX(), Reference(kRise, 0.75), 1e-6);
    Update(1.5);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(ArmX(), 4, 1e-6);
    arm->SetLocalPosition(Vector3f(9, 0, 0));
    Update(1.6);
    EXPECT_EQ(ArmX(), 9);
}

TEST_F(AnimationComponent, MissingNamesAndForeignStatesAreReported)
{
    animation->AddClip(&Clip("rise", kRise, 0));
    LogCapture log;
    EXPECT_TRUE(animation->Play("jump", kPlayStopSameLayer));
    EXPECT_EQ(log.Count("The animation state jump could not be played because it couldn't be found!\nPlease attach "
                        "an animation clip with the name 'jump' or call this function only for existing animations."),
              1);

    AnimationState foreign;
    foreign.Init("foreign", clips.front().clip, 0, false, 0);
    animation->CrossFade(foreign, 0, kPlayStopSameLayer, true);
    EXPECT_EQ(animation->QueueCrossFade(foreign, kPlayStopSameLayer, 0), nullptr);
    EXPECT_EQ(log.Count("The animation state foreign could not be played because it is not attached to the animation "
                        "component!\nYou have to provide an animation state that is attached to the same animation "
                        "component."),
              2);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationComponent, DefaultClipPlaysOnAwakeAndMustBeInTheList)
{
    AnimationClip& rise = Clip("rise", kRise, 0);
    animation->SetClip(&rise);
    LogCapture log;
    animation->AddClip(&Clip("other", kSlide, 0));
    EXPECT_FALSE(animation->PlayDefaultAnimation(kPlayStopAll));
    EXPECT_EQ(log.Count("Default clip could not be found in attached animations list."), 1);
    animation->SetClip(nullptr);
    EXPECT_FALSE(animation->PlayDefaultAnimation(kPlayStopAll));
    EXPECT_EQ(log.Count("Default clip could not be found in attached animations list."), 1);
    animation->SetClip(&rise);

    animation->AddClip(&rise);
    Awake();
    EXPECT_TRUE(animation->IsPlaying("rise"));
    EXPECT_FALSE(animation->IsPlaying("other"));
}

TEST_F(AnimationComponent, ComponentsThatAnimatePhysicsAdvanceInTheFixedList)
{
    animation->AddClip(&Clip("rise", kRise, 0));
    animation->SetAnimatePhysics(true);
    Awake();
    animation->Play("rise", kPlayStopSameLayer);
    EXPECT_TRUE(GetAnimationFixedList().Contains(*animation));
    EXPECT_FALSE(GetAnimationFrameList().Contains(*animation));
    GetAnimationFixedList().UpdateAll(0.5);
    EXPECT_NEAR(ArmX(), Reference(kRise, 0.5), 1e-6);

    animation->SetEnabled(false);
    EXPECT_FALSE(GetAnimationFixedList().Contains(*animation));
}

TEST_F(AnimationComponent, DeactivationStopsTheStatesAndDestructionLeavesTheList)
{
    animation->AddClip(&Clip("rise", kRise, 0));
    Awake();
    animation->Play("rise", kPlayStopSameLayer);
    root->GetGameObject().SetActive(false);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FALSE(GetAnimationFrameList().Contains(*animation));
    root->GetGameObject().SetActive(true);
    EXPECT_TRUE(GetAnimationFrameList().Contains(*animation));
}
TEST_F(AnimationComponent, NetworkRecordsCarryTheStatesAndACountBeyondThemSetsOnlyThoseThereAre)
{
    IAnimationNetworkState* network = GetAnimationNetworkState();
    ASSERT_NE(network, nullptr) << "the module gives the network views its provider";
    animation->AddClip(&Clip("a", kRise, 0));
    animation->AddClip(&Clip("b", kRise, 0));
    ASSERT_EQ(network->GetNetworkStateCount(*animation), 2);
    animation->Play("b", kPlayStopSameLayer);
    Update(0.25);

    AnimationNetworkStateRecord records[3] = {};
    network->GetNetworkState(*animation, records, 2);
    EXPECT_EQ(records[0].enabled, 1); // "b" sorts first
    EXPECT_EQ(records[0].weight, 1);
    EXPECT_FLOAT_EQ(records[0].time, 0.25f);
    EXPECT_EQ(records[1].enabled, 0);

    const AnimationNetworkStateRecord sent[3] = {{0, {}, 0.5f, 0.75f}, {1, {}, 0.25f, 0.5f}, {1, {}, 1, 9}};
    network->SetNetworkState(*animation, sent, 3);
    EXPECT_FALSE(animation->GetState("b")->HasFlag(AnimationState::kEnabled));
    EXPECT_EQ(animation->GetState("b")->GetWeight(), 0.5f);
    EXPECT_EQ(animation->GetState("b")->GetTime(), 0.75);
    EXPECT_TRUE(animation->GetState("a")->HasFlag(AnimationState::kEnabled));
    EXPECT_FLOAT_EQ(animation->GetState("a")->GetWrappedTime(), 0.5f);
    EXPECT_EQ(animation->GetStateCount(), 2);
}
// The bounds test renderers as the renderers, visible while the test says so.
class TestRendererVisibility : public RendererVisibility
{
public:
    const ClassTypeRecord* GetRendererType() override { return BoundsTestRenderer::GetStaticTypeRecord(); }
    bool IsVisible(Tessaly::Component& renderer) override { return seen.count(&renderer) != 0; }
    void Show(Tessaly::Component& renderer, bool visible)
    {
        if (visible)
            seen.insert(&renderer);
        else
            seen.erase(&renderer);
        Object::InvokeEvent(&renderer, visible ? kObjectEventBecameVisible : kObjectEventBecameInvisible);
    }
    std::set<Tessaly::Component*> seen;
};

TEST_F(AnimationComponent, CulledByInvisibleRenderersItHoldsItsTimeAndCatchesUpWhenOneIsSeen)
{
    TestRendererVisibility visibility;
    SetRendererVisibility(&visibility);
    auto* renderer = static_cast<BoundsTestRenderer*>(
        Object::Produce(BoundsTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    arm->GetGameObject().AttachComponent(*renderer);
    animation->AddClip(&Clip("rise", kRise, AnimationState::kWrapLoop));
    animation->SetCullingType(kCullingBasedOnRenderers);
    Awake();
    animation->Play("rise", kPlayStopSameLayer);
    EXPECT_FALSE(animation->IsVisible());
    EXPECT_FALSE(GetAnimationFrameList().Contains(*animation));
    clock.now = 0.5;
    GetAnimationFrameList().UpdateAll(0.5);
    EXPECT_EQ(animation->GetState("rise")->GetTime(), 0);

    clock.now = 0.75;
    visibility.Show(*renderer, true);
    EXPECT_TRUE(GetAnimationFrameList().Contains(*animation));
    EXPECT_DOUBLE_EQ(animation->GetState("rise")->GetTime(), 0.75);
    EXPECT_NEAR(ArmX(), Reference(kRise, 0.75), 1e-6);
    visibility.Show(*renderer, false);
    EXPECT_FALSE(GetAnimationFrameList().Contains(*animation));

    // Collected again while seen, the component animates at once.
    visibility.seen.insert(renderer);
    animation->SetCullingType(kCullingBasedOnRenderers);
    EXPECT_TRUE(GetAnimationFrameList().Contains(*animation));
    SetRendererVisibility(nullptr);
}
} // namespace
