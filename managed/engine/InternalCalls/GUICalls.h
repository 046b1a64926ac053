#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
class GUIContent;
struct Rect;
} // namespace TessalyEngine

// TessalyEngine.GUI
#define TESSALY_GUI_INTERNAL_CALLS(X)                                                                                  \
    X(GUIDoButton, "TessalyEngine.GUI", "INTERNAL_CALL_DoButton",                                                      \
      "(TessalyEngine.Rect&,TessalyEngine.GUIContent,System.IntPtr)",                                                  \
      bool(TessalyEngine::Rect*, TessalyEngine::GUIContent*, intptr_t))                                                \
    X(GUIDoLabel, "TessalyEngine.GUI", "INTERNAL_CALL_DoLabel",                                                        \
      "(TessalyEngine.Rect&,TessalyEngine.GUIContent,System.IntPtr)",                                                  \
      void(TessalyEngine::Rect*, TessalyEngine::GUIContent*, intptr_t))                                                \
    X(GUIGetUsePageScrollbars, "TessalyEngine.GUI", "get_usePageScrollbars", "()", bool())                             \
    X(GUIInternalRepaintEditorWindow, "TessalyEngine.GUI", "InternalRepaintEditorWindow", "()", void())                \
    X(GUISetChanged, "TessalyEngine.GUI", "set_changed", "(System.Boolean)", void(bool))                               \
    X(GUISetColor, "TessalyEngine.GUI", "INTERNAL_set_color", "(TessalyEngine.Color&)", void(TessalyEngine::Color*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
