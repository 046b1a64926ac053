#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Rigidbody2D
#define TESSALY_RIGIDBODY2D_INTERNAL_CALLS(X)                                                                          \
    X(Rigidbody2DSetBodyType, "TessalyEngine.Rigidbody2D", "set_bodyType", "(TessalyEngine.RigidbodyType2D)",          \
      void(pravix::Object*, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_RIGIDBODY2D_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
