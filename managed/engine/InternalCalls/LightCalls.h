#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
} // namespace TessalyEngine

// TessalyEngine.Light
#define TESSALY_LIGHT_INTERNAL_CALLS(X)                                                                                \
    X(LightGetColor, "TessalyEngine.Light", "INTERNAL_get_color", "(TessalyEngine.Color&)",                            \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(LightSetColor, "TessalyEngine.Light", "INTERNAL_set_color", "(TessalyEngine.Color&)",                            \
      void(pravix::Object*, TessalyEngine::Color*))

namespace TessalyEngine::InternalCalls
{
TESSALY_LIGHT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
