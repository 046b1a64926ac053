#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/Kinetra/StateMachineEvaluation.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Kinetra/tests/support/ControllerConstantBuilder.h"

using namespace kinetra;
using namespace kinetratests;

namespace statemachineevaluationtests
{
struct FakeNode
{
    std::string name;
    std::vector<FakeNode*> inputs;
    std::vector<float> weights;
    AnimationClip* clip = nullptr;
    uint32_t mask = kNoStateMessageYet;
    bool capture = false;
    ClipTimeProperties time;
};

FakeNode* Fake(StateMachineNode* node)
{
    return reinterpret_cast<FakeNode*>(node);
}
StateMachineNode* Node(FakeNode* node)
{
    return reinterpret_cast<StateMachineNode*>(node);
}

// Playables as plain records; connections are recorded as "source->target@input" and "target-x@input".
class RecordingGraph final : public StateMachineGraph
{
public:
    int32_t GetInputCount(StateMachineNode* p) const override { return static_cast<int32_t>(Fake(p)->inputs.size()); }
    StateMachineNode* GetInput(StateMachineNode* p, int32_t i) const override
    {
        return i >= 0 && i < GetInputCount(p) ? Node(Fake(p)->inputs[i]) : nullptr;
    }
    float GetInputWeight(StateMachineNode* p, int32_t i) const override
    {
        return i >= 0 && i < GetInputCount(p) ? Fake(p)->weights[i] : -1;
    }
    void SetInputWeight(StateMachineNode* p, int32_t i, float w) override
    {
        if (w >= 0 && i >= 0 && i < GetInputCount(p))
            Fake(p)->weights[i] = w;
    }
    void ConnectPlayable(StateMachineNode* source, StateMachineNode* target, int32_t, int32_t input) override
    {
        Fake(target)->inputs[input] = Fake(source);
        log.push_back((source ? Fake(source)->name : "null") + "->" + Fake(target)->name + "@" + std::to_string(input));
    }
    void DisconnectPlayableInput(StateMachineNode* target, int32_t input) override
    {
        Fake(target)->inputs[input] = nullptr;
        log.push_back(Fake(target)->name + "-x@" + std::to_string(input));
    }
    void SetClip(StateMachineNode* p, AnimationClip* clip) override { Fake(p)->clip = clip; }
    AnimationClip* GetClip(StateMachineNode* p) const override { return Fake(p)->clip; }
    uint32_t GetMessageMask(StateMachineNode* p) const override { return Fake(p)->mask; }
    void SetMessageMask(StateMachineNode* p, uint32_t mask) override { Fake(p)->mask = mask; }
    void SetClipMotion(StateMachineNode*, const ClipMotionProperties&) override {}
    void SetClipTime(StateMachineNode* p, const ClipTimeProperties& time) override { Fake(p)->time = time; }
    void SetCapture(StateMachineNode* p) override
    {
        Fake(p)->capture = true;
        log.push_back("capture " + Fake(p)->name);
    }
    float GetClipLength(AnimationClip*) const override { return 2; }
    int32_t GetClipInstanceID(AnimationClip* clip) const override
    {
        return static_cast<int32_t>(reinterpret_cast<uintptr_t>(clip));
    }
    AnimationClip* ResolveClipReference(int32_t id) const override
    {
        return reinterpret_cast<AnimationClip*>(static_cast<uintptr_t>(id));
    }

    std::vector<std::string> log;
};

class AliveSender final : public IStateMachineBehaviourSender
{
public:
    bool SenderIsAlive() const override { return true; }
    bool SenderWantsStateMachineMessages() const override { return false; }
    void SendStateMachineMessage(uint32_t, int32_t, uint32_t) override {}
};

// One controller's first state machine with its memory, workspace and graph: per motion set a mixer
// over two state nodes (one clip playable and the fallback pose each) and a snapshot pose.
class Rig
{
public:
    explicit Rig(const ControllerDescription& description) : m_Controller(description)
    {
        const ControllerConstant& constant = m_Controller.Constant();
        EXPECT_EQ(FindControllerConstantFault(constant), nullptr);
        m_Memory = CreateControllerMemory(constant, m_Allocator);
        m_Workspace = CreateControllerWorkspace(constant, m_Allocator);
        m_Input = CreateControllerInput(constant, m_Allocator);
        StateMachineWorkspace& workspace = *m_Workspace->m_StateMachineWorkspace[0];
        workspace.m_ValueConstant = constant.m_Values.Get();
        workspace.m_TriggerResetFlags = m_Workspace->m_TriggerResetFlags;
        for (uint32_t m = 0; m < Machine().m_MotionSetCount; ++m)
        {
            const std::string set = std::to_string(m);
            FakeNode* mixer = Add("mixer" + set, 3);
            for (int32_t side = 0; side < 2; ++side)
            {
                FakeNode* state = Add((side == 0 ? "A" : "B") + set, 2);
                state->inputs = {Add("clip" + std::string(side == 0 ? "A" : "B") + set, 0),
                                 Add("fallback" + std::string(side == 0 ? "A" : "B") + set, 0)};
                mixer->inputs[side] = state;
            }
            mixer->inputs[2] = Add("snapshot" + set, 0);
            m_Mixers.push_back(Node(mixer));
        }
        Output().m_Mixers = m_Mixers.data();
        for (uintptr_t i = 1; i <= 8; ++i)
            m_Clips.push_back({reinterpret_cast<AnimationClip*>(i)});
    }
    ~Rig()
    {
        DestroyControllerInput(m_Input, m_Allocator);
        DestroyControllerWorkspace(m_Workspace, m_Allocator);
        DestroyControllerMemory(m_Memory, m_Allocator);
    }

    const StateMachineConstant& Machine() const { return *m_Controller.Constant().m_StateMachineArray[0]; }
    StateMachineMemory& Memory() { return *m_Memory->m_StateMachineMemory[0]; }
    StateMachineOutput& Output() { return *m_Workspace->m_StateMachineOutput[0]; }
    GotoStateRequest& Request() { return m_Input->m_GotoStateRequests[0]; }
    ValueArray& Values() { return *m_Memory->m_Values; }
    RecordingGraph& Graph() { return m_Graph; }
    FakeNode& Mixer(uint32_t m = 0) { return *Fake(m_Mixers[m]); }

    void Evaluate(float deltaTime, bool withSender = true)
    {
        StateMachineInput input;
        input.m_DeltaTime = deltaTime;
        input.m_ClipTable = m_Clips.data();
        input.m_Speed = m_Input->m_Speed;
        input.m_Values = &Values();
        input.m_MotionSetWeights = m_Weights;
        input.m_GotoStateRequest = &Request();
        input.m_FirstEval = m_FirstEval;
        input.m_Sender = withSender ? &m_Sender : nullptr;
        input.m_Graph = &m_Graph;
        EvaluateStateMachine(Machine(), input, Output(), Memory(), *m_Workspace->m_StateMachineWorkspace[0]);
        m_FirstEval = kEvaluatedBefore;
    }
    void SetBool(uint32_t slot, bool value) { Values().m_BoolValues[slot] = value; }

private:
    FakeNode* Add(const std::string& name, size_t inputs)
    {
        m_Nodes.push_back(std::make_unique<FakeNode>());
        FakeNode* node = m_Nodes.back().get();
        node->name = name;
        node->inputs.assign(inputs, nullptr);
        node->weights.assign(inputs, 0);
        return node;
    }

    CountingAllocator m_Allocator;
    BuiltController m_Controller;
    ControllerMemory* m_Memory = nullptr;
    ControllerWorkspace* m_Workspace = nullptr;
    ControllerInput* m_Input = nullptr;
    RecordingGraph m_Graph;
    AliveSender m_Sender;
    std::vector<std::unique_ptr<FakeNode>> m_Nodes;
    std::vector<StateMachineNode*> m_Mixers;
    std::vector<ControllerClip> m_Clips;
    float m_Weights[2] = {1, 1};
    int32_t m_FirstEval = kFirstEvaluation;
};

// States A (clip 0) and B (clip 1); bools GoA, GoB and GoC in slots 0, 1 and 2.
ControllerDescription TwoStates(const std::vector<TransitionDescription>& fromA,
                                const std::vector<TransitionDescription>& anyState = {})
{
    ControllerDescription d;
    d.parameters = {Parameter("GoA", kBoolType), Parameter("GoB", kBoolType), Parameter("GoC", kBoolType)};
    d.layers = {Layer(0)};
    StateMachineDescription machine;
    machine.states = {State("A"), State("B"), State("C")};
    machine.states[1].clips = {1};
    machine.states[2].clips = {2};
    machine.states[0].transitions = fromA;
    machine.anyState = anyState;
    d.stateMachines = {machine};
    return d;
}

TransitionDescription When(uint32_t destination, const char* parameter, float duration = 0.5f)
{
    TransitionDescription transition = Transition(destination, {Condition(kConditionIf, parameter)});
    transition.duration = duration;
    return transition;
}
} // namespace statemachineevaluationtests

using namespace statemachineevaluationtests;

TEST(StateMachineEvaluation, MachineWithoutStatesOnlyClearsItsAutoWeights)
{
    ControllerDescription d;
    d.layers = {Layer(0)};
    StateMachineDescription empty;
    empty.motionSetCount = 2;
    d.stateMachines = {empty};
    Rig rig(d);
    rig.Memory().m_MotionSetAutoWeightArray[0] = 0.5f;
    rig.Memory().m_MotionSetAutoWeightArray[1] = 0.5f;
    rig.Output().m_Interrupted = true;
    rig.Evaluate(0.1f);
    EXPECT_EQ(rig.Memory().m_MotionSetAutoWeightArray[0], 0.0f);
    EXPECT_EQ(rig.Memory().m_MotionSetAutoWeightArray[1], 0.0f);
    EXPECT_FALSE(rig.Output().m_Interrupted);
    EXPECT_TRUE(rig.Graph().log.empty());
    EXPECT_EQ(rig.Mixer().weights[0], 0.0f);
}

TEST(StateMachineEvaluation, FirstFrameBindsTheCurrentStateAndAdvancesIt)
{
    Rig rig(TwoStates({}));
    rig.Evaluate(0.25f);
    FakeNode& state = *rig.Mixer().inputs[0];
    EXPECT_EQ(state.inputs[0]->clip, reinterpret_cast<AnimationClip*>(1));
    EXPECT_EQ(state.weights[0], 1.0f);
    EXPECT_EQ(state.weights[1], 0.0f); // a weighted clip leaves the fallback unused
    EXPECT_EQ(state.inputs[0]->mask, kEnterMessages);
    EXPECT_EQ(rig.Output().m_CurrentMessageMask, kEnterMessages);
    EXPECT_TRUE(rig.Output().m_GraphChanged);
    EXPECT_EQ(rig.Mixer().weights[0], 1.0f);
    EXPECT_FLOAT_EQ(rig.Memory().m_CurrentStatePreviousTime, 0.25f);
    EXPECT_FLOAT_EQ(state.inputs[0]->time.m_Time, 0.5f); // a quarter of a 2-second clip
    EXPECT_EQ(rig.Memory().m_MotionSetAutoWeightArray[0], 1.0f);

    rig.Evaluate(0.25f);
    EXPECT_FALSE(rig.Output().m_GraphChanged);
    EXPECT_EQ(state.inputs[0]->mask, kUpdateMessages);
    EXPECT_FLOAT_EQ(state.inputs[0]->time.m_PreviousTime, 0.5f);
    EXPECT_FLOAT_EQ(rig.Memory().m_CurrentStatePreviousTime, 0.5f);
}

TEST(StateMachineEvaluation, SelfTransitionStartsOnlyDuringATransition)
{
    TransitionDescription self = When(0, "GoA", 1);
    TransitionDescription toB = When(1, "GoB", 1);
    toB.interruptionSource = kInterruptionSource;
    Rig rig(TwoStates({toB, self}));
    rig.SetBool(0, true);
    rig.Evaluate(0.1f);
    EXPECT_FALSE(rig.Memory().m_InTransition);

    rig.SetBool(0, false);
    rig.SetBool(1, true);
    rig.Evaluate(0.1f);
    ASSERT_TRUE(rig.Memory().m_InTransition);
    EXPECT_EQ(rig.Memory().m_NextStateIndex, 1u);

    rig.SetBool(1, false);
    rig.SetBool(0, true);
    rig.Evaluate(0.1f);
    EXPECT_TRUE(rig.Output().m_Interrupted);
    EXPECT_EQ(rig.Memory().m_NextStateIndex, 0u);
    EXPECT_EQ(rig.Memory().m_TransitionIndex, 1);
}

TEST(StateMachineEvaluation, TransitionOfNoDurationEndsInItsFrameAndRewiresNext)
{
    Rig rig(TwoStates({When(1, "GoB", 0)}));
    rig.SetBool(1, true);
    rig.Evaluate(0.1f);
    EXPECT_FALSE(rig.Memory().m_InTransition);
    EXPECT_EQ(rig.Memory().m_CurrentStateIndex, 1u);
    EXPECT_EQ(rig.Memory().m_ExitStateIndex, 0u);
    EXPECT_TRUE(rig.Memory().m_CleanAfterTransition);
    EXPECT_EQ(rig.Output().m_CurrentMessageMask, kExitMessages);
    EXPECT_EQ(rig.Mixer().inputs[1]->inputs[0]->clip, reinterpret_cast<AnimationClip*>(2));
    EXPECT_EQ(rig.Mixer().weights[1], 1.0f);

    rig.SetBool(1, false);
    rig.Graph().log.clear();
    rig.Evaluate(0.1f);
    EXPECT_FALSE(rig.Memory().m_CleanAfterTransition);
    EXPECT_EQ(rig.Graph().log, (std::vector<std::string>{"mixer0-x@0", "mixer0-x@1", "B0->mixer0@0", "A0->mixer0@1"}));
    EXPECT_EQ(rig.Mixer().inputs[1]->inputs[0]->clip, nullptr);
    EXPECT_EQ(rig.Mixer().weights[0], 1.0f);
    EXPECT_EQ(rig.Mixer().weights[1], 0.0f);
}

TEST(StateMachineEvaluation, JumpRequestsStartOnlyForAKnownState)
{
    Rig rig(TwoStates({}));
    rig.Memory().m_ActiveGotoState = true;
    rig.Request().m_StateID = NameId("Nowhere");
    rig.Evaluate(0.1f);
    EXPECT_TRUE(rig.Memory().m_ActiveGotoState);
    EXPECT_FALSE(rig.Memory().m_InTransition);

    rig.Request().m_StateID = NameId("Base.C");
    rig.Request().m_TransitionDuration = 0.5f;
    rig.Request().m_NormalizedTime = 0.25f;
    rig.Evaluate(0.1f);
    EXPECT_FALSE(rig.Memory().m_ActiveGotoState);
    EXPECT_TRUE(rig.Memory().m_InTransition);
    EXPECT_TRUE(rig.Memory().m_InDynamicTransition);
    EXPECT_EQ(rig.Memory().m_NextStateIndex, 2u);
    EXPECT_EQ(rig.Memory().m_TransitionIndex, -1);
    EXPECT_EQ(rig.Output().m_NextMessageMask, kEnterMessages);
    EXPECT_EQ(rig.Mixer().inputs[1]->inputs[0]->clip, reinterpret_cast<AnimationClip*>(3));
}

// A -> B runs (index 1 of A's list, or of the any-state list); then another transition's condition
// holds: in A's list GoA (to A) comes before it and GoC (to C) after it; in the any-state list GoC
// comes before it and GoA after it.
TEST(StateMachineEvaluation, InterruptionFollowsTheSourceAndTheOrder)
{
    enum Start
    {
        kFromState,
        kFromAnyState,
    };
    const struct
    {
        uint32_t source;
        bool ordered;
        Start start;
        uint32_t interrupter; // parameter slot set on the second frame
        bool interrupted;
    } cases[] = {
        {kInterruptionNone, false, kFromState, 0, false},     {kInterruptionNone, false, kFromAnyState, 2, false},
        {kInterruptionSource, false, kFromState, 0, true},    {kInterruptionSource, false, kFromState, 2, true},
        {kInterruptionSource, true, kFromState, 0, true},     {kInterruptionSource, true, kFromState, 2, false},
        {kInterruptionSource, true, kFromAnyState, 2, true},  {kInterruptionSource, true, kFromAnyState, 0, false},
        {kInterruptionSource, false, kFromAnyState, 2, true}, {kInterruptionDestination, false, kFromState, 0, false},
    };
    for (const auto& c : cases)
    {
        TransitionDescription toB = When(1, "GoB", 1);
        toB.interruptionSource = c.source;
        toB.orderedInterruption = c.ordered;
        std::vector<TransitionDescription> fromA = {When(0, "GoA", 1), When(2, "GoC", 1)};
        std::vector<TransitionDescription> any;
        if (c.start == kFromState)
            fromA.insert(fromA.begin() + 1, toB);
        else
        {
            any = {When(2, "GoC", 1), toB, When(0, "GoA", 1)};
            fromA.clear();
        }
        Rig rig(TwoStates(fromA, any));
        rig.SetBool(1, true);
        rig.Evaluate(0.1f);
        ASSERT_TRUE(rig.Memory().m_InTransition);
        ASSERT_EQ(rig.Memory().m_TransitionIndex, 1);
        rig.SetBool(1, false);
        rig.SetBool(c.interrupter, true);
        rig.Graph().log.clear();
        rig.Evaluate(0.1f);
        EXPECT_EQ(rig.Output().m_Interrupted, c.interrupted)
            << "source " << c.source << " ordered " << c.ordered << " start " << c.start << " by " << c.interrupter;
        EXPECT_EQ(rig.Memory().m_InInterruptedTransition, c.interrupted);
        if (c.interrupted)
        {
            EXPECT_EQ(rig.Graph().log[0], "mixer0-x@0");
            EXPECT_EQ(rig.Mixer().inputs[0]->name, "snapshot0");
            EXPECT_TRUE(rig.Mixer().inputs[0]->capture);
        }
    }
}

TEST(StateMachineEvaluation, UnweightedStateWeighsItsFallbackUnlessTold)
{
    for (bool noFallback : {false, true})
    {
        ControllerDescription d = TwoStates({});
        d.stateMachines[0].states[0].clips = {-1};
        d.stateMachines[0].states[0].noFallback = noFallback;
        Rig rig(d);
        rig.Evaluate(0.1f);
        FakeNode& state = *rig.Mixer().inputs[0];
        EXPECT_EQ(state.weights[1], noFallback ? 0.0f : 1.0f);
        EXPECT_EQ(state.inputs[1]->capture, !noFallback);
        EXPECT_EQ(rig.Output().m_FallbackUsed, !noFallback);
        EXPECT_EQ(rig.Memory().m_MotionSetAutoWeightArray[0], noFallback ? 0.0f : 1.0f);
    }
}

TEST(StateMachineEvaluation, StateOfSpeedZeroNeverAdvances)
{
    ControllerDescription d = TwoStates({});
    d.stateMachines[0].states[0].speed = 0;
    Rig rig(d);
    for (int frame = 0; frame < 3; ++frame)
        rig.Evaluate(0.2f);
    EXPECT_TRUE(std::isinf(rig.Memory().m_CurrentStateDuration));
    EXPECT_EQ(rig.Memory().m_CurrentStatePreviousTime, 0.0f);
}

TEST(StateMachineEvaluation, WithoutASenderNoTransitionIsSearched)
{
    Rig rig(TwoStates({When(1, "GoB")}));
    rig.SetBool(1, true);
    rig.Evaluate(0.1f, false);
    EXPECT_FALSE(rig.Memory().m_InTransition);
    EXPECT_FLOAT_EQ(rig.Memory().m_CurrentStatePreviousTime, 0.1f);
}

TEST(StateMachineEvaluation, TransitionCrossfadesOverItsDuration)
{
    TransitionDescription toB = When(1, "GoB", 0.5f);
    toB.fixedDuration = true;
    Rig rig(TwoStates({toB}));
    rig.SetBool(1, true);
    rig.Evaluate(0.1f);
    ASSERT_TRUE(rig.Memory().m_InTransition);
    EXPECT_EQ(rig.Memory().m_TransitionTime, 0.0f);
    rig.SetBool(1, false);
    rig.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(rig.Memory().m_TransitionTime, 0.5f);
    EXPECT_FLOAT_EQ(rig.Mixer().weights[0], 0.5f);
    EXPECT_FLOAT_EQ(rig.Mixer().weights[1], 0.5f);
    rig.Evaluate(0.25f);
    EXPECT_FALSE(rig.Memory().m_InTransition);
    EXPECT_EQ(rig.Memory().m_CurrentStateIndex, 1u);
}
