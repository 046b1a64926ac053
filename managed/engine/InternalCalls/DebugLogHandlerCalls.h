#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.DebugLogHandler
#define TESSALY_DEBUG_LOG_HANDLER_INTERNAL_CALLS(X)                                                                    \
    X(DebugLogHandlerInternalLog, "TessalyEngine.DebugLogHandler", "Internal_Log",                                     \
      "(TessalyEngine.LogType,System.String,TessalyEngine.Object)", void(int32_t, pravix::String*, pravix::Object*))   \
    X(DebugLogHandlerInternalLogException, "TessalyEngine.DebugLogHandler", "Internal_LogException",                   \
      "(System.Exception,TessalyEngine.Object)", void(pravix::Object*, pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_DEBUG_LOG_HANDLER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
