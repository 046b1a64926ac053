#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.BoxCollider
#define TESSALY_BOX_COLLIDER_INTERNAL_CALLS(X)                                                                         \
    X(BoxColliderGetCenter, "TessalyEngine.BoxCollider", "INTERNAL_get_center", "(TessalyEngine.Vector3&)",            \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(BoxColliderSetCenter, "TessalyEngine.BoxCollider", "INTERNAL_set_center", "(TessalyEngine.Vector3&)",            \
      void(pravix::Object*, TessalyEngine::Vector3*))                                                                  \
    X(BoxColliderSetSize, "TessalyEngine.BoxCollider", "INTERNAL_set_size", "(TessalyEngine.Vector3&)",                \
      void(pravix::Object*, TessalyEngine::Vector3*))

namespace TessalyEngine::InternalCalls
{
TESSALY_BOX_COLLIDER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
