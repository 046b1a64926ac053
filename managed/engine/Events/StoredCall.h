#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Object.h"
#include "managed/engine/Serialization.h"

namespace TessalyEngine
{
class BoundCallBase;
class BoundCallList;
class ScriptEventBase;

// How a stored listener's method is looked up and what it is given.
enum class StoredCallMode : int32_t
{
    FromEvent = 0,
    NoArgument = 1,
    ObjectArgument = 2,
    IntArgument = 3,
    FloatArgument = 4,
    StringArgument = 5,
    BoolArgument = 6,
};

// Off (0) never binds; 1 and 2 bind alike.
enum class StoredCallState : int32_t
{
    Off = 0,
    EditorAndRuntime = 1,
    RuntimeOnly = 2,
};
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::StoredCallMode)
PRAVIX_ENUM(TessalyEngine::StoredCallState)

namespace TessalyEngine
{
// The stored argument values of one stored listener.
class CallArguments : public pravix::Object, public ISerializationCallbackReceiver
{
    PRAVIX_OBJECT(CallArguments, pravix::Object)
public:
    CallArguments() = default;

    TessalyEngine::Object* GetObjectArgument() const { return m_ObjectArg; }
    pravix::String* GetObjectArgumentTypeName() const { return m_ObjectArgTypeName; }
    int32_t GetIntArgument() const { return m_IntArg; }
    float GetFloatArgument() const { return m_FloatArg; }
    pravix::String* GetStringArgument() const { return m_StringArg; }
    bool GetBoolArgument() const { return m_BoolArg; }

    // Cuts an image-qualified type name before its version, culture or key part.
    void TidyTypeName();
    PRAVIX_VIRTUAL_MESSAGE(void, OnBeforeSerialize) override { TidyTypeName(); }
    PRAVIX_VIRTUAL_MESSAGE(void, OnAfterDeserialize) override { TidyTypeName(); }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD_WAS(m_ObjectArg, "objectArgument", pravix::kFieldPrivate, pravix::Ref<TessalyEngine::Object>);
    SERIALIZED_FIELD_WAS(m_ObjectArgTypeName, "objectArgumentAssemblyTypeName", pravix::kFieldPrivate,
                         pravix::Ref<pravix::String>);
    SERIALIZED_FIELD_WAS(m_IntArg, "intArgument", pravix::kFieldPrivate, int32_t) = 0;
    SERIALIZED_FIELD_WAS(m_FloatArg, "floatArgument", pravix::kFieldPrivate, float) = 0.0f;
    SERIALIZED_FIELD_WAS(m_StringArg, "stringArgument", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD(m_BoolArg, pravix::kFieldPrivate, bool) = false;
};

// One stored listener: a target engine object, the name of its method, how the method is called and
// the stored values.
class StoredCall : public pravix::Object
{
    PRAVIX_OBJECT(StoredCall, pravix::Object)
public:
    StoredCall();

    TessalyEngine::Object* GetTarget() const { return m_TargetObject; }
    pravix::String* GetMethodName() const { return m_Method; }
    StoredCallMode GetMode() const { return m_ListenerMode; }
    CallArguments* GetArguments() const { return m_Args; }
    StoredCallState GetState() const { return m_State; }

    // The target is alive and the method name is not empty.
    bool IsValid();
    // The bound call for the event, or null when it is off or its method is not found.
    BoundCallBase* MakeBoundCall(ScriptEventBase* event);
    // The call with the stored object argument, its parameter narrowed to the stored type name's class;
    // a live argument of another class is passed as null.
    static BoundCallBase* MakeObjectArgumentCall(TessalyEngine::Object* target, pravix::MethodInfo* method,
                                                 CallArguments* arguments);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD_WAS(m_TargetObject, "instance", pravix::kFieldPrivate, pravix::Ref<TessalyEngine::Object>);
    SERIALIZED_FIELD_WAS(m_Method, "methodName", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD_WAS(m_ListenerMode, "mode", pravix::kFieldPrivate, StoredCallMode) = StoredCallMode::FromEvent;
    SERIALIZED_FIELD_WAS(m_Args, "arguments", pravix::kFieldPrivate, pravix::Ref<CallArguments>);
    PRAVIX_FIELD_DESCRIBED(m_State, pravix::kFieldPrivate,
                           FIELD_SERIALIZED FIELD_FORMERLY("enabled") FIELD_FORMERLY("m_Enabled"),
                           StoredCallState) = StoredCallState::RuntimeOnly;
};

// The serialized list of an event's stored listeners.
class StoredCallGroup : public pravix::Object
{
    PRAVIX_OBJECT(StoredCallGroup, pravix::Object)
public:
    using Entries = pravix::List<pravix::Ref<StoredCall>>;

    StoredCallGroup();

    Entries* GetEntries() const { return m_Entries; }
    // Binds each valid stored call, in order, into the event's persistent list.
    void BindAll(BoundCallList* lists, ScriptEventBase* event);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD_WAS(m_Entries, "m_Listeners", pravix::kFieldPrivate, pravix::Ref<Entries>);
};

// The class a stored type name names: the name completed with the engine's own image when it names
// none, then the name as it stands, else the engine object class.
pravix::Class* ResolveStoredTypeName(pravix::String* typeName);
} // namespace TessalyEngine
