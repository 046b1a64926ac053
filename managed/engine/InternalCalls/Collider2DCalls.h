#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.Collider2D
#define TESSALY_COLLIDER2D_INTERNAL_CALLS(X)                                                                           \
    X(Collider2DSetOffset, "TessalyEngine.Collider2D", "INTERNAL_set_offset", "(TessalyEngine.Vector2&)",              \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(Collider2DSetIsTrigger, "TessalyEngine.Collider2D", "set_isTrigger", "(System.Boolean)",                         \
      void(pravix::Object*, bool))

namespace TessalyEngine::InternalCalls
{
TESSALY_COLLIDER2D_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
