#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.Debug
#define TESSALY_DEBUG_INTERNAL_CALLS(X)                                                                                \
    X(DebugDrawLine, "TessalyEngine.Debug", "INTERNAL_CALL_DrawLine",                                                  \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,TessalyEngine.Color&,System.Single,System.Boolean)",             \
      void(TessalyEngine::Vector3*, TessalyEngine::Vector3*, TessalyEngine::Color*, float, bool))                      \
    X(DebugBreak, "TessalyEngine.Debug", "Break", "()", void())

namespace TessalyEngine::InternalCalls
{
TESSALY_DEBUG_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
