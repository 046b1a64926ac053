#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Rect;
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.RectTransform
#define TESSALY_RECT_TRANSFORM_INTERNAL_CALLS(X)                                                                       \
    X(RectTransformGetRect, "TessalyEngine.RectTransform", "INTERNAL_get_rect", "(TessalyEngine.Rect&)",               \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(RectTransformGetAnchorMin, "TessalyEngine.RectTransform", "INTERNAL_get_anchorMin", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformSetAnchorMin, "TessalyEngine.RectTransform", "INTERNAL_set_anchorMin", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformGetAnchorMax, "TessalyEngine.RectTransform", "INTERNAL_get_anchorMax", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformSetAnchorMax, "TessalyEngine.RectTransform", "INTERNAL_set_anchorMax", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformGetAnchoredPosition, "TessalyEngine.RectTransform", "INTERNAL_get_anchoredPosition",                \
      "(TessalyEngine.Vector2&)", void(pravix::Object*, TessalyEngine::Vector2*))                                      \
    X(RectTransformSetAnchoredPosition, "TessalyEngine.RectTransform", "INTERNAL_set_anchoredPosition",                \
      "(TessalyEngine.Vector2&)", void(pravix::Object*, TessalyEngine::Vector2*))                                      \
    X(RectTransformGetSizeDelta, "TessalyEngine.RectTransform", "INTERNAL_get_sizeDelta", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformSetSizeDelta, "TessalyEngine.RectTransform", "INTERNAL_set_sizeDelta", "(TessalyEngine.Vector2&)",  \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformGetPivot, "TessalyEngine.RectTransform", "INTERNAL_get_pivot", "(TessalyEngine.Vector2&)",          \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(RectTransformSetPivot, "TessalyEngine.RectTransform", "INTERNAL_set_pivot", "(TessalyEngine.Vector2&)",          \
      void(pravix::Object*, TessalyEngine::Vector2*))

namespace TessalyEngine::InternalCalls
{
TESSALY_RECT_TRANSFORM_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
