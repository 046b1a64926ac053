#include "Runtime/Animation/Kinetra/StateMachineTransitions.h"

#include <cmath>

namespace kinetra
{
bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant& constant, const ValueArray& values)
{
    const uint32_t mode = condition.m_ConditionMode;
    if (mode == 0 || mode == 5 || mode > kConditionNotEqual)
        return false;
    const int32_t found = FindValueIndex(&constant, condition.m_EventID);
    if (found < 0)
        return false;
    const ValueConstant& parameter = constant.m_ValueArray[found];
    const float threshold = condition.m_EventThreshold;
    switch (parameter.m_Type)
    {
    case kIntType:
    {
        const float value = static_cast<float>(values.m_IntValues[parameter.m_Index]);
        switch (mode)
        {
        case kConditionEquals:
            return value == threshold;
        case kConditionNotEqual:
            return value != threshold;
        case kConditionGreater:
            return value > threshold;
        case kConditionLess:
            return value < threshold;
        default:
            return false;
        }
    }
    case kBoolType:
    case kTriggerType:
    {
        const bool value = values.m_BoolValues[parameter.m_Index];
        return mode == kConditionIf ? value : mode == kConditionIfNot ? !value : false;
    }
    case kFloatType:
    {
        const float value = values.m_FloatValues[parameter.m_Index];
        return mode == kConditionGreater ? value > threshold : mode == kConditionLess ? value < threshold : false;
    }
    default:
        return false;
    }
}

void EvaluateTransition(const TransitionConstant& transition, const TransitionTime& time, TransitionResult& result,
                        const ValueArrayConstant& constant)
{
    const auto& conditions = transition.m_ConditionConstantArray;
    result.m_Fired = !conditions.empty();
    result.m_Overshoot = 0;
    if (transition.m_HasExitTime)
    {
        const float e = transition.m_ExitTime;
        const float p = time.m_PreviousTime;
        const float c = time.m_CurrentTime;
        result.m_Fired = false;
        if (e > 1)
        {
            result.m_Fired = p < e && c >= e;
            result.m_Overshoot = c - e;
        }
        else
        {
            // An exit time within one loop is crossed in the loop the step started in or the one it ended in.
            const float ip = std::trunc(p);
            const float ic = std::trunc(c);
            if (p - ip < e && c - ip >= e)
            {
                result.m_Fired = true;
                result.m_Overshoot = (c - ip) - e;
            }
            else if (ip != ic && p - ic < e && c - ic >= e)
            {
                result.m_Fired = true;
                result.m_Overshoot = (c - ic) - e;
            }
        }
        if (!result.m_Fired)
            return;
    }
    for (const OffsetPtr<ConditionConstant>& condition : conditions)
    {
        result.m_Fired = EvaluateCondition(*condition, constant, *time.m_Values);
        if (!result.m_Fired)
            break;
    }
}

bool AllConditionsHold(const SelectorTransitionConstant& transition, const ValueArrayConstant& constant,
                       const ValueArray& values)
{
    for (const OffsetPtr<ConditionConstant>& condition : transition.m_ConditionConstantArray)
        if (!EvaluateCondition(*condition, constant, values))
            return false;
    return true;
}

void MarkTriggersForReset(const BlobArray<OffsetPtr<ConditionConstant>>& conditions, const ValueArrayConstant& constant,
                          StateMachineWorkspace& workspace)
{
    if (workspace.m_TriggerResetFlags == nullptr)
        return;
    for (const OffsetPtr<ConditionConstant>& condition : conditions)
    {
        if (condition->m_ConditionMode != kConditionIf)
            continue;
        const int32_t found = FindValueIndex(&constant, condition->m_EventID);
        if (found >= 0 && constant.m_ValueArray[found].m_Type == kTriggerType)
            workspace.m_TriggerResetFlags[constant.m_ValueArray[found].m_Index] = true;
    }
}

bool IsSenderStopped(const StateMachineInput& input)
{
    return input.m_Sender != nullptr && !input.m_Sender->SenderIsAlive();
}

uint32_t ResolveDestination(const StateMachineConstant& machine, const ValueArrayConstant& constant,
                            const ValueArray& values, uint32_t destination, const StateMachineInput& input,
                            StateMachineMemory& memory, StateMachineWorkspace& workspace)
{
    const uint32_t selectors = machine.m_SelectorStateConstantArray.size();
    for (uint32_t visited = 0; visited <= selectors; ++visited)
    {
        if (IsSenderStopped(input) || destination == 0xFFFFFFFFu)
            return 0;
        if (destination < kSelectorDestinationBase)
            return destination;
        if (destination - kSelectorDestinationBase >= selectors)
            return 0;
        const SelectorStateConstant& selector =
            *machine.m_SelectorStateConstantArray[destination - kSelectorDestinationBase];
        memory.m_TransitionType |= selector.m_IsEntry ? kTransitionThroughEntry : kTransitionThroughExit;
        if (input.m_Sender != nullptr && input.m_Sender->SenderWantsStateMachineMessages())
        {
            input.m_Sender->SendStateMachineMessage(selector.m_FullPathID, input.m_LayerIndex,
                                                    selector.m_IsEntry ? kStateMachineEnter : kStateMachineExit);
            if (IsSenderStopped(input))
                return 0;
        }
        const SelectorTransitionConstant* taken = nullptr;
        for (const OffsetPtr<SelectorTransitionConstant>& transition : selector.m_TransitionConstantArray)
            if (AllConditionsHold(*transition, constant, values))
            {
                taken = transition.Get();
                break;
            }
        if (taken == nullptr)
            return 0;
        MarkTriggersForReset(taken->m_ConditionConstantArray, constant, workspace);
        destination = taken->m_Destination;
    }
    return 0;
}

int32_t FindStateById(const StateMachineConstant& machine, uint32_t id)
{
    for (uint32_t i = 0; i < machine.m_StateConstantArray.size(); ++i)
    {
        const StateConstant& state = *machine.m_StateConstantArray[i];
        if (state.m_NameID == id || state.m_PathID == id || state.m_FullPathID == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

const TransitionConstant* CurrentTransition(const StateMachineConstant& machine, const StateMachineMemory& memory)
{
    if (memory.m_TransitionIndex < 0)
        return nullptr;
    const uint32_t index = static_cast<uint32_t>(memory.m_TransitionIndex);
    const BlobArray<OffsetPtr<TransitionConstant>>* list = &machine.m_AnyStateTransitionConstantArray;
    if (memory.m_TransitionSourceStateIndex >= 0)
    {
        const uint32_t source = static_cast<uint32_t>(memory.m_TransitionSourceStateIndex);
        if (source >= machine.m_StateConstantArray.size())
            return nullptr;
        list = &machine.m_StateConstantArray[source]->m_TransitionConstantArray;
    }
    return index < list->size() ? (*list)[index].Get() : nullptr;
}

int32_t InterruptionPassIndex(uint32_t source, int32_t kind)
{
    if (kind == 0)
        return 0;
    switch (source)
    {
    case kInterruptionSource:
        return kind == 1 ? 1 : -1;
    case kInterruptionDestination:
        return kind == 2 ? 1 : -1;
    case kInterruptionSourceThenDestination:
        return kind == 1 ? 1 : 2;
    case kInterruptionDestinationThenSource:
        return kind == 2 ? 1 : 2;
    default:
        return -1;
    }
}
} // namespace kinetra
