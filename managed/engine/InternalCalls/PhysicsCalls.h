#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct RaycastHit;
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.Physics
#define TESSALY_PHYSICS_INTERNAL_CALLS(X)                                                                              \
    X(PhysicsInternalRaycast, "TessalyEngine.Physics", "INTERNAL_CALL_Internal_Raycast",                               \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,TessalyEngine.RaycastHit&,System.Single,System.Int32,"           \
      "TessalyEngine.QueryTriggerInteraction)",                                                                        \
      bool(TessalyEngine::Vector3*, TessalyEngine::Vector3*, TessalyEngine::RaycastHit*, float, int32_t, int32_t))     \
    X(PhysicsInternalRaycastTest, "TessalyEngine.Physics", "INTERNAL_CALL_Internal_RaycastTest",                       \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,System.Single,System.Int32,"                                     \
      "TessalyEngine.QueryTriggerInteraction)",                                                                        \
      bool(TessalyEngine::Vector3*, TessalyEngine::Vector3*, float, int32_t, int32_t))                                 \
    X(PhysicsRaycastAll, "TessalyEngine.Physics", "INTERNAL_CALL_RaycastAll",                                          \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,System.Single,System.Int32,"                                     \
      "TessalyEngine.QueryTriggerInteraction)",                                                                        \
      pravix::Object*(TessalyEngine::Vector3*, TessalyEngine::Vector3*, float, int32_t, int32_t))                      \
    X(PhysicsRaycastAllInto, "TessalyEngine.Physics", "INTERNAL_CALL_RaycastAllInto",                                  \
      "(TessalyEngine.Vector3&,TessalyEngine.Vector3&,TessalyEngine.RaycastHit[],System.Single,System.Int32,"          \
      "TessalyEngine.QueryTriggerInteraction)",                                                                        \
      int32_t(TessalyEngine::Vector3*, TessalyEngine::Vector3*, pravix::Object*, float, int32_t, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_PHYSICS_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
