#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Playables/AnimationMixerPlayable.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

using kinetratests::NameId;

namespace
{
// Layer 0: A, then B on the trigger "Jump" over a quarter second; "Speed" is a float.
kinetratests::ControllerDescription Walker(bool withJump)
{
    using namespace kinetratests;
    using namespace kinetra;
    ControllerDescription d;
    d.parameters = {Parameter("Speed", kFloatType, 1.0f), Parameter("Curve", kFloatType, 0.0f)};
    if (withJump)
        d.parameters.push_back(Parameter("Jump", kTriggerType));
    d.layers = {Layer(0, 0, 0.0f)};
    StateMachineDescription machine;
    machine.states = {State("A"), State("B")};
    machine.states[1].clips = {1};
    if (withJump)
    {
        TransitionDescription jump = Transition(1, {Condition(kConditionIf, "Jump")});
        jump.duration = 0.25f;
        jump.fixedDuration = true;
        machine.states[0].transitions = {jump};
    }
    d.stateMachines = {machine};
    return d;
}

class AnimatorParameters : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        root = NewTransform("Root");
        animator = static_cast<Animator*>(
            Object::Produce(FindTypeByClassID(Animator::kClassID), 0, kMemAnimation, kCreateObjectDefault));
        root->GetGameObject().AttachComponent(*animator);
    }
    void TearDown() override
    {
        TransformTest::TearDown();
        for (auto& controller : controllers)
            Object::Unregister(controller.get());
        m_Director.StageStep(kDirectorAfterUpdateStage);
    }
    animatortests::TestController* NewController(bool withJump)
    {
        const kinetratests::ControllerDescription d = Walker(withJump);
        auto& controller = controllers.emplace_back(
            std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>(2, nullptr)));
        Object::RegisterNewInstance(controller.get());
        return controller.get();
    }
    // One frame of the director at the animator's stage.
    void Frame(double delta)
    {
        m_Director.PrepareStep(delta, delta, 1.0f);
        m_Director.StageStep(kDirectorBeforeAnimationStage);
        m_Director.StageStep(kDirectorAfterAnimationStage);
    }

    DirectorManager& m_Director = *GetDirectorManager();
    Transform* root = nullptr;
    Animator* animator = nullptr;
    std::vector<std::unique_ptr<animatortests::TestController>> controllers;
};

TEST_F(AnimatorParameters, WithoutControllerNothingAnswers)
{
    animator->Rebind();
    EXPECT_TRUE(animator->IsAvatarBound());
    EXPECT_EQ(animator->SetTrigger(NameId("Jump")), kAnimatorWithoutGraphOutput);
    EXPECT_EQ(animator->ResetTrigger(NameId("Jump")), kAnimatorWithoutGraphOutput);
    animator->Play(0, NameId("B"), 0);
    const AnimatorStateRecord info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.m_NameID, 0u);
    EXPECT_EQ(info.m_FullPathID, 0u);
    EXPECT_EQ(info.m_Length, 0.0f);
    EXPECT_EQ(animator->GetRuntimeAnimatorController(), nullptr);
}

TEST_F(AnimatorParameters, TriggersAnswerWithTheControllersStatus)
{
    animator->SetRuntimeAnimatorController(NewController(true));
    ASSERT_NE(animator->GetOwnedControllerPlayable(), nullptr);
    EXPECT_EQ(animator->GetGraphOutput().record->node, animator->GetOwnedControllerPlayable());
    EXPECT_EQ(animator->SetTrigger(NameId("Jump")), AnimatorControllerPlayable::kParameterSucceeded);
    EXPECT_EQ(animator->ResetTrigger(NameId("Jump")), AnimatorControllerPlayable::kParameterSucceeded);
    EXPECT_EQ(animator->SetTrigger(NameId("Speed")), AnimatorControllerPlayable::kParameterTypeMismatch);
    EXPECT_EQ(animator->SetTrigger(NameId("Missing")), AnimatorControllerPlayable::kParameterNotFound);
}

TEST_F(AnimatorParameters, OnlyASingleFailureIsToldAsAWarningNamingTheParameter)
{
    struct Case
    {
        int32_t status;
        const char* text;
    };
    const Case cases[] = {
        {2, "Parameter type 'Jmp' does not match."},
        {4, "Parameter 'Jmp' does not exist."},
        {16, "Parameter 'Jmp' is controlled by a curve."},
        {1, nullptr},
        {5, nullptr},
        {0, nullptr},
        {64, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        LogCapture log;
        animator->ReportParameterStatus(c.status, "Jmp");
        if (c.text == nullptr)
            EXPECT_TRUE(log.Entries().empty());
        else
        {
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].message, c.text);
            EXPECT_EQ(log.Entries()[0].logType, kLogTypeWarning);
        }
    }
}

TEST_F(AnimatorParameters, TwoControllerPlayablesOneLackingTheTriggerGiveFive)
{
    PlayablePools& pools = m_Director.GetPools();
    kinetra::memory::KinetraAllocator allocator(kMemAnimation);
    auto* mixer = AnimationPlayable::Create<AnimationMixerPlayable>(pools, allocator);
    AnimatorControllerPlayable* playables[2];
    for (int i = 0; i < 2; ++i)
    {
        playables[i] = AnimationPlayable::Create<AnimatorControllerPlayable>(pools, allocator);
        playables[i]->SetAnimatorController(NewController(i == 0));
        ASSERT_TRUE(Playable::Connect(playables[i], mixer, 0, -1));
    }
    animator->SetRuntimeAnimatorController(NewController(true));
    animator->Play(mixer->GetHandle());
    // The script's graph took the controller's place.
    EXPECT_EQ(animator->GetControllerInstanceID(), 0);
    EXPECT_EQ(animator->GetOwnedControllerPlayable(), nullptr);
    EXPECT_EQ(animator->SetTrigger(NameId("Jump")),
              AnimatorControllerPlayable::kParameterSucceeded | AnimatorControllerPlayable::kParameterNotFound);
    animator->Stop();
    m_Director.StageStep(kDirectorAfterUpdateStage);
    mixer->DestroyTree(allocator);
}

TEST_F(AnimatorParameters, ATriggerTakesTheLayerToTheNextStateOverTheDirectorsFrames)
{
    animator->SetRuntimeAnimatorController(NewController(true));
    ASSERT_NE(animator->GetGraph(), nullptr);
    EXPECT_EQ(animator->GetGraph()->stage, kDirectorBeforeAnimationStage);
    Frame(0.1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).m_NameID, NameId("A"));
    animator->SetTrigger(NameId("Jump"));
    Frame(0.1);
    EXPECT_TRUE(animator->GetOwnedControllerPlayable()->IsLayerInTransition(0));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).m_NameID, NameId("A"));
    Frame(0.2);
    Frame(0.1);
    EXPECT_FALSE(animator->GetOwnedControllerPlayable()->IsLayerInTransition(0));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).m_NameID, NameId("B"));
    // An unknown layer reads as zeros.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).m_NameID, 0u);
}

TEST_F(AnimatorParameters, PlayJumpsEveryControllerPlayableToTheState)
{
    animator->SetRuntimeAnimatorController(NewController(true));
    Frame(0.1);
    animator->Play(0, NameId("B"), 0.5f);
    Frame(0.1);
    const AnimatorStateRecord info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.m_NameID, NameId("B"));
    EXPECT_FALSE(animator->GetOwnedControllerPlayable()->IsLayerInTransition(0));
}

TEST_F(AnimatorParameters, ResetLeavesTheController)
{
    animatortests::TestController* controller = NewController(true);
    animator->SetRuntimeAnimatorController(controller);
    animator->SetCullingMode(kAnimatorCullCompletely);
    animator->ResetToDefaults();
    EXPECT_EQ(animator->GetRuntimeAnimatorController(), controller);
    EXPECT_EQ(animator->GetCullingMode(), kAnimatorAlwaysAnimate);
}
} // namespace
