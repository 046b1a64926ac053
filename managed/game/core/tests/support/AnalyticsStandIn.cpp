#include "managed/game/core/tests/support/AnalyticsStandIn.h"

#include <cstdint>
#include <cstdio>

#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/Analytics.h"
#include "managed/engine/InternalCalls/AnalyticsCalls.h"

namespace Game
{
namespace
{
using pravix::Object;
using pravix::String;
using TessalyEngine::Analytics::CustomEventData;
using TessalyEngine::Analytics::TessalyAnalyticsHandler;
namespace calls = TessalyEngine::InternalCalls;

std::string Text(String* s)
{
    return s == nullptr ? "<null>" : s->ToUTF8();
}

// An event's pointer is its place in the record plus one; a cleared record drops later adds.
bool Append(Object* self, String* key, const std::string& value)
{
    const intptr_t place = static_cast<CustomEventData*>(self)->m_Ptr;
    std::vector<RecordedAnalyticsEvent>& events = RecordedAnalyticsEvents();
    if (place > 0 && size_t(place) <= events.size())
        events[size_t(place) - 1].values.push_back(Text(key) + "=" + value);
    return true;
}

template <class T> void RegisterAdd(const char* signature)
{
    pravix::RegisterInternalCall(signature, reinterpret_cast<const void*>(+[](Object* self, String* key, T value) {
                                     return Append(self, key, std::to_string(value));
                                 }));
}

void CreateEvent(Object* self, String* name)
{
    RecordedAnalyticsEvents().push_back({Text(name), {}});
    static_cast<CustomEventData*>(self)->m_Ptr = intptr_t(RecordedAnalyticsEvents().size());
}
} // namespace

std::string RecordedAnalyticsEvent::Line() const
{
    std::string line = name + ":";
    for (const std::string& value : values)
        line += " " + value;
    return line;
}

std::vector<RecordedAnalyticsEvent>& RecordedAnalyticsEvents()
{
    static std::vector<RecordedAnalyticsEvent> events;
    return events;
}

void RouteAnalyticsToRecorder()
{
    pravix::RegisterInternalCall(calls::CustomEventDataInternalCreateSignature,
                                 reinterpret_cast<const void*>(&CreateEvent));
    pravix::RegisterInternalCall(
        calls::CustomEventDataInternalDestroySignature,
        reinterpret_cast<const void*>(+[](Object* self) { static_cast<CustomEventData*>(self)->m_Ptr = 0; }));
    pravix::RegisterInternalCall(calls::CustomEventDataAddStringSignature,
                                 reinterpret_cast<const void*>(+[](Object* self, String* key, String* value)
                                                               { return Append(self, key, Text(value)); }));
    pravix::RegisterInternalCall(calls::CustomEventDataAddBoolSignature,
                                 reinterpret_cast<const void*>(+[](Object* self, String* key, bool value) {
                                     return Append(self, key, value ? "true" : "false");
                                 }));
    pravix::RegisterInternalCall(calls::CustomEventDataAddDoubleSignature,
                                 reinterpret_cast<const void*>(+[](Object* self, String* key, double value)
                                                               {
                                                                   char text[32];
                                                                   std::snprintf(text, sizeof(text), "%.9g", value);
                                                                   return Append(self, key, text);
                                                               }));
    pravix::RegisterInternalCall(calls::CustomEventDataAddCharSignature,
                                 reinterpret_cast<const void*>(+[](Object* self, String* key, char16_t value)
                                                               { return Append(self, key, std::to_string(value)); }));
    RegisterAdd<uint8_t>(calls::CustomEventDataAddByteSignature);
    RegisterAdd<int8_t>(calls::CustomEventDataAddSByteSignature);
    RegisterAdd<int16_t>(calls::CustomEventDataAddInt16Signature);
    RegisterAdd<uint16_t>(calls::CustomEventDataAddUInt16Signature);
    RegisterAdd<int32_t>(calls::CustomEventDataAddInt32Signature);
    RegisterAdd<uint32_t>(calls::CustomEventDataAddUInt32Signature);
    RegisterAdd<int64_t>(calls::CustomEventDataAddInt64Signature);
    RegisterAdd<uint64_t>(calls::CustomEventDataAddUInt64Signature);

    // The handler's pointer only says a service is there; nothing reads it.
    pravix::RegisterInternalCall(
        calls::TessalyAnalyticsHandlerInternalCreateSignature,
        reinterpret_cast<const void*>(+[](Object* self) { static_cast<TessalyAnalyticsHandler*>(self)->m_Ptr = 1; }));
    pravix::RegisterInternalCall(
        calls::TessalyAnalyticsHandlerInternalDestroySignature,
        reinterpret_cast<const void*>(+[](Object* self) { static_cast<TessalyAnalyticsHandler*>(self)->m_Ptr = 0; }));
    pravix::RegisterInternalCall(
        calls::TessalyAnalyticsHandlerSendCustomEventNameSignature,
        reinterpret_cast<const void*>(+[](Object*, String* name)
                                      {
                                          RecordedAnalyticsEvents().push_back({Text(name), {}});
                                          return 0;
                                      }));
    pravix::RegisterInternalCall(calls::TessalyAnalyticsHandlerSendCustomEventSignature,
                                 reinterpret_cast<const void*>(+[](Object*, Object*) { return 0; }));
}
} // namespace Game
