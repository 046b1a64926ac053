#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Animation/Kinetra/StateMachineTransitions.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Kinetra/tests/support/ControllerConstantBuilder.h"

using namespace kinetra;
using namespace kinetratests;

namespace statemachinetransitiontests
{
class RecordingSender final : public IStateMachineBehaviourSender
{
public:
    bool SenderIsAlive() const override { return alive; }
    bool SenderWantsStateMachineMessages() const override { return wants; }
    void SendStateMachineMessage(uint32_t fullPathId, int32_t layerIndex, uint32_t mask) override
    {
        sent.push_back({fullPathId, static_cast<uint32_t>(layerIndex), mask});
        if (stopOnMessage)
            alive = false;
    }
    bool alive = true;
    bool wants = true;
    bool stopOnMessage = false;
    std::vector<std::vector<uint32_t>> sent;
};

// Parameters Speed (float 0.5), Count (int 3), Flag (bool true), Go (trigger true).
class Parameters
{
public:
    Parameters()
    {
        ControllerDescription d;
        d.parameters = {Parameter("Speed", kFloatType, 0.5f), Parameter("Count", kIntType, 3),
                        Parameter("Flag", kBoolType, 1), Parameter("Go", kTriggerType, 1)};
        m_Controller = std::make_unique<BuiltController>(d);
    }
    const ValueArrayConstant& Constant() const { return *m_Controller->Constant().m_Values; }
    const ValueArray& Values() const { return *m_Controller->Constant().m_DefaultValues; }

private:
    std::unique_ptr<BuiltController> m_Controller;
};

// A machine built alone, with its parameters.
struct Machine
{
    explicit Machine(const StateMachineDescription& machine,
                     std::vector<ParameterDescription> parameters = {Parameter("Go", kTriggerType, 1),
                                                                     Parameter("Flag", kBoolType, 0)})
    {
        ControllerDescription d;
        d.parameters = std::move(parameters);
        d.stateMachines = {machine};
        d.layers = {Layer(0)};
        controller = std::make_unique<BuiltController>(d);
    }
    const StateMachineConstant& Constant() const { return *controller->Constant().m_StateMachineArray[0]; }
    const ValueArrayConstant& Values() const { return *controller->Constant().m_Values; }
    const ValueArray& Defaults() const { return *controller->Constant().m_DefaultValues; }
    std::unique_ptr<BuiltController> controller;
};

TransitionConstant ExitTimeTransition(float exitTime)
{
    TransitionConstant transition;
    transition.m_HasExitTime = true;
    transition.m_ExitTime = exitTime;
    return transition;
}
} // namespace statemachinetransitiontests

using namespace statemachinetransitiontests;

TEST(StateMachineTransitions, ConditionsByModeAndParameterType)
{
    const Parameters parameters;
    const struct
    {
        uint32_t mode;
        const char* parameter;
        float threshold;
        bool holds;
    } cases[] = {
        {5, "Speed", 0, false},
        {kConditionGreater, "Missing", 0, false},
        {kConditionEquals, "Count", 3.0f, true},
        {kConditionEquals, "Count", 3.5f, false},
        {kConditionNotEqual, "Count", 3.5f, true},
        {kConditionGreater, "Count", 2.5f, true},
        {kConditionLess, "Count", 3.0f, false},
        {kConditionIf, "Count", 0, false},
        {kConditionGreater, "Flag", 0, false},
        {kConditionIf, "Flag", 0, true},
        {kConditionIfNot, "Flag", 0, false},
        {kConditionIf, "Go", 0, true},
        {kConditionGreater, "Speed", 0.25f, true},
        {kConditionLess, "Speed", 0.25f, false},
        {kConditionEquals, "Speed", 0.5f, false},
        {8, "Flag", 0, false},
        {kConditionGreater, "Speed", std::nanf(""), false},
    };
    for (const auto& c : cases)
    {
        const ConditionConstant condition{c.mode, NameId(c.parameter), c.threshold};
        EXPECT_EQ(EvaluateCondition(condition, parameters.Constant(), parameters.Values()), c.holds)
            << c.mode << " " << c.parameter << " " << c.threshold;
    }
}

TEST(StateMachineTransitions, ExitTimesFireOnceWhenCrossed)
{
    const Parameters parameters;
    const struct
    {
        float exitTime;
        float previous;
        float current;
        bool fired;
        float overshoot;
    } cases[] = {
        {0.75f, 1.7f, 1.8f, true, 0.05f}, {0.75f, 1.8f, 2.1f, false, 0},  {0.75f, 1.9f, 2.8f, true, 0.05f},
        {0.75f, 0.2f, 0.5f, false, 0},    {1.5f, 1.4f, 1.6f, true, 0.1f}, {1.5f, 1.5f, 1.7f, false, 0},
        {1.5f, 2.4f, 2.6f, false, 0},
    };
    for (const auto& c : cases)
    {
        const TransitionConstant transition = ExitTimeTransition(c.exitTime);
        TransitionResult result;
        EvaluateTransition(transition, {&parameters.Values(), c.current, c.previous}, result, parameters.Constant());
        EXPECT_EQ(result.m_Fired, c.fired) << c.exitTime << ": " << c.previous << " -> " << c.current;
        if (c.fired)
        {
            EXPECT_NEAR(result.m_Overshoot, c.overshoot, 1e-5f) << c.exitTime << ": " << c.previous;
        }
    }
}

TEST(StateMachineTransitions, ConditionsDecideAfterTheExitTime)
{
    StateMachineDescription d;
    d.states = {State("A")};
    d.states[0].transitions = {Transition(0), Transition(0, {Condition(kConditionIf, "Go")}),
                               Transition(0, {Condition(kConditionIf, "Go"), Condition(kConditionIf, "Flag")})};
    d.states[0].transitions[1].hasExitTime = true;
    d.states[0].transitions[1].exitTime = 0.5f;
    const Machine machine(d);
    const auto& transitions = machine.Constant().m_StateConstantArray[0]->m_TransitionConstantArray;
    const struct
    {
        uint32_t transition;
        float previous;
        float current;
        bool fired;
    } cases[] = {{0, 0.1f, 0.9f, false}, {1, 0.1f, 0.4f, false}, {1, 0.4f, 0.6f, true}, {2, 0.1f, 0.2f, false}};
    for (const auto& c : cases)
    {
        TransitionResult result;
        EvaluateTransition(*transitions[c.transition], {&machine.Defaults(), c.current, c.previous}, result,
                           machine.Values());
        EXPECT_EQ(result.m_Fired, c.fired) << c.transition << " at " << c.current;
    }
}

TEST(StateMachineTransitions, SelectorsLeadToAStateOrToStateZero)
{
    StateMachineDescription d;
    d.states = {State("A"), State("B"), State("C")};
    SelectorDescription entry;
    entry.fullPathId = 11;
    entry.transitions = {SelectorTransition(1, {Condition(kConditionIf, "Flag")}),
                         SelectorTransition(kSelectorDestinationBase + 1, {Condition(kConditionIf, "Go")})};
    SelectorDescription exit;
    exit.entry = false;
    exit.fullPathId = 22;
    exit.transitions = {SelectorTransition(2, {Condition(kConditionIfNot, "Go")})};
    SelectorDescription loop; // leads back to itself while Go holds
    loop.transitions = {SelectorTransition(kSelectorDestinationBase + 2, {Condition(kConditionIf, "Go")})};
    d.selectors = {entry, exit, loop};
    const Machine machine(d);

    const struct
    {
        uint32_t destination;
        bool flag;
        bool go;
        uint32_t state;
        uint32_t type;
    } cases[] = {
        {2, false, false, 2, kTransitionStarted},
        {kSelectorDestinationBase, true, false, 1, kTransitionStarted | kTransitionThroughEntry},
        // Through the exit node, whose transition fails with Go set: state 0.
        {kSelectorDestinationBase, false, true, 0,
         kTransitionStarted | kTransitionThroughEntry | kTransitionThroughExit},
        {kSelectorDestinationBase + 1, false, false, 2, kTransitionStarted | kTransitionThroughExit},
        {kSelectorDestinationBase + 2, false, true, 0, kTransitionStarted | kTransitionThroughEntry}, // a cycle
        {kSelectorDestinationBase + 3, false, false, 0, kTransitionStarted},
        {0xFFFFFFFFu, false, false, 0, kTransitionStarted},
    };
    for (const auto& c : cases)
    {
        kinetratests::CountingAllocator allocator;
        ValueArray* values = CreateValueArray(machine.Values(), allocator);
        values->m_BoolValues[0] = c.go;
        values->m_BoolValues[1] = c.flag;
        bool resets[2] = {false, false};
        StateMachineWorkspace workspace;
        workspace.m_TriggerResetFlags = resets;
        StateMachineMemory memory;
        RecordingSender sender;
        sender.wants = false;
        StateMachineInput input;
        input.m_Sender = &sender;
        EXPECT_EQ(
            ResolveDestination(machine.Constant(), machine.Values(), *values, c.destination, input, memory, workspace),
            c.state)
            << c.destination << " " << c.flag << c.go;
        EXPECT_EQ(memory.m_TransitionType, c.type) << c.destination << " " << c.flag << c.go;
        DestroyValueArray(values, allocator);
    }
}

TEST(StateMachineTransitions, SelectorMessagesAndTriggerResets)
{
    StateMachineDescription d;
    d.states = {State("A"), State("B")};
    SelectorDescription entry;
    entry.fullPathId = 11;
    entry.transitions = {SelectorTransition(1, {Condition(kConditionIf, "Go"), Condition(kConditionIfNot, "Flag")})};
    d.selectors = {entry};
    const Machine machine(d);
    bool resets[2] = {false, false};
    StateMachineWorkspace workspace;
    workspace.m_TriggerResetFlags = resets;
    StateMachineMemory memory;
    RecordingSender sender;
    StateMachineInput input;
    input.m_Sender = &sender;
    input.m_LayerIndex = 3;
    EXPECT_EQ(ResolveDestination(machine.Constant(), machine.Values(), machine.Defaults(), kSelectorDestinationBase,
                                 input, memory, workspace),
              1u);
    EXPECT_EQ(sender.sent, (std::vector<std::vector<uint32_t>>{{11, 3, kStateMachineEnter}}));
    EXPECT_TRUE(resets[0]);
    EXPECT_FALSE(resets[1]);

    sender.stopOnMessage = true;
    EXPECT_EQ(ResolveDestination(machine.Constant(), machine.Values(), machine.Defaults(), kSelectorDestinationBase,
                                 input, memory, workspace),
              0u);
    EXPECT_TRUE(IsSenderStopped(input));
}

TEST(StateMachineTransitions, LookupsOfStatesTransitionsAndInterruptionPasses)
{
    StateMachineDescription d;
    d.states = {State("A"), State("B")};
    d.states[1].transitions = {Transition(0), Transition(1)};
    d.anyState = {Transition(1)};
    const Machine machine(d);
    EXPECT_EQ(FindStateById(machine.Constant(), NameId("B")), 1);
    EXPECT_EQ(FindStateById(machine.Constant(), NameId("Base.B")), 1);
    EXPECT_EQ(FindStateById(machine.Constant(), NameId("Layer.Base.A")), 0);
    EXPECT_EQ(FindStateById(machine.Constant(), NameId("C")), -1);

    StateMachineMemory memory;
    EXPECT_EQ(CurrentTransition(machine.Constant(), memory), nullptr);
    memory.m_TransitionIndex = 0;
    EXPECT_EQ(CurrentTransition(machine.Constant(), memory),
              machine.Constant().m_AnyStateTransitionConstantArray[0].Get());
    memory.m_TransitionSourceStateIndex = 1;
    memory.m_TransitionIndex = 1;
    EXPECT_EQ(CurrentTransition(machine.Constant(), memory),
              machine.Constant().m_StateConstantArray[1]->m_TransitionConstantArray[1].Get());

    const int32_t passes[5][3] = {{0, -1, -1}, {0, 1, -1}, {0, -1, 1}, {0, 1, 2}, {0, 2, 1}};
    for (uint32_t source = 0; source < 5; ++source)
        for (int32_t kind = 0; kind < 3; ++kind)
            EXPECT_EQ(InterruptionPassIndex(source, kind), passes[source][kind]) << source << " " << kind;
}
