#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.UnhandledExceptionHandler
#define TESSALY_UNHANDLED_EXCEPTION_HANDLER_INTERNAL_CALLS(X)                                                          \
    X(UnhandledExceptionHandlerNativeUnhandledExceptionHandler, "TessalyEngine.UnhandledExceptionHandler",             \
      "NativeUnhandledExceptionHandler", "()", void())

namespace TessalyEngine::InternalCalls
{
TESSALY_UNHANDLED_EXCEPTION_HANDLER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
