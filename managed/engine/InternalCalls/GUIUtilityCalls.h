#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Rect;
} // namespace TessalyEngine

// TessalyEngine.GUIUtility
#define TESSALY_GUI_UTILITY_INTERNAL_CALLS(X)                                                                          \
    X(GUIUtilityExitGUI, "TessalyEngine.GUIUtility", "Internal_ExitGUI", "()", void())                                 \
    X(GUIUtilityGetControlID, "TessalyEngine.GUIUtility", "GetControlID", "(System.Int32,TessalyEngine.FocusType)",    \
      int32_t(int32_t, int32_t))                                                                                       \
    X(GUIUtilityGetDefaultSkin, "TessalyEngine.GUIUtility", "Internal_GetDefaultSkin", "(System.Int32)",               \
      pravix::Object*(int32_t))                                                                                        \
    X(GUIUtilityGetGUIDepth, "TessalyEngine.GUIUtility", "Internal_GetGUIDepth", "()", int32_t())                      \
    X(GUIUtilityGetHotControl, "TessalyEngine.GUIUtility", "Internal_GetHotControl", "()", int32_t())                  \
    X(GUIUtilityGetKeyboardControl, "TessalyEngine.GUIUtility", "get_keyboardControl", "()", int32_t())                \
    X(GUIUtilityGetNextControlIDForRect, "TessalyEngine.GUIUtility", "INTERNAL_CALL_Internal_GetNextControlID2",       \
      "(System.Int32,TessalyEngine.FocusType,TessalyEngine.Rect&)", int32_t(int32_t, int32_t, TessalyEngine::Rect*))   \
    X(GUIUtilityGetPixelsPerPoint, "TessalyEngine.GUIUtility", "Internal_GetPixelsPerPoint", "()", float())            \
    X(GUIUtilityGetSystemCopyBuffer, "TessalyEngine.GUIUtility", "get_systemCopyBuffer", "()", pravix::String*())      \
    X(GUIUtilitySetHotControl, "TessalyEngine.GUIUtility", "Internal_SetHotControl", "(System.Int32)", void(int32_t))  \
    X(GUIUtilitySetSystemCopyBuffer, "TessalyEngine.GUIUtility", "set_systemCopyBuffer", "(System.String)",            \
      void(pravix::String*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_UTILITY_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
