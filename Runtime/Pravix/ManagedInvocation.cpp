#include "Runtime/Pravix/ManagedInvocation.h"

#include <cstring>

#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

ManagedInvocation::ManagedInvocation(ManagedMethodHandle methodHandle) : method(methodHandle)
{
    Clear();
}

ManagedInvocation::ManagedInvocation(ManagedObjectPtr targetObject, ManagedMethodHandle methodHandle)
    : method(methodHandle)
{
    Clear();
    target = targetObject;
}

ManagedInvocation::ManagedInvocation(void* valueTypeTargetAddress, ManagedMethodHandle methodHandle)
    : method(methodHandle)
{
    Clear();
    valueTypeTarget = valueTypeTargetAddress;
}

ManagedInvocation::ManagedInvocation(ManagedObjectPtr targetObject, const char* methodName)
{
    Clear();
    target = targetObject;
    method = FindManagedMethod(ManagedObjectGetClass(targetObject), methodName, -1);
}

ManagedInvocation::ManagedInvocation(ManagedClassHandle klass, const char* methodName)
{
    Clear();
    method = FindManagedMethod(klass, methodName, -1);
}

ManagedInvocation::ManagedInvocation(const char* imageName, const char* nameSpace, const char* className,
                                     const char* methodName)
{
    Clear();
    ManagedClassHandle klass = FindManagedClassInImage(imageName, nameSpace, className);
    if (klass != nullptr)
        method = FindManagedMethod(klass, methodName, -1);
}

void ManagedInvocation::Clear()
{
    std::memset(argumentValues, 0, sizeof(argumentValues));
    argumentCount = 0;
    target = nullptr;
    valueTypeTarget = nullptr;
    contextInstanceID = 0;
    logExceptions = 1;
}

void ManagedInvocation::AddValue(int32_t kind)
{
    arguments[argumentCount] = &argumentValues[argumentCount];
    argumentKinds[argumentCount] = kind;
    argumentCount++;
}

void ManagedInvocation::AddReference(int32_t kind, void* reference)
{
    arguments[argumentCount] = reference;
    argumentKinds[argumentCount] = kind;
    argumentCount++;
}

void ManagedInvocation::AddBoolean(bool value)
{
    *reinterpret_cast<uint8_t*>(&argumentValues[argumentCount]) = value ? 1 : 0;
    AddValue(kArgumentBoolean);
}

void ManagedInvocation::AddInt(int32_t value)
{
    std::memcpy(&argumentValues[argumentCount], &value, sizeof(value));
    AddValue(kArgumentInt);
}

void ManagedInvocation::AddFloat(float value)
{
    std::memcpy(&argumentValues[argumentCount], &value, sizeof(value));
    AddValue(kArgumentFloat);
}

void ManagedInvocation::AddString(const char* utf8)
{
    AddReference(kArgumentString, ManagedStringNew(utf8));
}

void ManagedInvocation::AddManagedString(ManagedObjectPtr string)
{
    AddReference(kArgumentString, string);
}

void ManagedInvocation::AddObject(ManagedObjectPtr object)
{
    AddReference(kArgumentObject, object);
}

void ManagedInvocation::AddStruct(void* address)
{
    AddReference(kArgumentStruct, address);
}

void ManagedInvocation::AddArray(ManagedObjectPtr array)
{
    AddReference(kArgumentArray, array);
}

void ManagedInvocation::AddEnum(int32_t value)
{
    std::memcpy(&argumentValues[argumentCount], &value, sizeof(value));
    AddValue(kArgumentEnum);
}

void ManagedInvocation::AddInt64(int64_t value)
{
    std::memcpy(&argumentValues[argumentCount], &value, sizeof(value));
    AddValue(kArgumentInt64);
}

void ManagedInvocation::AddPointer(void* value)
{
    std::memcpy(&argumentValues[argumentCount], &value, sizeof(value));
    AddValue(kArgumentPointer);
}

void ManagedInvocation::AddOutReference(void* address)
{
    AddReference(kArgumentOutReference, address);
}

ManagedObjectPtr ManagedInvocation::Invoke(ManagedObjectPtr* exception)
{
    *exception = nullptr;
    void* callTarget = target != nullptr ? static_cast<void*>(target) : valueTypeTarget;
    ManagedObjectPtr result = InvokeManagedMethod(method, callTarget, arguments, exception);
    if (*exception == nullptr)
        return result;
    if (logExceptions)
        LogManagedException(*exception, contextInstanceID, nullptr);
    return nullptr;
}

ManagedObjectPtr ManagedInvocation::InvokeIfArgumentsMatch(ManagedObjectPtr* exception)
{
    ManagedObjectPtr local = nullptr;
    ManagedObjectPtr* out = exception != nullptr ? exception : &local;
    if (argumentCount != ManagedMethodParameterCount(method))
    {
        *out = nullptr;
        return nullptr;
    }
    return Invoke(out);
}

void ManagedInvocation::ClampArgumentCount()
{
    const int32_t parameters = ManagedMethodParameterCount(method);
    if (argumentCount > parameters)
        argumentCount = parameters;
}

bool ManagedInvocation::InvokeBoolean(ManagedObjectPtr* exception)
{
    ManagedObjectPtr result = Invoke(exception);
    if (*exception != nullptr || result == nullptr)
        return false;
    return *static_cast<const bool*>(ManagedObjectUnbox(result));
}

int32_t ManagedInvocation::InvokeInt(ManagedObjectPtr* exception)
{
    ManagedObjectPtr result = Invoke(exception);
    if (*exception != nullptr || result == nullptr)
        return 0;
    int32_t value;
    std::memcpy(&value, ManagedObjectUnbox(result), sizeof(value));
    return value;
}
