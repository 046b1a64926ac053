#include "managed/game/uitoolkit/interaction/KitePropertyReference.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Application.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KitePropertyReference, pravix::Object) {}

namespace Game
{
using pravix::Class;
using pravix::String;

namespace
{
constexpr int32_t kPublicInstance =
    pravix::kBindingPublic | pravix::kBindingInstance | pravix::kBindingFlattenHierarchy;

pravix::RuntimeType* TypeOf(Class* klass)
{
    return static_cast<pravix::RuntimeType*>(klass->SystemType());
}
} // namespace

KitePropertyReference::KitePropertyReference(TessalyEngine::Component* newTarget, String* newName)
    : target(newTarget), name(newName)
{
}

void KitePropertyReference::SetTarget(TessalyEngine::Component* value)
{
    target = value;
    ClearCaches();
}

void KitePropertyReference::SetName(String* value)
{
    name = value;
    ClearCaches();
}

void KitePropertyReference::Reset(TessalyEngine::Component* newTarget, String* newName)
{
    target = newTarget;
    name = newName;
}

void KitePropertyReference::Clear()
{
    target = nullptr;
    name = nullptr;
}

void KitePropertyReference::ClearCaches()
{
    cachedField = nullptr;
    cachedProperty = nullptr;
}

bool KitePropertyReference::IsValid()
{
    return TessalyEngine::Object::IsAlive(target) && !String::IsNullOrEmpty(name);
}

bool KitePropertyReference::IsEnabled()
{
    if (!TessalyEngine::Object::IsAlive(target))
        return false;
    auto* behaviour = pravix::As<TessalyEngine::Behaviour>(target.Get());
    return behaviour == nullptr || behaviour->GetEnabled();
}

bool KitePropertyReference::Cache()
{
    if (!IsValid())
    {
        ClearCaches();
        return false;
    }
    pravix::RuntimeType* type = TypeOf(target->GetClass());
    cachedField = type->GetField(name, kPublicInstance);
    cachedProperty = type->GetProperty(name, kPublicInstance);
    return cachedField.Get() != nullptr || cachedProperty.Get() != nullptr;
}

void KitePropertyReference::Resolve()
{
    if (cachedField.Get() == nullptr && cachedProperty.Get() == nullptr && IsValid())
        Cache();
}

pravix::Object* KitePropertyReference::Get()
{
    Resolve();
    if (cachedProperty.Get() != nullptr)
        return cachedProperty->CanRead() ? cachedProperty->GetValue(target) : nullptr;
    if (cachedField.Get() != nullptr)
        return cachedField->GetValue(target);
    return nullptr;
}

Class* KitePropertyReference::GetPropertyType()
{
    Resolve();
    if (cachedProperty.Get() != nullptr)
        return cachedProperty->GetPropertyType()->GetTypeClass();
    if (cachedField.Get() != nullptr)
        return cachedField->GetFieldType()->GetTypeClass();
    return pravix::ClassOf<void>();
}

bool KitePropertyReference::Set(pravix::Object* value)
{
    Resolve();
    if (cachedField.Get() == nullptr && cachedProperty.Get() == nullptr)
        return false;
    if (value == nullptr)
    {
        try
        {
            if (cachedProperty.Get() == nullptr)
            {
                cachedField->SetValue(target, nullptr);
                return true;
            }
            if (cachedProperty->CanWrite())
            {
                cachedProperty->SetValue(target, nullptr);
                return true;
            }
        }
        catch (pravix::ArgumentException*)
        {
            return false;
        }
    }
    pravix::Ref<pravix::Object> converted = value;
    if (!Convert(converted))
    {
        if (TessalyEngine::Application::GetIsPlaying())
        {
            String* from = value != nullptr ? TypeOf(value->GetClass())->ToString() : NullText();
            TessalyEngine::Debug::WriteError(
                String::Concat(String::Concat(ConversionPrefix(), from),
                               String::Concat(ConversionJoin(), TypeOf(GetPropertyType())->ToString())));
        }
        return false;
    }
    if (cachedField.Get() != nullptr)
    {
        cachedField->SetValue(target, converted);
        return true;
    }
    if (!cachedProperty->CanWrite())
        return false;
    cachedProperty->SetValue(target, converted);
    return true;
}

bool KitePropertyReference::Convert(pravix::Ref<pravix::Object>& value)
{
    if (!TessalyEngine::Object::IsAlive(target))
        return false;
    Class* to = GetPropertyType();
    Class* from = nullptr;
    if (value.Get() != nullptr)
        from = value->GetClass();
    else if (!to->valueType)
        from = to;
    else
        return false;
    return Convert(value, from, to);
}

bool KitePropertyReference::Convert(pravix::Ref<pravix::Object>& value, Class* from, Class* to)
{
    if (to->IsAssignableFrom(from))
        return true;
    if (to == pravix::ClassOf<String>())
    {
        value = value.Get() != nullptr ? value->ToString() : NullText();
        return true;
    }
    if (value.Get() == nullptr)
        return false;
    if (to == pravix::ClassOf<int32_t>())
    {
        if (from == pravix::ClassOf<String>())
        {
            int32_t parsed = 0;
            if (!pravix::Int32::TryParse(static_cast<String*>(value.Get()), parsed))
                return false;
            value = pravix::BoxValue(parsed);
            return true;
        }
        if (from == pravix::ClassOf<float>())
        {
            value = pravix::BoxValue(TessalyEngine::Mathf::RoundToInteger(pravix::Unbox<float>(value)));
            return true;
        }
        return false;
    }
    if (to == pravix::ClassOf<float>() && from == pravix::ClassOf<String>())
    {
        double parsed = 0;
        if (!pravix::Double::TryParse(static_cast<String*>(value.Get()), nullptr, parsed))
            return false;
        value = pravix::BoxValue(static_cast<float>(parsed));
        return true;
    }
    return false;
}

bool KitePropertyReference::Convert(Class* from, Class* to)
{
    pravix::Ref<pravix::Object> nothing;
    return Convert(nothing, from, to);
}

bool KitePropertyReference::Convert(pravix::Ref<pravix::Object>& value, Class* to)
{
    return Convert(value, value.Get() != nullptr ? value->GetClass() : to, to);
}

bool KitePropertyReference::Equals(pravix::Object* other)
{
    if (other == nullptr)
        return !IsValid();
    auto* reference = pravix::As<KitePropertyReference>(other);
    if (reference == nullptr)
        return false;
    const bool sameName = (name.Get() == nullptr) == (reference->name.Get() == nullptr) &&
                          (name.Get() == nullptr || *name == *reference->name);
    return TessalyEngine::Object::AreSame(target, reference->target) && sameName;
}

int32_t KitePropertyReference::GetHashCode()
{
    // Every reference shares one hash: equality may change with the target's life.
    static const int32_t hash = pravix::Literal<"KitePropertyReference">()->GetHashCode();
    return hash;
}

String* KitePropertyReference::ToString()
{
    return ToString(target, name);
}

String* KitePropertyReference::ToString(TessalyEngine::Component* component, String* memberName)
{
    if (!TessalyEngine::Object::IsAlive(component))
        return nullptr;
    String* typeName = pravix::Str(component->GetClass()->name);
    return String::Concat(String::Concat(typeName, Separator()),
                          String::IsNullOrEmpty(memberName) ? NoNamePlaceholder() : memberName);
}
} // namespace Game
