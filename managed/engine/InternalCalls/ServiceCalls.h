#pragma once
#include "managed/engine/InternalCall.h"
#include "managed/engine/ServiceInternalCallList.h"

// The wrappers of the calls the application shell implements (ServiceInternalCallList.h, which the shell
// expands alone to register them).
namespace TessalyEngine::InternalCalls
{
TESSALY_SERVICE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
