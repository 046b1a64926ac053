#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
class RectOffset;
} // namespace TessalyEngine

// TessalyEngine.RectOffset
#define TESSALY_RECT_OFFSET_INTERNAL_CALLS(X)                                                                          \
    X(RectOffsetCleanup, "TessalyEngine.RectOffset", "Cleanup", "()", void(TessalyEngine::RectOffset*))                \
    X(RectOffsetGetBottom, "TessalyEngine.RectOffset", "get_bottom", "()", int32_t(TessalyEngine::RectOffset*))        \
    X(RectOffsetGetLeft, "TessalyEngine.RectOffset", "get_left", "()", int32_t(TessalyEngine::RectOffset*))            \
    X(RectOffsetGetRight, "TessalyEngine.RectOffset", "get_right", "()", int32_t(TessalyEngine::RectOffset*))          \
    X(RectOffsetGetTop, "TessalyEngine.RectOffset", "get_top", "()", int32_t(TessalyEngine::RectOffset*))              \
    X(RectOffsetGetHorizontal, "TessalyEngine.RectOffset", "get_horizontal", "()",                                     \
      int32_t(TessalyEngine::RectOffset*))                                                                             \
    X(RectOffsetGetVertical, "TessalyEngine.RectOffset", "get_vertical", "()", int32_t(TessalyEngine::RectOffset*))    \
    X(RectOffsetInit, "TessalyEngine.RectOffset", "Init", "()", void(TessalyEngine::RectOffset*))                      \
    X(RectOffsetSetBottom, "TessalyEngine.RectOffset", "set_bottom", "(System.Int32)",                                 \
      void(TessalyEngine::RectOffset*, int32_t))                                                                       \
    X(RectOffsetSetLeft, "TessalyEngine.RectOffset", "set_left", "(System.Int32)",                                     \
      void(TessalyEngine::RectOffset*, int32_t))                                                                       \
    X(RectOffsetSetRight, "TessalyEngine.RectOffset", "set_right", "(System.Int32)",                                   \
      void(TessalyEngine::RectOffset*, int32_t))                                                                       \
    X(RectOffsetSetTop, "TessalyEngine.RectOffset", "set_top", "(System.Int32)",                                       \
      void(TessalyEngine::RectOffset*, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_RECT_OFFSET_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
