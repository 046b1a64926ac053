#include "managed/engine/Events/ScriptEventBase.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Events/BoundCall.h"
#include "managed/engine/InternalCalls/ScriptEventCalls.h"

ENGINE_CLASS(ScriptEventBase, pravix::Object)
{
    using TessalyEngine::ScriptEventBase;
    c.Flags(pravix::kTypeSerializable);
    c.Implements<TessalyEngine::ISerializationCallbackReceiver>();
}

namespace TessalyEngine
{
namespace scripteventdetail
{
// Instance methods of the target's class, public and not.
constexpr int32_t kStoredListenerLookup = pravix::kBindingInstance | pravix::kBindingPublic | pravix::kBindingNonPublic;
constexpr int32_t kDownloadedListenerLookup = pravix::kBindingInstance | pravix::kBindingPublic;

pravix::RuntimeType* TypeOfClass(pravix::Class* klass)
{
    return static_cast<pravix::RuntimeType*>(klass->SystemType());
}

pravix::Array<pravix::Ref<pravix::RuntimeType>>* TypesOf(std::initializer_list<pravix::Class*> classes)
{
    auto* types = pravix::Array<pravix::Ref<pravix::RuntimeType>>::New(static_cast<int64_t>(classes.size()));
    int32_t i = 0;
    for (pravix::Class* klass : classes)
        types->Data()[i++] = TypeOfClass(klass);
    return types;
}

bool PrimitiveKindsAgree(pravix::MethodInfo* method, pravix::Array<pravix::Ref<pravix::RuntimeType>>* types)
{
    const pravix::Method& m = *method->GetMethod();
    for (size_t i = 0; i < m.parameters.size(); i++)
    {
        pravix::Class* parameter = m.parameters[i]->klass;
        const bool parameterPrimitive = parameter != nullptr && TypeOfClass(parameter)->IsPrimitive();
        if (parameterPrimitive != types->Data()[i]->IsPrimitive())
            return false;
    }
    return true;
}
} // namespace scripteventdetail

ScriptEventBase::ScriptEventBase()
    : m_Calls(pravix::NewObject<BoundCallList>()), m_StoredListeners(pravix::NewObject<StoredCallGroup>())
{
}

pravix::String* ScriptEventBase::ToString()
{
    return pravix::String::Concat(pravix::Object::ToString(),
                                  pravix::String::Concat(pravix::Str(" "), pravix::Str(GetClass()->fullName)));
}

void ScriptEventBase::OnAfterDeserialize()
{
    MarkStoredCallsDirty();
    SetEventTypeName(GetClass());
}

void ScriptEventBase::SetEventTypeName(pravix::Class* klass)
{
    m_EventTypeName = pravix::Str(klass->fullName);
}

void ScriptEventBase::MarkStoredCallsDirty()
{
    m_Calls->ClearStored();
    m_StoredCallsDirty = true;
}

void ScriptEventBase::RebuildIfDirty()
{
    if (!m_StoredCallsDirty)
        return;
    // Stays dirty when binding raises: the next invoke binds again.
    m_StoredListeners->BindAll(m_Calls, this);
    m_StoredCallsDirty = false;
}

void ScriptEventBase::AddCall(BoundCallBase* call)
{
    m_Calls->AddRuntime(call);
}

void ScriptEventBase::RemoveListener(pravix::Object* target, pravix::Object* method)
{
    m_Calls->RemoveRuntime(target, method);
}

void ScriptEventBase::Invoke(pravix::Array<pravix::Ref<pravix::Object>>* args)
{
    RebuildIfDirty();
    m_Calls->Invoke(args);
}

pravix::MethodInfo* ScriptEventBase::FindMethod(StoredCall* storedCall)
{
    pravix::Ref<StoredCall> call = storedCall;
    pravix::Ref<CallArguments> arguments = call->GetArguments();
    pravix::Class* argumentClass = ResolveStoredTypeName(arguments->GetObjectArgumentTypeName());
    return FindMethod(call->GetMethodName(), call->GetTarget(), call->GetMode(),
                      scripteventdetail::TypeOfClass(argumentClass));
}

pravix::MethodInfo* ScriptEventBase::FindMethod(pravix::String* name, pravix::Object* target, StoredCallMode mode,
                                                pravix::RuntimeType* argumentType)
{
    using scripteventdetail::TypesOf;
    switch (mode)
    {
    case StoredCallMode::FromEvent:
        return FindMethodForEvent(name, target);
    case StoredCallMode::NoArgument:
        return FindValidMethod(target, name, TypesOf({}));
    case StoredCallMode::ObjectArgument:
        return FindValidMethod(
            target, name,
            TypesOf({argumentType != nullptr ? argumentType->GetTypeClass() : TessalyEngine::Object::StaticClass()}));
    case StoredCallMode::IntArgument:
        return FindValidMethod(target, name, TypesOf({pravix::ClassOf<int32_t>()}));
    case StoredCallMode::FloatArgument:
        return FindValidMethod(target, name, TypesOf({pravix::ClassOf<float>()}));
    case StoredCallMode::StringArgument:
        return FindValidMethod(target, name, TypesOf({pravix::String::StaticClass()}));
    case StoredCallMode::BoolArgument:
        return FindValidMethod(target, name, TypesOf({pravix::ClassOf<bool>()}));
    }
    return nullptr;
}

pravix::MethodInfo* ScriptEventBase::FindValidMethod(pravix::Object* target, pravix::String* name,
                                                     pravix::Array<pravix::Ref<pravix::RuntimeType>>* argumentTypes)
{
    pravix::Ref<pravix::Object> checkedTarget = target;
    const bool fromBundle = pravix::As<TessalyEngine::Object>(target) != nullptr &&
                            InternalCalls::ScriptEventBaseIsLoadedFromAssetBundle(target);
    const int32_t lookup =
        fromBundle ? scripteventdetail::kDownloadedListenerLookup : scripteventdetail::kStoredListenerLookup;
    for (pravix::Class* current = checkedTarget->GetClass();
         current != nullptr && current != pravix::Object::StaticClass(); current = current->parent)
    {
        pravix::MethodInfo* method = scripteventdetail::TypeOfClass(current)->GetMethod(name, lookup, argumentTypes);
        if (method != nullptr && scripteventdetail::PrimitiveKindsAgree(method, argumentTypes))
            return method;
    }
    return nullptr;
}
} // namespace TessalyEngine
