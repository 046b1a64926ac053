#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Collider
#define TESSALY_COLLIDER_INTERNAL_CALLS(X)                                                                             \
    X(ColliderGetAttachedRigidbody, "TessalyEngine.Collider", "get_attachedRigidbody", "()",                           \
      pravix::Object*(pravix::Object*))                                                                                \
    X(ColliderGetEnabled, "TessalyEngine.Collider", "get_enabled", "()", bool(pravix::Object*))                        \
    X(ColliderSetEnabled, "TessalyEngine.Collider", "set_enabled", "(System.Boolean)", void(pravix::Object*, bool))    \
    X(ColliderSetIsTrigger, "TessalyEngine.Collider", "set_isTrigger", "(System.Boolean)", void(pravix::Object*, bool))

namespace TessalyEngine::InternalCalls
{
TESSALY_COLLIDER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
