#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.BoxCollider2D
#define TESSALY_BOX_COLLIDER2D_INTERNAL_CALLS(X)                                                                       \
    X(BoxCollider2DSetSize, "TessalyEngine.BoxCollider2D", "INTERNAL_set_size", "(TessalyEngine.Vector2&)",            \
      void(pravix::Object*, TessalyEngine::Vector2*))

namespace TessalyEngine::InternalCalls
{
TESSALY_BOX_COLLIDER2D_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
