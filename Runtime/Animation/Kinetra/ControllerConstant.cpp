#include "Runtime/Animation/Kinetra/ControllerConstant.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace kinetra
{
namespace controllerconstantdetail
{
bool DestinationIsValid(const StateMachineConstant& machine, uint32_t destination)
{
    if (destination < kSelectorDestinationBase)
        return destination < machine.m_StateConstantArray.size();
    return destination - kSelectorDestinationBase < machine.m_SelectorStateConstantArray.size();
}

bool ConditionsAreSet(const BlobArray<OffsetPtr<ConditionConstant>>& conditions)
{
    for (const OffsetPtr<ConditionConstant>& condition : conditions)
        if (condition.IsNull())
            return false;
    return true;
}

const char* FindTransitionFault(const StateMachineConstant& machine,
                                const BlobArray<OffsetPtr<TransitionConstant>>& transitions)
{
    for (const OffsetPtr<TransitionConstant>& transition : transitions)
    {
        if (transition.IsNull() || !ConditionsAreSet(transition->m_ConditionConstantArray))
            return "a transition or one of its conditions is missing";
        if (!DestinationIsValid(machine, transition->m_DestinationState))
            return "a transition leads to no state or selector";
    }
    return nullptr;
}

const char* FindStateMachineFault(const StateMachineConstant& machine)
{
    if (!machine.m_StateConstantArray.empty() && machine.m_DefaultState >= machine.m_StateConstantArray.size())
        return "a state machine's default state is out of range";
    for (const OffsetPtr<StateConstant>& state : machine.m_StateConstantArray)
    {
        if (state.IsNull())
            return "a state is missing";
        if (const char* fault = FindTransitionFault(machine, state->m_TransitionConstantArray))
            return fault;
        for (const int32_t index : state->m_BlendTreeConstantIndexArray)
            if (index < -1 || (index >= 0 && (static_cast<uint32_t>(index) >= state->m_BlendTreeConstantArray.size() ||
                                              state->m_BlendTreeConstantArray[index].IsNull())))
                return "a state's blend tree index is out of range";
    }
    if (const char* fault = FindTransitionFault(machine, machine.m_AnyStateTransitionConstantArray))
        return fault;
    for (const OffsetPtr<SelectorStateConstant>& selector : machine.m_SelectorStateConstantArray)
    {
        if (selector.IsNull())
            return "a selector is missing";
        for (const OffsetPtr<SelectorTransitionConstant>& transition : selector->m_TransitionConstantArray)
            if (transition.IsNull() || !ConditionsAreSet(transition->m_ConditionConstantArray) ||
                !DestinationIsValid(machine, transition->m_Destination))
                return "a selector transition is missing or leads nowhere";
    }
    return nullptr;
}

const char* FindValueFault(const ValueArrayConstant& values)
{
    uint32_t counts[kTriggerType + 1] = {};
    for (const ValueConstant& value : values.m_ValueArray)
        if (value.m_Type <= kTriggerType)
            ++counts[value.m_Type == kTriggerType ? kBoolType : value.m_Type];
    for (const ValueConstant& value : values.m_ValueArray)
    {
        const uint32_t kind = value.m_Type == kTriggerType ? kBoolType : value.m_Type;
        const bool slotted = kind == kFloatType || kind == kIntType || kind == kBoolType || kind == kPositionType ||
                             kind == kQuaternionType || kind == kScaleType;
        if (slotted && value.m_Index >= counts[kind])
            return "a parameter's slot is out of range";
    }
    return nullptr;
}
} // namespace controllerconstantdetail

void RegisterControllerConstantFormerNames()
{
    RegisterRenamedField("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterRenamedField("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    RegisterRenamedField("StateConstant", "m_ID", "m_PathID");
}

const char* FindControllerConstantFault(const ControllerConstant& constant)
{
    using namespace controllerconstantdetail;
    if (constant.m_Values.IsNull())
        return "the parameters are missing";
    if (const char* fault = FindValueFault(*constant.m_Values))
        return fault;
    if ((constant.m_StateMachineCount != 0 && constant.m_StateMachineArray.IsNull()) ||
        (constant.m_LayerCount != 0 && constant.m_LayerArray.IsNull()))
        return "the layers or state machines are missing";
    for (uint32_t i = 0; i < constant.m_StateMachineCount; ++i)
    {
        if (constant.m_StateMachineArray[i].IsNull())
            return "a state machine is missing";
        if (const char* fault = FindStateMachineFault(*constant.m_StateMachineArray[i]))
            return fault;
    }
    for (uint32_t i = 0; i < constant.m_LayerCount; ++i)
    {
        const LayerConstant* layer = constant.m_LayerArray[i].Get();
        if (layer == nullptr || layer->m_StateMachineIndex >= constant.m_StateMachineCount)
            return "a layer names no state machine";
        if (layer->m_StateMachineMotionSetIndex >=
            constant.m_StateMachineArray[layer->m_StateMachineIndex]->m_MotionSetCount)
            return "a layer's motion set is out of range";
    }
    return nullptr;
}

bool CheckControllerConstant(const ControllerConstant* constant, const char* controllerName)
{
    if (constant != nullptr && FindControllerConstantFault(*constant) == nullptr)
        return true;
    ErrorString(FormatToString("The Animator Controller (%s) you have used is not valid. Animations will not play",
                               controllerName)
                    .c_str());
    return false;
}
} // namespace kinetra
