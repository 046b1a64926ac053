#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Analytics: the engine's analytics service collects, limits and uploads; these calls only
// carry one event's parameters and the sends' result codes.
#define TESSALY_CUSTOM_EVENT_DATA_INTERNAL_CALLS(X)                                                                    \
    X(CustomEventDataInternalCreate, "TessalyEngine.Analytics.CustomEventData", "InternalCreate", "(System.String)",   \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(CustomEventDataInternalDestroy, "TessalyEngine.Analytics.CustomEventData", "InternalDestroy", "()",              \
      void(pravix::Object*))                                                                                           \
    X(CustomEventDataAddString, "TessalyEngine.Analytics.CustomEventData", "AddString",                                \
      "(System.String,System.String)", bool(pravix::Object*, pravix::String*, pravix::String*))                        \
    X(CustomEventDataAddBool, "TessalyEngine.Analytics.CustomEventData", "AddBool", "(System.String,System.Boolean)",  \
      bool(pravix::Object*, pravix::String*, bool))                                                                    \
    X(CustomEventDataAddChar, "TessalyEngine.Analytics.CustomEventData", "AddChar", "(System.String,System.Char)",     \
      bool(pravix::Object*, pravix::String*, char16_t))                                                                \
    X(CustomEventDataAddByte, "TessalyEngine.Analytics.CustomEventData", "AddByte", "(System.String,System.Byte)",     \
      bool(pravix::Object*, pravix::String*, uint8_t))                                                                 \
    X(CustomEventDataAddSByte, "TessalyEngine.Analytics.CustomEventData", "AddSByte", "(System.String,System.SByte)",  \
      bool(pravix::Object*, pravix::String*, int8_t))                                                                  \
    X(CustomEventDataAddInt16, "TessalyEngine.Analytics.CustomEventData", "AddInt16", "(System.String,System.Int16)",  \
      bool(pravix::Object*, pravix::String*, int16_t))                                                                 \
    X(CustomEventDataAddUInt16, "TessalyEngine.Analytics.CustomEventData", "AddUInt16",                                \
      "(System.String,System.UInt16)", bool(pravix::Object*, pravix::String*, uint16_t))                               \
    X(CustomEventDataAddInt32, "TessalyEngine.Analytics.CustomEventData", "AddInt32", "(System.String,System.Int32)",  \
      bool(pravix::Object*, pravix::String*, int32_t))                                                                 \
    X(CustomEventDataAddUInt32, "TessalyEngine.Analytics.CustomEventData", "AddUInt32",                                \
      "(System.String,System.UInt32)", bool(pravix::Object*, pravix::String*, uint32_t))                               \
    X(CustomEventDataAddInt64, "TessalyEngine.Analytics.CustomEventData", "AddInt64", "(System.String,System.Int64)",  \
      bool(pravix::Object*, pravix::String*, int64_t))                                                                 \
    X(CustomEventDataAddUInt64, "TessalyEngine.Analytics.CustomEventData", "AddUInt64",                                \
      "(System.String,System.UInt64)", bool(pravix::Object*, pravix::String*, uint64_t))                               \
    X(CustomEventDataAddDouble, "TessalyEngine.Analytics.CustomEventData", "AddDouble",                                \
      "(System.String,System.Double)", bool(pravix::Object*, pravix::String*, double))

#define TESSALY_ANALYTICS_HANDLER_INTERNAL_CALLS(X)                                                                    \
    X(TessalyAnalyticsHandlerInternalCreate, "TessalyEngine.Analytics.TessalyAnalyticsHandler", "InternalCreate",      \
      "()", void(pravix::Object*))                                                                                     \
    X(TessalyAnalyticsHandlerInternalDestroy, "TessalyEngine.Analytics.TessalyAnalyticsHandler", "InternalDestroy",    \
      "()", void(pravix::Object*))                                                                                     \
    X(TessalyAnalyticsHandlerSendCustomEventName, "TessalyEngine.Analytics.TessalyAnalyticsHandler",                   \
      "SendCustomEventName", "(System.String)", int32_t(pravix::Object*, pravix::String*))                             \
    X(TessalyAnalyticsHandlerSendCustomEvent, "TessalyEngine.Analytics.TessalyAnalyticsHandler", "SendCustomEvent",    \
      "(TessalyEngine.Analytics.CustomEventData)", int32_t(pravix::Object*, pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_CUSTOM_EVENT_DATA_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
TESSALY_ANALYTICS_HANDLER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
