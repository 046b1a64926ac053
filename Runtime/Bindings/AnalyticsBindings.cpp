#include "Runtime/Bindings/AnalyticsBindings.h"

#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/CloudServices/TessalyAnalytics.h"
#include "Runtime/CloudServices/TessalyAnalyticsManager.h"
#include "Runtime/CloudServices/UserCustomEvent.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

using TessalyEngine::Analytics::TessalyAnalytics;
using TessalyEngine::Analytics::UserCustomEvent;

namespace analyticsbindingsdetail
{
UserCustomEvent& EventOrThrow(pravix::Object* self)
{
    auto* event = self != nullptr ? static_cast<UserCustomEvent*>(ManagedObjectGetNativePointer(self)) : nullptr;
    if (event == nullptr)
        RaiseManagedNullReferenceException("UserCustomEvent has already been destroyed");
    return *event;
}

TessalyAnalytics* ServiceOf(pravix::Object* self)
{
    return self != nullptr ? static_cast<TessalyAnalytics*>(ManagedObjectGetNativePointer(self)) : nullptr;
}
} // namespace analyticsbindingsdetail

using namespace analyticsbindingsdetail;

void CustomEventDataInternalCreate(pravix::Object* self, pravix::String* name)
{
    ManagedObjectSetNativePointer(self, new UserCustomEvent(StringArgumentToUTF8(name)));
}

void CustomEventDataInternalDestroy(pravix::Object* self)
{
    auto* event = self != nullptr ? static_cast<UserCustomEvent*>(ManagedObjectGetNativePointer(self)) : nullptr;
    if (event == nullptr)
        return;
    ManagedObjectSetNativePointer(self, nullptr);
    delete event;
}

bool CustomEventDataAddString(pravix::Object* self, pravix::String* key, pravix::String* value)
{
    return EventOrThrow(self).AddString(StringArgumentToUTF8(key), StringArgumentToUTF8(value));
}

bool CustomEventDataAddBool(pravix::Object* self, pravix::String* key, bool value)
{
    return EventOrThrow(self).AddBool(StringArgumentToUTF8(key), value);
}

bool CustomEventDataAddChar(pravix::Object* self, pravix::String* key, char16_t value)
{
    return EventOrThrow(self).AddInt(StringArgumentToUTF8(key), int32_t(value));
}

bool CustomEventDataAddByte(pravix::Object* self, pravix::String* key, uint8_t value)
{
    return EventOrThrow(self).AddInt(StringArgumentToUTF8(key), int32_t(value));
}

bool CustomEventDataAddSByte(pravix::Object* self, pravix::String* key, int8_t value)
{
    return EventOrThrow(self).AddInt(StringArgumentToUTF8(key), int32_t(value));
}

bool CustomEventDataAddInt16(pravix::Object* self, pravix::String* key, int16_t value)
{
    return EventOrThrow(self).AddInt(StringArgumentToUTF8(key), int32_t(value));
}

bool CustomEventDataAddUInt16(pravix::Object* self, pravix::String* key, uint16_t value)
{
    return EventOrThrow(self).AddInt(StringArgumentToUTF8(key), int32_t(value));
}

bool CustomEventDataAddInt32(pravix::Object* self, pravix::String* key, int32_t value)
{
    return EventOrThrow(self).AddInt(StringArgumentToUTF8(key), value);
}

bool CustomEventDataAddUInt32(pravix::Object* self, pravix::String* key, uint32_t value)
{
    return EventOrThrow(self).AddUInt(StringArgumentToUTF8(key), value);
}

bool CustomEventDataAddInt64(pravix::Object* self, pravix::String* key, int64_t value)
{
    return EventOrThrow(self).AddLong(StringArgumentToUTF8(key), uint64_t(value));
}

bool CustomEventDataAddUInt64(pravix::Object* self, pravix::String* key, uint64_t value)
{
    return EventOrThrow(self).AddLong(StringArgumentToUTF8(key), value);
}

bool CustomEventDataAddDouble(pravix::Object* self, pravix::String* key, double value)
{
    return EventOrThrow(self).AddDouble(StringArgumentToUTF8(key), value);
}

void TessalyAnalyticsHandlerInternalCreate(pravix::Object* self)
{
    TessalyAnalyticsManager* manager = TessalyAnalyticsManager::Get();
    if (manager == nullptr)
        return;
    TessalyAnalytics& service = manager->GetAnalytics();
    service.AddRef();
    ManagedObjectSetNativePointer(self, &service);
}

void TessalyAnalyticsHandlerInternalDestroy(pravix::Object* self)
{
    TessalyAnalytics* service = ServiceOf(self);
    if (service == nullptr)
        return;
    ManagedObjectSetNativePointer(self, nullptr);
    service->Release();
}

int32_t TessalyAnalyticsHandlerSendCustomEventName(pravix::Object* self, pravix::String* name)
{
    if (name == nullptr)
        RaiseManagedNullReferenceException("customEventName is null");
    TessalyAnalytics* service = ServiceOf(self);
    if (service == nullptr)
        return TessalyEngine::Analytics::kCustomEventNoAnalytics;
    return service->SendCustomEventName(StringArgumentToUTF8(name));
}

int32_t TessalyAnalyticsHandlerSendCustomEvent(pravix::Object* self, pravix::Object* event)
{
    auto* native = event != nullptr ? static_cast<UserCustomEvent*>(ManagedObjectGetNativePointer(event)) : nullptr;
    if (native == nullptr)
        RaiseManagedNullReferenceException("UserCustomEvent is null");
    TessalyAnalytics* service = ServiceOf(self);
    if (service == nullptr)
        return TessalyEngine::Analytics::kCustomEventNoAnalytics;
    return service->SendCustomEvent(*native);
}
