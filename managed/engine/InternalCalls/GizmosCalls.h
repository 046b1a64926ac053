#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.Gizmos
#define TESSALY_GIZMOS_INTERNAL_CALLS(X)                                                                               \
    X(GizmosDrawLine, "TessalyEngine.Gizmos", "INTERNAL_CALL_DrawLine",                                                \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&)", void(TessalyEngine::Vector3*, TessalyEngine::Vector3*))       \
    X(GizmosDrawSphere, "TessalyEngine.Gizmos", "INTERNAL_CALL_DrawSphere", "(TessalyEngine.Vector3&,System.Single)",  \
      void(TessalyEngine::Vector3*, float))                                                                            \
    X(GizmosDrawWireSphere, "TessalyEngine.Gizmos", "INTERNAL_CALL_DrawWireSphere",                                    \
      "(TessalyEngine.Vector3&,System.Single)", void(TessalyEngine::Vector3*, float))                                  \
    X(GizmosSetColor, "TessalyEngine.Gizmos", "INTERNAL_set_color", "(TessalyEngine.Color&)",                          \
      void(TessalyEngine::Color*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GIZMOS_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
