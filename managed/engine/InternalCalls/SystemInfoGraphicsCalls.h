#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.SystemInfo, the graphics facts
#define TESSALY_SYSTEM_INFO_GRAPHICS_INTERNAL_CALLS(X)                                                                 \
    X(SystemInfoGraphicsDeviceID, "TessalyEngine.SystemInfo", "get_graphicsDeviceID", "()", int32_t())                 \
    X(SystemInfoGraphicsDeviceVersion, "TessalyEngine.SystemInfo", "get_graphicsDeviceVersion", "()",                  \
      pravix::String*())                                                                                               \
    X(SystemInfoGraphicsShaderLevel, "TessalyEngine.SystemInfo", "get_graphicsShaderLevel", "()", int32_t())           \
    X(SystemInfoSupportsImageEffects, "TessalyEngine.SystemInfo", "get_supportsImageEffects", "()", bool())

namespace TessalyEngine::InternalCalls
{
TESSALY_SYSTEM_INFO_GRAPHICS_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
