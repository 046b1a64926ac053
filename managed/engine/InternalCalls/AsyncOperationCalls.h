#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.AsyncOperation
#define TESSALY_ASYNC_OPERATION_INTERNAL_CALLS(X)                                                                      \
    X(AsyncOperationInternalDestroy, "TessalyEngine.AsyncOperation", "InternalDestroy", "()", void(pravix::Object*))   \
    X(AsyncOperationGetIsDone, "TessalyEngine.AsyncOperation", "get_isDone", "()", bool(pravix::Object*))              \
    X(AsyncOperationGetProgress, "TessalyEngine.AsyncOperation", "get_progress", "()", float(pravix::Object*))         \
    X(AsyncOperationGetPriority, "TessalyEngine.AsyncOperation", "get_priority", "()", int32_t(pravix::Object*))       \
    X(AsyncOperationSetPriority, "TessalyEngine.AsyncOperation", "set_priority", "(System.Int32)",                     \
      void(pravix::Object*, int32_t))                                                                                  \
    X(AsyncOperationGetAllowSceneActivation, "TessalyEngine.AsyncOperation", "get_allowSceneActivation", "()",         \
      bool(pravix::Object*))                                                                                           \
    X(AsyncOperationSetAllowSceneActivation, "TessalyEngine.AsyncOperation", "set_allowSceneActivation",               \
      "(System.Boolean)", void(pravix::Object*, bool))

namespace TessalyEngine::InternalCalls
{
TESSALY_ASYNC_OPERATION_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
