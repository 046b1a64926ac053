#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Quaternion;
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.Rigidbody
#define TESSALY_RIGIDBODY_INTERNAL_CALLS(X)                                                                            \
    X(RigidbodyMovePosition, "TessalyEngine.Rigidbody", "INTERNAL_CALL_MovePosition",                                  \
      "(TessalyEngine.Rigidbody,TessalyEngine.Vector3&)", void(pravix::Object*, TessalyEngine::Vector3*))              \
    X(RigidbodyMoveRotation, "TessalyEngine.Rigidbody", "INTERNAL_CALL_MoveRotation",                                  \
      "(TessalyEngine.Rigidbody,TessalyEngine.Quaternion&)", void(pravix::Object*, TessalyEngine::Quaternion*))        \
    X(RigidbodySetPosition, "TessalyEngine.Rigidbody", "INTERNAL_set_position", "(TessalyEngine.Vector3&)",            \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(RigidbodySetIsKinematic, "TessalyEngine.Rigidbody", "set_isKinematic", "(System.Boolean)",                       \
      void(pravix::Object*, bool))                                                                                     \
    X(RigidbodySetUseGravity, "TessalyEngine.Rigidbody", "set_useGravity", "(System.Boolean)",                         \
      void(pravix::Object*, bool))

namespace TessalyEngine::InternalCalls
{
TESSALY_RIGIDBODY_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
