#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

#include <string>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/StringView.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Serialization.h"
#include "managed/game/core/GameClass.h"

// Only the configuration is stored; the caches are rebuilt by resolution. A fixed argument value has no
// stored form (it may be any object), so authored arguments name a source and a member.
GAME_CLASS(EventDelegate, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

GAME_CLASS(EventDelegate::Argument, pravix::Object)
{
    c.DeclaringClass<Game::EventDelegate>();
    c.Flags(pravix::kTypeSerializable);
}

namespace Game
{
using TessalyEngine::PravixBehaviour;

namespace
{
constexpr const char* kErrorPrefix = "Failed to call ";
constexpr const char* kMemberSeparator = ".";
constexpr const char* kMessageSeparator = ": ";
constexpr const char* kExpectedLabel = "\n  Expected: ";
constexpr const char* kReceivedLabel = "\n  Received: ";
constexpr const char* kListSeparator = ", ";
constexpr const char* kNoArguments = "(no arguments)";
constexpr const char* kClosing = "\n";
constexpr const char* kToStringSeparator = "/";
constexpr const char* kNoMethodSuffix = " [delegate]";
constexpr const char* kDirectMarker = "[delegate]";

// The handler's bound object when it is a script component.
PravixBehaviour* ComponentOf(EventDelegate::Handler* handler)
{
    return handler == nullptr ? nullptr : pravix::As<PravixBehaviour>(handler->GetTarget());
}

bool SameName(pravix::String* a, pravix::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->View() == b->View();
}

pravix::Object* ReadField(const pravix::Field* field, pravix::Object* source)
{
    void* address = (field->flags & pravix::kFieldStatic) != 0
                        ? field->staticAddress
                        : static_cast<void*>(reinterpret_cast<char*>(source) + field->offset);
    pravix::Class* type = field->type->klass;
    if (type->valueType)
        return pravix::Box(type, address);
    return *static_cast<pravix::Object**>(address);
}

const pravix::Field* FindPublicField(pravix::Class* klass, const char* name)
{
    const pravix::Field* field = klass->FindField(name);
    return field != nullptr && (field->flags & pravix::kFieldAccessMask) == pravix::kFieldPublic ? field : nullptr;
}

// A property is its getter: "get_" and its name, without parameters.
const pravix::Method* FindPublicGetter(pravix::Class* klass, pravix::String* name)
{
    auto* type = static_cast<pravix::RuntimeType*>(klass->SystemType());
    pravix::String* getter = pravix::String::Concat(pravix::Literal<"get_">(), name);
    auto* noTypes = pravix::Array<pravix::Ref<pravix::RuntimeType>>::New(0);
    pravix::MethodInfo* found = type->GetMethod(getter,
                                                pravix::kBindingPublic | pravix::kBindingInstance |
                                                    pravix::kBindingStatic | pravix::kBindingFlattenHierarchy,
                                                noTypes);
    return found == nullptr ? nullptr : found->GetMethod();
}

void AppendTypes(pravix::StringBuilder* text, int32_t count, pravix::Class* (*typeAt)(void*, int32_t), void* owner)
{
    if (count == 0)
    {
        text->Append(pravix::Str(kNoArguments));
        return;
    }
    for (int32_t i = 0; i < count; i++)
    {
        if (i > 0)
            text->Append(pravix::Str(kListSeparator));
        text->Append(pravix::Str(typeAt(owner, i)->fullName));
    }
}
} // namespace

EventDelegate::Argument::Argument(TessalyEngine::Object* inSource, pravix::String* inMemberName)
    : source(inSource), memberName(inMemberName)
{
}

EventDelegate::Argument::Argument(pravix::Object* inValue) : value(inValue) {}

pravix::Object* EventDelegate::Argument::GetValue()
{
    if (value)
        return value.Get();
    if (!m_IsLookedUp)
    {
        m_IsLookedUp = true;
        m_CachedProperty = nullptr;
        m_CachedField = nullptr;
        if (TessalyEngine::Object::IsAlive(source.Get()) && !pravix::String::IsNullOrEmpty(memberName.Get()))
        {
            pravix::Class* klass = source->GetClass();
            m_CachedProperty = FindPublicGetter(klass, memberName.Get());
            if (m_CachedProperty == nullptr)
                m_CachedField = FindPublicField(klass, memberName->ToUTF8().c_str());
        }
    }
    if (m_CachedProperty != nullptr)
        return pravix::MethodInfo::For(m_CachedProperty)->Invoke(source.Get(), nullptr);
    if (m_CachedField != nullptr)
        return ReadField(m_CachedField, source.Get());
    if (TessalyEngine::Object::IsAlive(source.Get()))
        return source.Get();
    return nullptr;
}

pravix::Class* EventDelegate::Argument::GetValueType()
{
    if (value)
        return value->GetClass();
    if (!TessalyEngine::Object::IsAlive(source.Get()))
        return pravix::ClassOf<void>();
    return source->GetClass();
}

void EventDelegate::ResetCaches()
{
    m_CachedHandler = nullptr;
    m_IsDirect = false;
    m_IsResolved = false;
    m_Arguments = nullptr;
    m_ResolvedMethod = nullptr;
}

void EventDelegate::Clear()
{
    m_Target = nullptr;
    m_MethodName = nullptr;
    ResetCaches();
    m_ArgumentValues = nullptr;
}

void EventDelegate::SetTarget(PravixBehaviour* target)
{
    m_Target = target;
    ResetCaches();
}

void EventDelegate::SetMethodName(pravix::String* methodName)
{
    m_MethodName = methodName;
    ResetCaches();
}

void EventDelegate::SetTargetMethod(PravixBehaviour* target, pravix::String* methodName)
{
    Clear();
    m_Target = target;
    m_MethodName = methodName;
}

void EventDelegate::SetHandler(Handler* handler)
{
    Clear();
    if (!IsValidHandler(handler))
        return;
    PravixBehaviour* component = ComponentOf(handler);
    m_Target = component;
    pravix::String* name = MethodNameOf(handler);
    // Only a method the reflection tables name can be looked up again later.
    if (!TessalyEngine::Object::IsAlive(component) || name == nullptr)
    {
        m_IsDirect = true;
        m_CachedHandler = handler;
        return;
    }
    m_MethodName = name;
}

pravix::String* EventDelegate::MethodNameOf(Handler* handler)
{
    const pravix::Method* method = handler == nullptr ? nullptr : handler->GetMethod();
    return method == nullptr ? nullptr : pravix::Str(method->name);
}

pravix::Array<pravix::Ref<EventDelegate::Argument>>* EventDelegate::GetArguments()
{
    if (!m_IsResolved)
        Resolve();
    return m_Arguments.Get();
}

void EventDelegate::Resolve()
{
    m_IsResolved = true;
    if (m_IsDirect)
        return;
    if (m_CachedHandler && TessalyEngine::Object::AreSame(ComponentOf(m_CachedHandler.Get()), m_Target.Get()) &&
        SameName(MethodNameOf(m_CachedHandler.Get()), m_MethodName.Get()))
        return;
    PravixBehaviour* target = m_Target.Get();
    if (!TessalyEngine::Object::IsAlive(target) || pravix::String::IsNullOrEmpty(m_MethodName.Get()))
        return;
    m_ResolvedMethod = nullptr;
    // The most derived class that has exactly one method of the name holds it; a class with several
    // (overloads) is passed over for its base.
    for (pravix::Class* klass = target->GetClass(); klass != nullptr && m_ResolvedMethod == nullptr;
         klass = klass->parent)
    {
        auto* type = static_cast<pravix::RuntimeType*>(klass->SystemType());
        try
        {
            pravix::MethodInfo* found = type->GetMethod(m_MethodName.Get(),
                                                        pravix::kBindingInstance | pravix::kBindingPublic |
                                                            pravix::kBindingNonPublic | pravix::kBindingDeclaredOnly,
                                                        nullptr);
            if (found != nullptr)
                m_ResolvedMethod = found->GetMethod();
        }
        catch (pravix::AmbiguousMatchException*)
        {
        }
    }
    pravix::String* className = pravix::Str(target->GetClass()->fullName);
    if (m_ResolvedMethod == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(pravix::String::Concat(pravix::Str("Could not find method '"), m_MethodName.Get()),
                                   pravix::String::Concat(pravix::Str("' on "), className)),
            target);
        return;
    }
    if (m_ResolvedMethod->returnType->kind != pravix::kElementVoid)
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(
                pravix::String::Concat(className, pravix::Str(kMemberSeparator)),
                pravix::String::Concat(m_MethodName.Get(), pravix::Str(" must have a void return type."))),
            target);
        return;
    }
    const int32_t count = static_cast<int32_t>(m_ResolvedMethod->parameters.size());
    if (count == 0)
    {
        m_CachedHandler = Handler::Bind(target, m_ResolvedMethod);
        m_ArgumentValues = nullptr;
        m_Arguments = nullptr;
        return;
    }
    m_CachedHandler = nullptr;
    if (!m_Arguments || m_Arguments->Length() != count)
    {
        m_Arguments = pravix::Array<pravix::Ref<Argument>>::New(count);
        for (int32_t i = 0; i < count; i++)
            m_Arguments->Data()[i] = pravix::New<Argument>();
    }
    for (int32_t i = 0; i < count; i++)
        m_Arguments->Data()[i]->expectedType = m_ResolvedMethod->parameters[i]->klass;
}

void EventDelegate::RequireLiveTarget() const
{
    if (!m_IsDirect && m_Target.Get() != nullptr && !TessalyEngine::Object::IsAlive(m_Target.Get()))
        pravix::ThrowNullReference();
}

bool EventDelegate::Run()
{
    if (!m_IsResolved)
        Resolve();
    if (m_CachedHandler)
    {
        RequireLiveTarget();
        m_CachedHandler->Invoke();
        return true;
    }
    if (m_ResolvedMethod == nullptr)
        return false;
    RequireLiveTarget();
    pravix::MethodInfo* method = pravix::MethodInfo::For(m_ResolvedMethod);
    if (!m_Arguments || m_Arguments->Length() == 0)
    {
        method->Invoke(m_Target.Get(), nullptr);
        return true;
    }
    const int32_t count = m_Arguments->Length();
    if (!m_ArgumentValues || m_ArgumentValues->Length() != count)
        m_ArgumentValues = pravix::Array<pravix::Ref<pravix::Object>>::New(count);
    for (int32_t i = 0; i < count; i++)
        m_ArgumentValues->Data()[i] = m_Arguments->Data()[i]->GetValue();
    bool fitted = true;
    try
    {
        method->Invoke(m_Target.Get(), m_ArgumentValues.Get());
    }
    catch (pravix::ArgumentException* error)
    {
        LogArgumentError(error);
        fitted = false;
    }
    for (int32_t i = 0; i < count; i++)
    {
        if ((m_ResolvedMethod->ParameterMarks(static_cast<size_t>(i)) &
             (pravix::kParameterIn | pravix::kParameterOut)) != 0)
            m_Arguments->Data()[i]->value = m_ArgumentValues->Data()[i];
        m_ArgumentValues->Data()[i] = nullptr;
    }
    return fitted;
}

void EventDelegate::LogArgumentError(pravix::Exception* error) const
{
    pravix::Ref<pravix::StringBuilder> text = pravix::New<pravix::StringBuilder>();
    text->Append(pravix::Str(kErrorPrefix));
    if (TessalyEngine::Object::IsAlive(m_Target.Get()))
    {
        text->Append(pravix::Str(m_Target->GetClass()->fullName));
        text->Append(pravix::Str(kMemberSeparator));
    }
    text->Append(m_MethodName.Get());
    text->Append(pravix::Str(kMessageSeparator));
    text->Append(error->GetMessage());
    text->Append(pravix::Str(kExpectedLabel));
    AppendTypes(
        text.Get(), static_cast<int32_t>(m_ResolvedMethod->parameters.size()),
        [](void* owner, int32_t i) { return static_cast<const pravix::Method*>(owner)->parameters[i]->klass; },
        const_cast<pravix::Method*>(m_ResolvedMethod));
    text->Append(pravix::Str(kReceivedLabel));
    AppendTypes(
        text.Get(), m_Arguments->Length(),
        [](void* owner, int32_t i)
        { return static_cast<pravix::Array<pravix::Ref<Argument>>*>(owner)->Data()[i]->GetValueType(); },
        m_Arguments.Get());
    text->Append(pravix::Str(kClosing));
    TessalyEngine::Debug::WriteError(text->ToString());
}

bool EventDelegate::IsValid()
{
    if (!m_IsResolved)
        Resolve();
    if (m_IsDirect && m_CachedHandler)
        return true;
    return TessalyEngine::Object::IsAlive(m_Target.Get()) && !pravix::String::IsNullOrEmpty(m_MethodName.Get());
}

bool EventDelegate::IsEnabled()
{
    if (!m_IsResolved)
        Resolve();
    if (m_IsDirect && m_CachedHandler)
        return true;
    if (!TessalyEngine::Object::IsAlive(m_Target.Get()))
        return false;
    return m_Target->GetEnabled();
}

bool EventDelegate::Equals(pravix::Object* value)
{
    if (value == nullptr)
        return !IsValid();
    if (auto* handler = pravix::As<Handler>(value))
        return Equals(handler);
    if (auto* other = pravix::As<EventDelegate>(value))
        return Equals(other);
    return false;
}

bool EventDelegate::Equals(Handler* handler)
{
    if (handler == nullptr)
        return !IsValid();
    if (m_CachedHandler && m_CachedHandler->Equals(handler))
        return true;
    return TessalyEngine::Object::AreSame(m_Target.Get(), ComponentOf(handler)) &&
           SameName(m_MethodName.Get(), MethodNameOf(handler));
}

bool EventDelegate::Equals(EventDelegate* other)
{
    if (other == nullptr)
        return !IsValid();
    return TessalyEngine::Object::AreSame(m_Target.Get(), other->m_Target.Get()) &&
           SameName(m_MethodName.Get(), other->m_MethodName.Get());
}

int32_t EventDelegate::GetHashCode()
{
    static const int32_t hash = pravix::Literal<"EventDelegate">()->GetHashCode();
    return hash;
}

pravix::String* EventDelegate::ToString()
{
    if (!TessalyEngine::Object::IsAlive(m_Target.Get()))
        return m_IsDirect ? pravix::Str(kDirectMarker) : nullptr;
    const char* fullName = m_Target->GetClass()->fullName;
    const char* name = fullName;
    for (const char* c = fullName + 1; *c != '\0'; c++)
    {
        if (*c == '.')
            name = c + 1;
    }
    pravix::String* text = pravix::Str(name);
    if (pravix::String::IsNullOrEmpty(m_MethodName.Get()))
        return pravix::String::Concat(text, pravix::Str(kNoMethodSuffix));
    return pravix::String::Concat(pravix::String::Concat(text, pravix::Str(kToStringSeparator)), m_MethodName.Get());
}

void EventDelegate::RunAll(EntryList* list)
{
    if (list == nullptr)
        return;
    int32_t i = 0;
    while (i < list->Count())
    {
        pravix::Ref<EventDelegate> entry = (*list)[i];
        if (!entry)
        {
            i++;
            continue;
        }
        try
        {
            entry->Run();
        }
        catch (pravix::Exception* error)
        {
            pravix::Exception* reported = error->GetInnerException() != nullptr ? error->GetInnerException() : error;
            TessalyEngine::Debug::WriteError(reported->GetMessage());
        }
        if (i >= list->Count())
            break;
        if ((*list)[i].Get() == entry.Get())
        {
            if (entry->oneShot)
                list->RemoveAt(i);
            else
                i++;
        }
    }
}

bool EventDelegate::IsValidList(EntryList* list)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->Count(); i++)
    {
        EventDelegate* entry = (*list)[i].Get();
        if (entry != nullptr && entry->IsValid())
            return true;
    }
    return false;
}

EventDelegate* EventDelegate::SetList(EntryList* list, Handler* handler)
{
    if (list == nullptr)
        return nullptr;
    pravix::Ref<EventDelegate> entry = pravix::New<EventDelegate>(handler);
    list->Clear();
    list->Add(entry);
    return entry.Get();
}

void EventDelegate::SetList(EntryList* list, EventDelegate* entry)
{
    if (list == nullptr)
        return;
    list->Clear();
    list->Add(entry);
}

EventDelegate* EventDelegate::Add(EntryList* list, Handler* handler, bool oneShot)
{
    if (list == nullptr)
    {
        TessalyEngine::Debug::WriteWarning(pravix::Str("Attempting to add a callback to a list that's null"));
        return nullptr;
    }
    for (int32_t i = 0; i < list->Count(); i++)
    {
        EventDelegate* entry = (*list)[i].Get();
        if (entry != nullptr && entry->Equals(handler))
            return entry;
    }
    pravix::Ref<EventDelegate> entry = pravix::New<EventDelegate>(handler);
    entry->oneShot = oneShot;
    list->Add(entry);
    return entry.Get();
}

void EventDelegate::Add(EntryList* list, EventDelegate* entry, bool oneShot)
{
    if (entry->m_IsDirect || !TessalyEngine::Object::IsAlive(entry->m_Target.Get()) ||
        pravix::String::IsNullOrEmpty(entry->m_MethodName.Get()))
    {
        Add(list, entry->m_CachedHandler.Get(), oneShot);
        return;
    }
    if (list == nullptr)
    {
        TessalyEngine::Debug::WriteWarning(pravix::Str("Attempting to add a callback to a list that's null"));
        return;
    }
    for (int32_t i = 0; i < list->Count(); i++)
    {
        EventDelegate* listed = (*list)[i].Get();
        if (listed != nullptr && listed->Equals(entry))
            return;
    }
    pravix::Ref<EventDelegate> copy = pravix::New<EventDelegate>(entry->m_Target.Get(), entry->m_MethodName.Get());
    copy->oneShot = oneShot;
    if (entry->m_Arguments && entry->m_Arguments->Length() > 0)
    {
        const int32_t count = entry->m_Arguments->Length();
        copy->m_Arguments = pravix::Array<pravix::Ref<Argument>>::New(count);
        for (int32_t i = 0; i < count; i++)
            copy->m_Arguments->Data()[i] = entry->m_Arguments->Data()[i];
    }
    list->Add(copy);
}

template <class Value> bool EventDelegate::RemoveFirst(EntryList* list, Value value)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->Count(); i++)
    {
        EventDelegate* entry = (*list)[i].Get();
        if (entry != nullptr && entry->Equals(value))
        {
            list->RemoveAt(i);
            return true;
        }
    }
    return false;
}

bool EventDelegate::Remove(EntryList* list, Handler* handler)
{
    return RemoveFirst(list, handler);
}

bool EventDelegate::Remove(EntryList* list, EventDelegate* entry)
{
    return RemoveFirst(list, entry);
}
} // namespace Game
