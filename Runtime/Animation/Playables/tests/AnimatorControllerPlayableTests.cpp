#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Director/FrameData.h"
#include "Runtime/Animation/Director/PlayablePools.h"
#include "Runtime/Animation/Kinetra/tests/support/ControllerConstantBuilder.h"
#include "Runtime/Animation/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace kinetra;
using kinetratests::NameId;

namespace animatorcontrollerplayabletests
{
constexpr float kNoTime = -std::numeric_limits<float>::infinity();

// A one-second clip of constant curves, the first value's reference pose 0.
struct ConstantClip
{
    animationcliptests::ProducedClip clip;
    Clip curves;
    ClipMuscleConstant constant;
    std::vector<float> values;
    std::vector<ValueDelta> deltas;
    std::vector<float> reference;

    explicit ConstantClip(std::vector<float> v) : values(std::move(v))
    {
        constant.m_Clip.Set(&curves);
        curves.m_ConstantClip.data.Assign(values.data(), static_cast<uint32_t>(values.size()));
        for (float value : values)
        {
            deltas.push_back(ValueDelta{value, value});
            reference.push_back(0);
        }
        constant.m_ValueArrayDelta.Assign(deltas.data(), static_cast<uint32_t>(deltas.size()));
        constant.m_ValueArrayReferencePose.Assign(reference.data(), static_cast<uint32_t>(reference.size()));
        constant.m_LoopTime = true;
        clip->m_MuscleClip = &constant;
        clip->m_MuscleClipSize = sizeof(constant);
    }
    ~ConstantClip()
    {
        clip->m_MuscleClip = nullptr;
        clip->m_MuscleClipSize = 0;
    }
};

using animatortests::TestController;

// Layer 0: states A (clip 0) and B (clip 1), A to B on the trigger "Jump" over half a second. Layer 1,
// additive at weight 0.5: state C (clip 2).
kinetratests::ControllerDescription TwoLayers()
{
    using namespace kinetratests;
    ControllerDescription d;
    d.parameters = {Parameter("Speed", kFloatType, 1.5f), Parameter("Count", kIntType, 2),
                    Parameter("Jump", kTriggerType), Parameter("Curve", kFloatType, 0.75f)};
    d.layers = {Layer(0, 0, 0.3f), Layer(1, 0, 0.5f)};
    d.layers[1].blendingMode = kLayerBlendingAdditive;
    StateMachineDescription base;
    base.states = {State("A"), State("B")};
    base.states[1].clips = {1};
    TransitionDescription jump = Transition(1, {Condition(kConditionIf, "Jump")});
    jump.duration = 0.5f;
    jump.fixedDuration = true;
    base.states[0].transitions = {jump};
    StateMachineDescription upper;
    upper.states = {State("C")};
    upper.states[0].clips = {2};
    d.stateMachines = {base, upper};
    return d;
}

// Two floats with defaults 10 and 20: clips A and B drive the first (4 and 8), clip C the second (2).
class Controller : public ::testing::Test
{
protected:
    Controller()
    {
        m_Values = CreateValueArrayConstant(kFloatType, 2, m_Allocator);
        m_Values->m_ValueArray[1].m_Index = 1;
        m_Defaults = CreateValueArray(*m_Values, m_Allocator);
        m_Defaults->m_FloatValues[0] = 10;
        m_Defaults->m_FloatValues[1] = 20;
        for (int i = 0; i < 3; ++i)
        {
            m_Entries[i].m_Clip = m_Clips[i].clip.clip;
            m_Entries[i].m_Binding.m_FloatIndex = m_Indices[i];
        }
        m_Constant.m_ValueConstant = m_Values;
        m_Constant.m_DefaultValues = m_Defaults;
        m_Constant.m_ClipBindings = m_Entries;
        m_Constant.m_ClipBindingCount = 3;
        m_Output = BuildPoseEvalOutput(*m_Values, false, false, true, m_Allocator);
        m_Playable = AnimationPlayable::Create<AnimatorControllerPlayable>(m_Pools, m_Allocator);
    }
    ~Controller() override
    {
        ReleaseEvaluationTree(*m_Playable);
        m_Playable->DestroyTree(m_Allocator);
        ReleasePoseEvalOutput(m_Output, m_Allocator);
        DestroyValueArray(m_Defaults, m_Allocator);
        DestroyValueArrayConstant(m_Values, m_Allocator);
    }
    TestController* Use(const kinetratests::ControllerDescription* description)
    {
        m_Controller = std::make_unique<TestController>(
            description, std::vector<AnimationClip*>{m_Clips[0].clip.clip, m_Clips[1].clip.clip, m_Clips[2].clip.clip});
        m_Playable->SetAnimatorController(m_Controller.get());
        return m_Controller.get();
    }
    // One frame of dt: the state machines, then the graph.
    void Frame(float dt) { Frame(*m_Playable, dt); }
    void Frame(AnimatorControllerPlayable& playable, float dt)
    {
        FrameData frame;
        frame.updateId = ++m_UpdateId;
        frame.previousTime = m_Time;
        m_Time += dt;
        frame.time = m_Time;
        playable.PrepareFrame(frame, nullptr);
        BindEvaluationTree(playable, m_Constant);
        EvaluationInput input;
        EvaluationOutput output{m_Output, 0};
        PrepareEvaluationOutput(m_Constant, input, output);
        playable.ProcessAnimation(m_Constant, input, output);
        FinishEvaluationOutput(m_Constant, input, output);
    }
    float Value(int i) const { return m_Output->m_Values->m_FloatValues[i]; }
    const StateMachineMemory& Machine(int s) const
    {
        return *m_Playable->GetControllerMemory()->m_StateMachineMemory[s];
    }

    memory::KinetraAllocator m_Allocator{kMemAnimation};
    PlayablePools m_Pools;
    ConstantClip m_Clips[3] = {ConstantClip({4}), ConstantClip({8}), ConstantClip({2})};
    int16_t m_Indices[3][2] = {{0, -1}, {0, -1}, {-1, 0}};
    ClipBindingEntry m_Entries[3];
    ValueArrayConstant* m_Values;
    ValueArray* m_Defaults;
    EvaluationConstant m_Constant;
    PoseEvalOutput* m_Output;
    AnimatorControllerPlayable* m_Playable;
    std::unique_ptr<TestController> m_Controller;
    uint64_t m_UpdateId = 0;
    double m_Time = 0;
};

TEST_F(Controller, TransitionBlendsTheStatesAndTheAdditiveLayerAddsItsWeight)
{
    const kinetratests::ControllerDescription d = TwoLayers();
    Use(&d);
    ASSERT_TRUE(m_Playable->IsValid());
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Value(0), 4);
    AnimatorStateRecord state;
    ASSERT_TRUE(m_Playable->GetAnimatorStateInfo(0, kCurrentAnimatorState, state));
    EXPECT_EQ(state.m_NameID, NameId("A"));
    EXPECT_EQ(state.m_PathID, NameId("Base.A"));
    EXPECT_FLOAT_EQ(state.m_NormalizedTime, 0.1f);
    EXPECT_FLOAT_EQ(state.m_Length, 1);
    EXPECT_FALSE(m_Playable->GetAnimatorStateInfo(0, kNextAnimatorState, state));
    EXPECT_FALSE(m_Playable->GetStateInfo(0, 5, state));
    // Layer 1 adds half of C's difference from its reference pose over the default.
    EXPECT_FLOAT_EQ(Value(1), 20 + 0.5f * 2);
    AnimationLayerMixerPlayable* layers = m_Playable->GetLayerMixer();
    ASSERT_NE(layers, nullptr);
    // Layer 0 weighs 1 whatever its own weight; blending mode 1 is additive.
    EXPECT_EQ(layers->GetInputWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(layers->GetInputWeight(1), 0.5f);
    EXPECT_TRUE(layers->GetLayerSettings(1).m_Additive);
    EXPECT_FALSE(layers->GetLayerSettings(0).m_Additive);

    EXPECT_EQ(m_Playable->SetTrigger(NameId("Jump")), AnimatorControllerPlayable::kParameterSucceeded);
    Frame(0.1f);
    EXPECT_TRUE(m_Playable->IsLayerInTransition(0));
    AnimatorStateRecord next;
    ASSERT_TRUE(m_Playable->GetAnimatorStateInfo(0, kNextAnimatorState, next));
    EXPECT_EQ(next.m_NameID, NameId("B"));
    EXPECT_EQ(next.m_FullPathID, NameId("Layer.Base.B"));
    bool jump = true;
    m_Playable->GetBool(NameId("Jump"), jump);
    EXPECT_FALSE(jump); // consumed
    Frame(0.25f);
    // Half of the half-second transition: A and B at 0.5 each.
    EXPECT_FLOAT_EQ(Value(0), 0.5f * 4 + 0.5f * 8);
    Frame(0.25f);
    EXPECT_FALSE(m_Playable->IsLayerInTransition(0));
    EXPECT_EQ(Machine(0).m_CurrentStateIndex, 1u);
    EXPECT_FLOAT_EQ(Value(0), 8);
}

TEST_F(Controller, BlendTreeStateWeighsItsClipsByItsParameter)
{
    using namespace kinetratests;
    ControllerDescription d;
    d.parameters = {Parameter("Speed", kFloatType, 0.25f)};
    d.layers = {Layer(0)};
    StateMachineDescription machine;
    machine.states = {State("Walk")};
    machine.states[0].blendParameter = "Speed";
    machine.states[0].blendClips = {0, 1};
    machine.states[0].blendThresholds = {0, 1};
    d.stateMachines = {machine};
    Use(&d);
    ASSERT_TRUE(m_Playable->IsValid());
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Value(0), 0.75f * 4 + 0.25f * 8);
    EXPECT_EQ(Value(1), 20.0f);
    m_Playable->SetFloat(NameId("Speed"), 1);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Value(0), 8);
}

TEST_F(Controller, ParametersCheckTheirTypeAndTheCurvesThatDriveThem)
{
    const kinetratests::ControllerDescription d = TwoLayers();
    Use(&d);
    using P = AnimatorControllerPlayable;
    EXPECT_EQ(m_Playable->SetFloat(NameId("Count"), 5), P::kParameterTypeMismatch);
    int32_t count = 0;
    EXPECT_EQ(m_Playable->GetInteger(NameId("Count"), count), P::kParameterSucceeded);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(m_Playable->SetInteger(NameId("Count"), 7), P::kParameterSucceeded);
    m_Playable->GetInteger(NameId("Count"), count);
    EXPECT_EQ(count, 7);

    bool jump = false;
    EXPECT_EQ(m_Playable->SetBool(NameId("Jump"), true), P::kParameterSucceeded);
    m_Playable->GetBool(NameId("Jump"), jump);
    EXPECT_TRUE(jump);
    EXPECT_EQ(m_Playable->ResetTrigger(NameId("Jump")), P::kParameterSucceeded);
    m_Playable->GetBool(NameId("Jump"), jump);
    EXPECT_FALSE(jump);

    float value = 0;
    EXPECT_EQ(m_Playable->SetFloat(NameId("Curve"), 3), P::kParameterDrivenByCurve);
    EXPECT_EQ(m_Playable->GetFloat(NameId("Curve"), value), P::kParameterSucceeded);
    EXPECT_EQ(value, 0.75f);
    EXPECT_EQ(m_Playable->GetFloat(NameId("Nothing"), value), P::kParameterNotFound);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(m_Playable->GetFloat(NameId("Count"), value), P::kParameterTypeMismatch);
}

TEST_F(Controller, GotoStateFindsItsLayerAndSkipsTheCurrentState)
{
    const kinetratests::ControllerDescription d = TwoLayers();
    Use(&d);
    Frame(0.1f);
    // The current state again, no time given, no transition: nothing to do.
    EXPECT_TRUE(m_Playable->GotoState(0, NameId("A"), kNoTime, false, 0, 0));
    EXPECT_FALSE(Machine(0).m_ActiveGotoState);
    // Layer -1 with id 0 is layer 0.
    EXPECT_TRUE(m_Playable->GotoState(-1, 0, 0.5f, false, 0, 0));
    EXPECT_TRUE(Machine(0).m_ActiveGotoState);
    EXPECT_FALSE(Machine(1).m_ActiveGotoState);
    // Found in the second layer's machine.
    EXPECT_TRUE(m_Playable->GotoState(-1, NameId("C"), 0.25f, false, 0, 0));
    EXPECT_TRUE(Machine(1).m_ActiveGotoState);

    LogCapture log;
    EXPECT_FALSE(m_Playable->GotoState(-1, NameId("Nowhere"), 0, false, 0, 0));
    EXPECT_EQ(log.Count("Animator.GotoState: State could not be found"), 1);
    EXPECT_EQ(log.Count("Invalid Layer Index '-1'"), 1);
    EXPECT_FALSE(m_Playable->GotoState(2, NameId("A"), 0, false, 0, 0));
    EXPECT_EQ(log.Count("Invalid Layer Index '2'"), 1);

    // Jumping to B with no blend lands there at the next frame.
    EXPECT_TRUE(m_Playable->GotoState(-1, NameId("B"), 0, false, 0, 0));
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(Machine(0).m_CurrentStateIndex, 1u);
    EXPECT_FLOAT_EQ(Value(0), 8);
}

TEST_F(Controller, SynchronisedLayersRefuseGotoState)
{
    kinetratests::ControllerDescription d = TwoLayers();
    d.layers.push_back(kinetratests::Layer(0, 1, 1));
    d.stateMachines[0].motionSetCount = 2;
    for (kinetratests::StateDescription& state : d.stateMachines[0].states)
        state.clips.push_back(state.clips[0]);
    Use(&d);
    ASSERT_TRUE(m_Playable->IsValid());
    LogCapture log;
    EXPECT_FALSE(m_Playable->GotoState(2, NameId("A"), 0, false, 0, 0));
    EXPECT_EQ(log.Count("Calling Animator.GotoState on Synchronize layer"), 1);
}

TEST_F(Controller, MemoryRestoredElsewherePlaysOnAlike)
{
    const kinetratests::ControllerDescription d = TwoLayers();
    TestController* controller = Use(&d);
    Frame(0.1f);
    m_Playable->SetTrigger(NameId("Jump"));
    m_Playable->SetFloat(NameId("Speed"), 3);
    Frame(0.1f);
    Frame(0.125f);
    ASSERT_TRUE(m_Playable->IsLayerInTransition(0));
    const std::vector<uint8_t> image = m_Playable->WriteControllerMemoryImage();

    AnimatorControllerPlayable* other = AnimationPlayable::Create<AnimatorControllerPlayable>(m_Pools, m_Allocator);
    other->SetAnimatorController(controller);
    EXPECT_FALSE(other->RestoreControllerMemory(image.data(), sizeof(ControllerMemory) - 1));
    ASSERT_TRUE(other->RestoreControllerMemory(image.data(), image.size()));
    EXPECT_NE(other->GetControllerMemory(), m_Playable->GetControllerMemory());
    float speed = 0;
    other->GetFloat(NameId("Speed"), speed);
    EXPECT_EQ(speed, 3.0f);
    EXPECT_TRUE(other->IsLayerInTransition(0));

    const double time = m_Time;
    const uint64_t update = m_UpdateId;
    Frame(0.125f);
    const float original = Value(0);
    m_Time = time;
    m_UpdateId = update + 100;
    Frame(*other, 0.125f);
    EXPECT_FLOAT_EQ(Value(0), original);
    EXPECT_FLOAT_EQ(Value(0), 0.5f * 4 + 0.5f * 8);
    EXPECT_EQ(other->GetControllerMemory()->m_StateMachineMemory[0]->m_NextStateIndex, 1u);
    ReleaseEvaluationTree(*other);
    other->DestroyTree(m_Allocator);
}

TEST_F(Controller, InvalidControllerReportsAndPlaysNothing)
{
    // No constant at all, and one whose default state lies past its states: refused when it binds.
    kinetratests::ControllerDescription spoilt = TwoLayers();
    spoilt.stateMachines[1].defaultState = 7;
    const kinetratests::ControllerDescription* const descriptions[] = {nullptr, &spoilt};
    for (const kinetratests::ControllerDescription* description : descriptions)
    {
        SCOPED_TRACE(description == nullptr ? "no constant" : "a state index out of range");
        LogCapture log;
        Use(description);
        EXPECT_EQ(log.Count("The Animator Controller (Walker) you have used is not valid. Animations will not play"),
                  1);
        EXPECT_FALSE(m_Playable->IsValid());
        float value = 1;
        EXPECT_EQ(m_Playable->GetFloat(NameId("Speed"), value), AnimatorControllerPlayable::kControllerNotValid);
        EXPECT_EQ(m_Playable->GetLayerCount(), 0);
        EXPECT_FALSE(m_Playable->GotoState(0, NameId("A"), 0, false, 0, 0));
        EXPECT_EQ(m_Playable->GetInputCount(), 0);
        Frame(0.1f);
    }
}

TEST_F(Controller, TheSameControllerAgainKeepsTheGraph)
{
    const kinetratests::ControllerDescription d = TwoLayers();
    TestController* controller = Use(&d);
    AnimationLayerMixerPlayable* layers = m_Playable->GetLayerMixer();
    m_Playable->SetInputWeight(0, 1);
    m_Playable->SetAnimatorController(controller);
    EXPECT_EQ(m_Playable->GetLayerMixer(), layers);
    EXPECT_EQ(m_Playable->GetLayerCount(), 2);
    std::vector<AnimationClip*> clips;
    m_Playable->GetAnimationClips(clips);
    EXPECT_EQ(clips.size(), 3u);
    EXPECT_EQ(m_Playable->GetSourceAsset(), controller);
}

// The controller first, then the clip each of its clip playables holds.
TEST_F(Controller, ObjectUsersAreTheControllerAndTheClipsBeingPlayed)
{
    const kinetratests::ControllerDescription d = TwoLayers();
    TestController* controller = Use(&d);
    Frame(0.1f);
    UserList users(nullptr);
    m_Playable->AddObjectUsers(users);
    ASSERT_GE(users.GetEntryCount(), 3u);
    EXPECT_EQ(users.GetPeerOwner(0), controller);
    std::set<Object*> clips;
    for (size_t i = 1; i < users.GetEntryCount(); ++i)
        clips.insert(users.GetPeerOwner(i));
    // Layer 0 plays A, layer 1 plays C.
    EXPECT_EQ(clips, (std::set<Object*>{m_Clips[0].clip.clip, m_Clips[2].clip.clip}));
    EXPECT_EQ(controller->GetDependents().GetEntryCount(), 1u);
}

TEST_F(Controller, CapturedPosesGiveEachLayerItsHumanMask)
{
    kinetratests::ControllerDescription d = TwoLayers();
    d.layers[1].humanMask = human::HumanPoseMask{{0x1u, 0, 0}}; // the root alone
    Use(&d);
    Frame(0.1f);
    AnimationLayerMixerPlayable* layers = m_Playable->GetLayerMixer();
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->GetLayerSettings(1).m_HumanMask, nullptr) << "the input's mask until poses are captured";
    m_Playable->CapturePoses(m_Constant, *m_Output);
    ASSERT_NE(layers->GetLayerSettings(0).m_HumanMask, nullptr);
    ASSERT_NE(layers->GetLayerSettings(1).m_HumanMask, nullptr);
    EXPECT_EQ(*layers->GetLayerSettings(0).m_HumanMask, human::FullHumanPoseMask());
    EXPECT_EQ(*layers->GetLayerSettings(1).m_HumanMask, d.layers[1].humanMask);
}
} // namespace animatorcontrollerplayabletests
