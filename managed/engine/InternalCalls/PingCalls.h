#pragma once
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Ping: the object's first field holds its native ping record, zero once destroyed.
#define TESSALY_PING_INTERNAL_CALLS(X)                                                                                 \
    X(PingConstruct, "TessalyEngine.Ping", ".ctor", "(System.String)", void(pravix::Object*, pravix::String*))         \
    X(PingDestroyPing, "TessalyEngine.Ping", "DestroyPing", "()", void(pravix::Object*))                               \
    X(PingGetIsDone, "TessalyEngine.Ping", "get_isDone", "()", bool(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_PING_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
