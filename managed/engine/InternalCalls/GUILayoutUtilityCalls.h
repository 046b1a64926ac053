#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Rect;
} // namespace TessalyEngine

// TessalyEngine.GUILayoutUtility
#define TESSALY_GUI_LAYOUT_UTILITY_INTERNAL_CALLS(X)                                                                   \
    X(GUILayoutUtilityGetWindowRect, "TessalyEngine.GUILayoutUtility", "INTERNAL_CALL_Internal_GetWindowRect",         \
      "(System.Int32,TessalyEngine.Rect&)", void(int32_t, TessalyEngine::Rect*))                                       \
    X(GUILayoutUtilityMoveWindow, "TessalyEngine.GUILayoutUtility", "INTERNAL_CALL_Internal_MoveWindow",               \
      "(System.Int32,TessalyEngine.Rect&)", void(int32_t, TessalyEngine::Rect*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_LAYOUT_UTILITY_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
