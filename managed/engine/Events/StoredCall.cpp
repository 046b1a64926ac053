#include "managed/engine/Events/StoredCall.h"
#include "managed/engine/EngineClass.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Events/BoundCall.h"
#include "managed/engine/Events/ScriptEventBase.h"

ENGINE_ENUM(StoredCallMode)
{
    using TessalyEngine::StoredCallMode;
    c.Literal("FromEvent", StoredCallMode::FromEvent);
    c.Literal("NoArgument", StoredCallMode::NoArgument);
    c.Literal("ObjectArgument", StoredCallMode::ObjectArgument);
    c.Literal("IntArgument", StoredCallMode::IntArgument);
    c.Literal("FloatArgument", StoredCallMode::FloatArgument);
    c.Literal("StringArgument", StoredCallMode::StringArgument);
    c.Literal("BoolArgument", StoredCallMode::BoolArgument);
}
ENGINE_ENUM(StoredCallState)
{
    using TessalyEngine::StoredCallState;
    c.Literal("Off", StoredCallState::Off);
    c.Literal("EditorAndRuntime", StoredCallState::EditorAndRuntime);
    c.Literal("RuntimeOnly", StoredCallState::RuntimeOnly);
}

ENGINE_CLASS(CallArguments, pravix::Object)
{
    using TessalyEngine::CallArguments;
    c.Flags(pravix::kTypeSerializable);
    c.Implements<TessalyEngine::ISerializationCallbackReceiver>();
}
ENGINE_CLASS(StoredCall, pravix::Object)
{
    using TessalyEngine::StoredCall;
    c.Flags(pravix::kTypeSerializable);
}
ENGINE_CLASS(StoredCallGroup, pravix::Object)
{
    using TessalyEngine::StoredCallGroup;
    c.Flags(pravix::kTypeSerializable);
}

namespace TessalyEngine
{
namespace storedcalldetail
{
// The parts of an image-qualified type name after the type and image names.
constexpr const char16_t* kQualifierMarkers[] = {u", Version=", u", Culture=", u", PublicKeyToken="};
constexpr const char* kEngineImageQualifier = ", TessalyEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// "Namespace.Name, Image[, qualifiers]" in the image "Image.dll"; null when either is missing.
pravix::Class* FindQualified(const std::string& qualified)
{
    const size_t comma = qualified.find(',');
    const std::string typeName = Trim(qualified.substr(0, comma));
    const size_t imageEnd = qualified.find(',', comma + 1);
    const std::string imageName = Trim(qualified.substr(comma + 1, imageEnd - comma - 1)) + ".dll";
    pravix::Image* image = pravix::FindImage(imageName.c_str());
    if (image == nullptr)
        return nullptr;
    const size_t dot = typeName.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? std::string() : typeName.substr(0, dot);
    const std::string name = dot == std::string::npos ? typeName : typeName.substr(dot + 1);
    return image->FindClass(nameSpace.c_str(), name.c_str());
}
} // namespace storedcalldetail

pravix::Class* ResolveStoredTypeName(pravix::String* typeName)
{
    using namespace storedcalldetail;
    if (pravix::String::IsNullOrEmpty(typeName))
        return TessalyEngine::Object::StaticClass();
    const std::string name = typeName->ToUTF8();
    const std::string qualified = name.find(',') == std::string::npos ? name + kEngineImageQualifier : name;
    if (pravix::Class* found = FindQualified(qualified))
        return found;
    if (pravix::Class* found = pravix::FindClassByFullName(name.c_str()))
        return found;
    return TessalyEngine::Object::StaticClass();
}

void CallArguments::TidyTypeName()
{
    if (pravix::String::IsNullOrEmpty(m_ObjectArgTypeName))
        return;
    int32_t cut = -1;
    for (const char16_t* marker : storedcalldetail::kQualifierMarkers)
    {
        const int32_t at = m_ObjectArgTypeName->IndexOf(pravix::String::FromUTF16(marker));
        if (at >= 0 && (cut < 0 || at < cut))
            cut = at;
    }
    if (cut >= 0)
        m_ObjectArgTypeName = m_ObjectArgTypeName->Substring(0, cut);
}

StoredCall::StoredCall() : m_Args(pravix::NewObject<CallArguments>()) {}

bool StoredCall::IsValid()
{
    return TessalyEngine::Object::IsAlive(m_TargetObject) && !pravix::String::IsNullOrEmpty(m_Method);
}

BoundCallBase* StoredCall::MakeBoundCall(ScriptEventBase* event)
{
    if (event == nullptr || m_State == StoredCallState::Off)
        return nullptr;
    pravix::MethodInfo* method = event->FindMethod(this);
    if (method == nullptr)
        return nullptr;
    switch (m_ListenerMode)
    {
    case StoredCallMode::FromEvent:
        return event->MakeEventCall(m_TargetObject, method);
    case StoredCallMode::NoArgument:
        return pravix::NewObject<BoundCall<>>(m_TargetObject.Get(), method);
    case StoredCallMode::ObjectArgument:
        return MakeObjectArgumentCall(m_TargetObject, method, m_Args);
    case StoredCallMode::IntArgument:
        return pravix::NewObject<FixedArgumentCall<int32_t>>(m_TargetObject.Get(), method, m_Args->GetIntArgument());
    case StoredCallMode::FloatArgument:
        return pravix::NewObject<FixedArgumentCall<float>>(m_TargetObject.Get(), method, m_Args->GetFloatArgument());
    case StoredCallMode::StringArgument:
        return pravix::NewObject<FixedArgumentCall<pravix::String*>>(m_TargetObject.Get(), method,
                                                                     m_Args->GetStringArgument());
    case StoredCallMode::BoolArgument:
        return pravix::NewObject<FixedArgumentCall<bool>>(m_TargetObject.Get(), method, m_Args->GetBoolArgument());
    }
    return nullptr;
}

BoundCallBase* StoredCall::MakeObjectArgumentCall(TessalyEngine::Object* target, pravix::MethodInfo* method,
                                                  CallArguments* arguments)
{
    pravix::Ref<CallArguments> checkedArguments = arguments;
    pravix::Class* argumentClass = ResolveStoredTypeName(checkedArguments->GetObjectArgumentTypeName());
    pravix::Object* value = arguments->GetObjectArgument();
    if (TessalyEngine::Object::IsAlive(static_cast<TessalyEngine::Object*>(value)) &&
        !pravix::IsInstanceOf(value, argumentClass))
        value = nullptr;
    // One compiled form serves every reference type: the resolved class travels with the call.
    return pravix::NewObject<FixedArgumentCall<pravix::Object*>>(target, method, value, argumentClass);
}

StoredCallGroup::StoredCallGroup() : m_Entries(pravix::NewObject<Entries>()) {}

void StoredCallGroup::BindAll(BoundCallList* lists, ScriptEventBase* event)
{
    for (int32_t i = 0; i < m_Entries->Count(); i++)
    {
        pravix::Ref<StoredCall> call = (*m_Entries)[i];
        if (!call->IsValid())
            continue;
        if (BoundCallBase* bound = call->MakeBoundCall(event))
            pravix::Ref<BoundCallList>(lists)->AddStored(bound);
    }
}
} // namespace TessalyEngine
