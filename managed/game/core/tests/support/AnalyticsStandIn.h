#pragma once
#include <cstdint>

#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/Analytics.h"

namespace Game
{
// A stand-in analytics service that takes every event and keeps nothing, for tests of code that reports
// to analytics on its way. The first service an internal call resolves to stays in use for the binary.
inline void TakeAnalyticsEvents()
{
    using TessalyEngine::Analytics::CustomEventData;
    using TessalyEngine::Analytics::TessalyAnalyticsHandler;
    pravix::RegisterInternalCall("TessalyEngine.Analytics.CustomEventData::InternalCreate",
                                 reinterpret_cast<const void*>(+[](pravix::Object* self, pravix::String*)
                                                               { static_cast<CustomEventData*>(self)->m_Ptr = 1; }));
    pravix::RegisterInternalCall(
        "TessalyEngine.Analytics.CustomEventData::InternalDestroy",
        reinterpret_cast<const void*>(+[](pravix::Object* self) { static_cast<CustomEventData*>(self)->m_Ptr = 0; }));
    pravix::RegisterInternalCall(
        "TessalyEngine.Analytics.CustomEventData::AddString",
        reinterpret_cast<const void*>(+[](pravix::Object*, pravix::String*, pravix::String*) { return true; }));
    pravix::RegisterInternalCall(
        "TessalyEngine.Analytics.CustomEventData::AddBool",
        reinterpret_cast<const void*>(+[](pravix::Object*, pravix::String*, bool) { return true; }));
    pravix::RegisterInternalCall(
        "TessalyEngine.Analytics.CustomEventData::AddDouble",
        reinterpret_cast<const void*>(+[](pravix::Object*, pravix::String*, double) { return true; }));
    pravix::RegisterInternalCall(
        "TessalyEngine.Analytics.CustomEventData::AddInt32",
        reinterpret_cast<const void*>(+[](pravix::Object*, pravix::String*, int32_t) { return true; }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.TessalyAnalyticsHandler::InternalCreate",
                                 reinterpret_cast<const void*>(+[](pravix::Object* self) {
                                     static_cast<TessalyAnalyticsHandler*>(self)->m_Ptr = 1;
                                 }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.TessalyAnalyticsHandler::InternalDestroy",
                                 reinterpret_cast<const void*>(+[](pravix::Object* self) {
                                     static_cast<TessalyAnalyticsHandler*>(self)->m_Ptr = 0;
                                 }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.TessalyAnalyticsHandler::SendCustomEvent",
                                 reinterpret_cast<const void*>(+[](pravix::Object*, pravix::Object*) { return 0; }));
}

} // namespace Game
