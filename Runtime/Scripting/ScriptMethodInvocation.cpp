#include "Runtime/Scripting/ScriptMethodInvocation.h"

#include <cmath>
#include <string>

#include "Platform/Pravix/ElementType.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/Coroutines.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace scriptmethodinvocationdetail
{
int32_t KindOfClass(ManagedClassHandle klass)
{
    return ManagedTypeGetKind(ManagedClassGetType(klass));
}

bool IsNumericKind(int32_t kind)
{
    return kind >= pravix::kElementBoolean && kind <= pravix::kElementR8;
}

double NumericValue(ManagedObjectPtr box, int32_t kind)
{
    const void* value = ManagedObjectUnbox(box);
    switch (kind)
    {
    case pravix::kElementI4:
        return *static_cast<const int32_t*>(value);
    case pravix::kElementR4:
        return *static_cast<const float*>(value);
    default:
        return *static_cast<const double*>(value);
    }
}

// The one widening or narrowing the engine does itself: between Int32, Single and Double, truncating
// toward zero into Int32. Null where the pair is not one of those.
ManagedObjectPtr ConvertNumber(ManagedObjectPtr argument, int32_t from, int32_t to)
{
    const ScriptingManager* manager = ScriptingManagerInstance();
    if (manager == nullptr)
        return nullptr;
    const CommonManagedClasses& common = manager->GetCommonClasses();
    const bool fromNumber = from == pravix::kElementI4 || from == pravix::kElementR4 || from == pravix::kElementR8;
    if (!fromNumber)
        return nullptr;
    const double value = NumericValue(argument, from);
    if (to == pravix::kElementR8 && from != pravix::kElementR8 && common.doubleClass != nullptr)
        return ManagedValueBox(common.doubleClass, &value);
    if (to == pravix::kElementR4 && from != pravix::kElementR4 && common.single != nullptr)
    {
        const float single = static_cast<float>(value);
        return ManagedValueBox(common.single, &single);
    }
    if (to == pravix::kElementI4 && from != pravix::kElementI4 && common.int32 != nullptr && std::isfinite(value) &&
        std::fabs(value) < 2147483648.0)
    {
        const int32_t truncated = static_cast<int32_t>(value);
        return ManagedValueBox(common.int32, &truncated);
    }
    return nullptr;
}

// Adds the argument converted for the method's one parameter; false when the engine does not convert
// it itself.
bool AddConvertedArgument(ManagedInvocation& invocation, ManagedObjectPtr argument)
{
    ManagedTypeHandle parameterType = ManagedMethodGetParameterType(invocation.method, 0);
    const int32_t parameterKind = ManagedTypeGetKind(parameterType);
    ManagedClassHandle parameterClass = ManagedClassFromType(parameterType);
    ManagedClassHandle argumentClass = ManagedObjectGetClass(argument);
    const int32_t argumentKind = KindOfClass(argumentClass);
    if (IsNumericKind(parameterKind))
    {
        if (argumentKind == parameterKind)
        {
            invocation.AddStruct(ManagedObjectUnbox(argument));
            return true;
        }
        ManagedObjectPtr converted = ConvertNumber(argument, argumentKind, parameterKind);
        if (converted == nullptr)
            return false;
        invocation.AddStruct(ManagedObjectUnbox(converted));
        return true;
    }
    switch (parameterKind)
    {
    case pravix::kElementString:
        if (argumentKind != pravix::kElementString)
            return false;
        break;
    case pravix::kElementObject:
        break;
    case pravix::kElementValueType:
        if (argumentClass != parameterClass)
            return false;
        invocation.AddStruct(ManagedObjectUnbox(argument));
        return true;
    case pravix::kElementClass:
        if (!ManagedClassHasParent(argumentClass, parameterClass))
            return false;
        break;
    default:
        return false;
    }
    invocation.AddObject(argument);
    return true;
}

void ReportArgumentCountRefusal(PravixBehaviour& behaviour, ManagedMethodHandle method, int32_t parameterCount,
                                bool withArgument)
{
    const char* name = ManagedMethodGetName(method);
    std::string text =
        FormatToString("Failed to call function %s of class %s\n", name, behaviour.GetScriptClassName().c_str());
    text += FormatToString(withArgument ? "Calling function %s with 1 parameter but the function requires %d."
                                        : "Calling function %s with no parameters but the function requires %d.",
                           name, parameterCount);
    ErrorStringObject(text.c_str(), behaviour.GetInstanceID());
}
} // namespace scriptmethodinvocationdetail

ManagedObjectPtr InvokeMethodWithOptionalArgument(PravixBehaviour& behaviour, ManagedMethodHandle method,
                                                  ManagedObjectPtr argument, ManagedObjectPtr* exception)
{
    using namespace scriptmethodinvocationdetail;
    *exception = nullptr;
    const int32_t parameterCount = ManagedMethodParameterCount(method);
    if (parameterCount >= 1 && (argument == nullptr || parameterCount >= 2))
    {
        ReportArgumentCountRefusal(behaviour, method, parameterCount, argument != nullptr);
        return nullptr;
    }
    ManagedInvocation invocation(behaviour.GetInstance(), method);
    invocation.contextInstanceID = behaviour.GetInstanceID();
    invocation.logExceptions = 0;
    if (parameterCount == 0 || AddConvertedArgument(invocation, argument))
        return invocation.Invoke(exception);

    // The managed side finds the member and converts the argument by its own rules.
    ManagedMethodHandle invokeMember = GetEngineManagedTypeTable().setupCoroutineInvokeMember;
    if (!invokeMember)
        return nullptr;
    ManagedInvocation byMember(invokeMember);
    byMember.contextInstanceID = behaviour.GetInstanceID();
    byMember.logExceptions = 0;
    byMember.AddObject(behaviour.GetInstance());
    byMember.AddString(ManagedMethodGetName(method));
    byMember.AddObject(argument);
    return byMember.Invoke(exception);
}

CoroutineRecord* InvokeMethodOrStartCoroutine(PravixBehaviour& behaviour, ManagedMethodHandle method,
                                              ManagedObjectPtr argument)
{
    const int32_t instanceID = behaviour.GetInstanceID();
    ManagedObjectPtr instance = behaviour.GetInstance();
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr result = InvokeMethodWithOptionalArgument(behaviour, method, argument, &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, instanceID, nullptr);
        return nullptr;
    }
    // The method may have destroyed its own component.
    if (result == nullptr || ManagedObjectGetNative(instance) == nullptr)
        return nullptr;
    return StartCoroutineIfEnumerator(behaviour, method, result);
}
