#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Rect;
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.RectTransformUtility
#define TESSALY_RECT_TRANSFORM_UTILITY_INTERNAL_CALLS(X)                                                               \
    X(RectTransformUtilityRectangleContainsScreenPoint, "TessalyEngine.RectTransformUtility",                          \
      "INTERNAL_CALL_RectangleContainsScreenPoint",                                                                    \
      "(TessalyEngine.RectTransform,TessalyEngine.Vector2&,TessalyEngine.Camera)",                                     \
      bool(pravix::Object*, TessalyEngine::Vector2*, pravix::Object*))                                                 \
    X(RectTransformUtilityPixelAdjustPoint, "TessalyEngine.RectTransformUtility", "INTERNAL_CALL_PixelAdjustPoint",    \
      "(TessalyEngine.Vector2&,TessalyEngine.Transform,TessalyEngine.Canvas,TessalyEngine.Vector2&)",                  \
      void(TessalyEngine::Vector2*, pravix::Object*, pravix::Object*, TessalyEngine::Vector2*))                        \
    X(RectTransformUtilityPixelAdjustRect, "TessalyEngine.RectTransformUtility", "INTERNAL_CALL_PixelAdjustRect",      \
      "(TessalyEngine.RectTransform,TessalyEngine.Canvas,TessalyEngine.Rect&)",                                        \
      void(pravix::Object*, pravix::Object*, TessalyEngine::Rect*))

namespace TessalyEngine::InternalCalls
{
TESSALY_RECT_TRANSFORM_UTILITY_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
