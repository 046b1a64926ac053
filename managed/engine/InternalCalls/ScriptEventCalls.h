#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.ScriptEventBase
#define TESSALY_SCRIPT_EVENT_INTERNAL_CALLS(X)                                                                         \
    X(ScriptEventBaseIsLoadedFromAssetBundle, "TessalyEngine.ScriptEventBase", "Internal_IsLoadedFromAssetBundle",     \
      "(TessalyEngine.Object)", bool(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_SCRIPT_EVENT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
