#pragma once
#include "managed/engine/ComponentQueryInternalCalls.h"
#include "managed/engine/InternalCall.h"
#include "managed/engine/InternalCallList.h"

// The managed side of every internal call: TessalyEngine::InternalCalls::<nativeFunction>(arguments)
// calls the native function registered under its managed name.
namespace TessalyEngine::InternalCalls
{
TESSALY_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
TESSALY_SERVICE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
