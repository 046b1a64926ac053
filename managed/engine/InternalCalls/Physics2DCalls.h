#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Ray;
struct RaycastHit2D;
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.Physics2D
#define TESSALY_PHYSICS2D_INTERNAL_CALLS(X)                                                                            \
    X(Physics2DGetRayIntersectionAll, "TessalyEngine.Physics2D", "INTERNAL_CALL_GetRayIntersectionAll",                \
      "(TessalyEngine.Ray&,System.Single,System.Int32)", pravix::Object*(TessalyEngine::Ray*, float, int32_t))         \
    X(Physics2DInternalRaycast, "TessalyEngine.Physics2D", "INTERNAL_CALL_Internal_Raycast",                           \
      "(TessalyEngine.Vector2&,TessalyEngine.Vector2&,System.Single,System.Int32,System.Single,System.Single,"         \
      "TessalyEngine.RaycastHit2D&)",                                                                                  \
      void(TessalyEngine::Vector2*, TessalyEngine::Vector2*, float, int32_t, float, float,                             \
           TessalyEngine::RaycastHit2D*))                                                                              \
    X(Physics2DOverlapPoint, "TessalyEngine.Physics2D", "INTERNAL_CALL_OverlapPoint",                                  \
      "(TessalyEngine.Vector2&,System.Int32,System.Single,System.Single)",                                             \
      pravix::Object*(TessalyEngine::Vector2*, int32_t, float, float))                                                 \
    X(Physics2DOverlapPointAll, "TessalyEngine.Physics2D", "INTERNAL_CALL_OverlapPointAll",                            \
      "(TessalyEngine.Vector2&,System.Int32,System.Single,System.Single)",                                             \
      pravix::Object*(TessalyEngine::Vector2*, int32_t, float, float))

namespace TessalyEngine::InternalCalls
{
TESSALY_PHYSICS2D_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
