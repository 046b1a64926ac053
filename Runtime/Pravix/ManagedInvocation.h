#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

// The one way native code calls a managed method: a stack record of a method, a target and up to 12
// typed arguments. A managed exception never leaves Invoke: it is logged against the context instance
// ID (unless logExceptions is cleared), handed out and the result is null. Used on one thread, which
// the runtime must know.
struct ManagedInvocation
{
    static constexpr int kMaxArguments = 12;

    enum ArgumentKind : int32_t
    {
        kArgumentBoolean = 0,
        kArgumentInt = 1,
        kArgumentFloat = 2,
        kArgumentString = 4,
        kArgumentObject = 5,
        kArgumentStruct = 6,
        kArgumentArray = 7,
        kArgumentEnum = 8,
        kArgumentInt64 = 9,
        kArgumentPointer = 10,
        kArgumentOutReference = 12,
    };

    uint64_t argumentValues[kMaxArguments];
    void* arguments[kMaxArguments];
    int32_t argumentKinds[kMaxArguments];
    int32_t argumentCount;
    ManagedMethodHandle method;
    ManagedObjectPtr target;
    void* valueTypeTarget;
    int32_t contextInstanceID;
    uint8_t logExceptions;

    explicit ManagedInvocation(ManagedMethodHandle methodHandle);
    ManagedInvocation(ManagedObjectPtr targetObject, ManagedMethodHandle methodHandle);
    ManagedInvocation(void* valueTypeTargetAddress, ManagedMethodHandle methodHandle);
    ManagedInvocation(ManagedObjectPtr targetObject, const char* methodName);
    ManagedInvocation(ManagedClassHandle klass, const char* methodName);
    ManagedInvocation(const char* imageName, const char* nameSpace, const char* className, const char* methodName);

    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    void AddString(const char* utf8);
    void AddManagedString(ManagedObjectPtr string);
    void AddObject(ManagedObjectPtr object);
    void AddStruct(void* address);
    void AddArray(ManagedObjectPtr array);
    void AddEnum(int32_t value);
    void AddInt64(int64_t value);
    void AddPointer(void* value);
    void AddOutReference(void* address);

    ManagedObjectPtr Invoke(ManagedObjectPtr* exception);
    // Null without calling when the argument count is not the method's parameter count.
    ManagedObjectPtr InvokeIfArgumentsMatch(ManagedObjectPtr* exception);
    void ClampArgumentCount();
    bool InvokeBoolean(ManagedObjectPtr* exception);
    int32_t InvokeInt(ManagedObjectPtr* exception);

private:
    void Clear();
    void AddValue(int32_t kind);
    void AddReference(int32_t kind, void* reference);
};
