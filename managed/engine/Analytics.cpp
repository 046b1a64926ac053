#include "managed/engine/Analytics.h"
#include "managed/engine/EngineClass.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/InternalCalls/AnalyticsCalls.h"

ENGINE_CLASS_NAMED(TessalyEngine::Analytics::CustomEventData, pravix::Object, "TessalyEngine.Analytics",
                   "CustomEventData")
{
}

ENGINE_CLASS_NAMED(TessalyEngine::Analytics::TessalyAnalyticsHandler, pravix::Object, "TessalyEngine.Analytics",
                   "TessalyAnalyticsHandler")
{
}

ENGINE_CLASS_NAMED(TessalyEngine::Analytics::AnalyticsFacade, pravix::Object, "TessalyEngine.Analytics",
                   "AnalyticsFacade")
{
    using TessalyEngine::Analytics::AnalyticsFacade;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.StaticField("s_Handler", &AnalyticsFacade::s_Handler, pravix::kFieldPrivate);
}

namespace TessalyEngine::Analytics
{
namespace calls = TessalyEngine::InternalCalls;
using pravix::String;

CustomEventData* CustomEventData::Create(String* name)
{
    pravix::Ref<CustomEventData> data = pravix::New<CustomEventData>();
    calls::CustomEventDataInternalCreate(data.Get(), name);
    return data.Get();
}

// clang-format off
bool CustomEventData::Add(String* key, String* value) { return calls::CustomEventDataAddString(this, key, value); }
bool CustomEventData::Add(String* key, bool value) { return calls::CustomEventDataAddBool(this, key, value); }
bool CustomEventData::Add(String* key, char16_t value) { return calls::CustomEventDataAddChar(this, key, value); }
bool CustomEventData::Add(String* key, uint8_t value) { return calls::CustomEventDataAddByte(this, key, value); }
bool CustomEventData::Add(String* key, int8_t value) { return calls::CustomEventDataAddSByte(this, key, value); }
bool CustomEventData::Add(String* key, int16_t value) { return calls::CustomEventDataAddInt16(this, key, value); }
bool CustomEventData::Add(String* key, uint16_t value) { return calls::CustomEventDataAddUInt16(this, key, value); }
bool CustomEventData::Add(String* key, int32_t value) { return calls::CustomEventDataAddInt32(this, key, value); }
bool CustomEventData::Add(String* key, uint32_t value) { return calls::CustomEventDataAddUInt32(this, key, value); }
bool CustomEventData::Add(String* key, int64_t value) { return calls::CustomEventDataAddInt64(this, key, value); }
bool CustomEventData::Add(String* key, uint64_t value) { return calls::CustomEventDataAddUInt64(this, key, value); }
bool CustomEventData::Add(String* key, double value) { return calls::CustomEventDataAddDouble(this, key, value); }
// clang-format on

bool CustomEventData::Add(String* key, float value)
{
    // Through its shortest decimal form that reads back as the same float, so 0.1f goes as the double 0.1
    // and 4.0f / 3.0f as 1.3333334 (seven digits alone would drop its last one).
    char text[32];
    for (int digits = 6; digits <= 9; digits++)
    {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return Add(key, std::strtod(text, nullptr));
}

namespace
{
template <class T> bool Is(pravix::Object* value)
{
    return value->GetClass() == pravix::ClassOf<T>();
}

// An enumeration by its literal's name, any other value type by its text form.
String* ValueText(pravix::Object* value)
{
    pravix::Class* klass = value->GetClass();
    if (!klass->isEnum)
        return value->ToString();
    int64_t number = 0;
    const void* bits = pravix::UnboxAddress(value);
    switch (klass->elementSize)
    {
    case 1:
        number = *static_cast<const int8_t*>(bits);
        break;
    case 2:
        number = *static_cast<const int16_t*>(bits);
        break;
    case 4:
        number = *static_cast<const int32_t*>(bits);
        break;
    default:
        number = *static_cast<const int64_t*>(bits);
        break;
    }
    String* name = pravix::Enum::GetName(klass, number);
    return name != nullptr ? name : value->ToString();
}

template <class T> bool AddAs(CustomEventData* data, String* key, pravix::Object* value)
{
    if (!Is<T>(value))
        return false;
    data->Add(key, pravix::Unbox<T>(value));
    return true;
}
} // namespace

bool CustomEventData::Add(EventParameters* parameters)
{
    parameters->ForEach(
        [this](pravix::Ref<String>& key, pravix::Ref<pravix::Object>& entry)
        {
            pravix::Object* value = entry.Get();
            if (value == nullptr)
                Add(key.Get(), pravix::Str("null"));
            else if (Is<String>(value))
                Add(key.Get(), static_cast<String*>(value));
            else if (AddAs<char16_t>(this, key, value) || AddAs<int8_t>(this, key, value) ||
                     AddAs<uint8_t>(this, key, value) || AddAs<int16_t>(this, key, value) ||
                     AddAs<uint16_t>(this, key, value) || AddAs<int32_t>(this, key, value) ||
                     AddAs<uint32_t>(this, key, value) || AddAs<int64_t>(this, key, value) ||
                     AddAs<uint64_t>(this, key, value) || AddAs<bool>(this, key, value) ||
                     AddAs<float>(this, key, value) || AddAs<double>(this, key, value))
            {
            }
            else if (value->GetClass()->valueType)
                Add(key.Get(), ValueText(value));
            else
                pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str(
                    ("Invalid type: " + std::string(value->GetClass()->fullName) + " not supported").c_str())));
        });
    return true;
}

void CustomEventData::Dispose()
{
    calls::CustomEventDataInternalDestroy(this);
}

void CustomEventData::Finalize()
{
    // The native destroy clears the pointer: a disposed event is not destroyed again.
    if (m_Ptr != 0)
        calls::CustomEventDataInternalDestroy(this);
}

TessalyAnalyticsHandler* TessalyAnalyticsHandler::Create()
{
    pravix::Ref<TessalyAnalyticsHandler> handler = pravix::New<TessalyAnalyticsHandler>();
    calls::TessalyAnalyticsHandlerInternalCreate(handler.Get());
    return handler.Get();
}

AnalyticsResult TessalyAnalyticsHandler::SendCustomEvent(String* name)
{
    return static_cast<AnalyticsResult>(calls::TessalyAnalyticsHandlerSendCustomEventName(this, name));
}

AnalyticsResult TessalyAnalyticsHandler::SendCustomEvent(CustomEventData* data)
{
    return static_cast<AnalyticsResult>(calls::TessalyAnalyticsHandlerSendCustomEvent(this, data));
}

void TessalyAnalyticsHandler::Dispose()
{
    calls::TessalyAnalyticsHandlerInternalDestroy(this);
}

void TessalyAnalyticsHandler::Finalize()
{
    if (m_Ptr != 0)
        calls::TessalyAnalyticsHandlerInternalDestroy(this);
}

TessalyAnalyticsHandler* AnalyticsFacade::GetHandler()
{
    if (s_Handler == nullptr)
        s_Handler = TessalyAnalyticsHandler::Create();
    return s_Handler.Get();
}

AnalyticsResult AnalyticsFacade::SendCustomEvent(String* name, EventParameters* parameters)
{
    if (name == nullptr || name->Length() == 0)
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Str("Cannot set custom event name to an empty or null string")));
    TessalyAnalyticsHandler* handler = GetHandler();
    if (handler == nullptr || handler->m_Ptr == 0)
        return AnalyticsResult::NoService;
    if (parameters == nullptr)
        return handler->SendCustomEvent(name);
    CustomEventData* data = CustomEventData::Create(name);
    data->Add(parameters);
    return handler->SendCustomEvent(data);
}
} // namespace TessalyEngine::Analytics
