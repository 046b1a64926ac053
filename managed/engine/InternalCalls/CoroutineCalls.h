#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Coroutine
#define TESSALY_COROUTINE_INTERNAL_CALLS(X)                                                                            \
    X(CoroutineReleaseCoroutine, "TessalyEngine.Coroutine", "ReleaseCoroutine", "()", void(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_COROUTINE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
