#include "Runtime/Animation/StateMachineMessageFinders.h"

#include <initializer_list>

#include "Runtime/Pravix/AnimationManagedTypeTable.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
constexpr const char* kStateMessages[] = {"OnStateEnter", "OnStateExit", "OnStateUpdate", "OnStateMove", "OnStateIK"};
constexpr const char* kStateMachineMessages[] = {"OnStateMachineEnter", "OnStateMachineExit"};

bool ParametersAre(ManagedMethodHandle method, std::initializer_list<ManagedClassHandle> expected)
{
    int32_t index = 0;
    for (ManagedClassHandle klass : expected)
    {
        if (klass == nullptr || ManagedClassFromType(ManagedMethodGetParameterType(method, index++)) != klass)
            return false;
    }
    return true;
}

ManagedClassHandle Int32Class()
{
    const ScriptingManager* manager = ScriptingManagerInstance();
    return manager != nullptr ? manager->GetCommonClasses().int32 : nullptr;
}

bool OnBehaviourBase(ManagedMethodHandle method)
{
    const ManagedClassHandle base = GetEngineManagedTypeTable().stateMachineBehaviour;
    return base != nullptr && ManagedMethodGetClass(method) == base;
}
} // namespace

ManagedMethodHandle StateMessageMethodFinder(ManagedMethodHandle method, ManagedClassHandle, Object*)
{
    if (OnBehaviourBase(method))
        return ManagedMethodHandle();
    const AnimationManagedTypeTable& types = GetAnimationManagedTypeTable();
    switch (ManagedMethodParameterCount(method))
    {
    case 4:
        return ParametersAre(method,
                             {types.animator, types.animatorStateInfo, Int32Class(), types.animatorControllerPlayable})
                   ? method
                   : ManagedMethodHandle();
    case 3:
        return ParametersAre(method, {types.animator, types.animatorStateInfo, Int32Class()}) ? method
                                                                                              : ManagedMethodHandle();
    default:
        return method;
    }
}

ManagedMethodHandle StateMachineMessageMethodFinder(ManagedMethodHandle method, ManagedClassHandle, Object*)
{
    if (OnBehaviourBase(method))
        return ManagedMethodHandle();
    const AnimationManagedTypeTable& types = GetAnimationManagedTypeTable();
    switch (ManagedMethodParameterCount(method))
    {
    case 3:
        return ParametersAre(method, {types.animator, Int32Class(), types.animatorControllerPlayable})
                   ? method
                   : ManagedMethodHandle();
    case 2:
        return ParametersAre(method, {types.animator, Int32Class()}) ? method : ManagedMethodHandle();
    default:
        return method;
    }
}

void RegisterStateMachineMessageSlots()
{
    int32_t slot = kFirstAnimationStateSlot;
    for (const char* name : kStateMessages)
        RegisterScriptMessageSlot(slot++, &StateMessageMethodFinder, name);
    for (const char* name : kStateMachineMessages)
        RegisterScriptMessageSlot(slot++, &StateMachineMessageMethodFinder, name);
}

void ClearStateMachineMessageSlots()
{
    for (int32_t slot = kFirstAnimationStateSlot; slot <= kLastAnimationStateSlot; ++slot)
        RegisterScriptMessageSlot(slot, nullptr, nullptr);
}
