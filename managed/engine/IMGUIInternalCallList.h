#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class Event;
class GUIContent;
class GUIStyle;
class GUIStyleState;
class RectOffset;
} // namespace TessalyEngine

// The internal calls of the immediate-mode GUI. Same form as InternalCallList.h, which expands these blocks
// with the rest. Enumerations (FocusType, ImagePosition, TextAnchor, TextClipping, FontStyle) travel as
// their 32-bit values; native records travel as their addresses (System.IntPtr).

// TessalyEngine.Event
#define TESSALY_EVENT_INTERNAL_CALLS(X)                                                                                \
    X(EventCleanup, "TessalyEngine.Event", "Cleanup", "()", void(TessalyEngine::Event*))                               \
    X(EventGetCharacter, "TessalyEngine.Event", "get_character", "()", char16_t(TessalyEngine::Event*))                \
    X(EventGetCommandName, "TessalyEngine.Event", "get_commandName", "()", pravix::String*(TessalyEngine::Event*))     \
    X(EventGetKeyCode, "TessalyEngine.Event", "get_keyCode", "()", int32_t(TessalyEngine::Event*))                     \
    X(EventGetModifiers, "TessalyEngine.Event", "get_modifiers", "()", int32_t(TessalyEngine::Event*))                 \
    X(EventGetMouseDelta, "TessalyEngine.Event", "Internal_GetMouseDelta", "(TessalyEngine.Vector2&)",                 \
      void(TessalyEngine::Event*, TessalyEngine::Vector2*))                                                            \
    X(EventGetMousePosition, "TessalyEngine.Event", "Internal_GetMousePosition", "(TessalyEngine.Vector2&)",           \
      void(TessalyEngine::Event*, TessalyEngine::Vector2*))                                                            \
    X(EventGetRawType, "TessalyEngine.Event", "get_rawType", "()", int32_t(TessalyEngine::Event*))                     \
    X(EventGetType, "TessalyEngine.Event", "get_type", "()", int32_t(TessalyEngine::Event*))                           \
    X(EventGetTypeForControl, "TessalyEngine.Event", "GetTypeForControl", "(System.Int32)",                            \
      int32_t(TessalyEngine::Event*, int32_t))                                                                         \
    X(EventInit, "TessalyEngine.Event", "Init", "(System.Int32)", void(TessalyEngine::Event*, int32_t))                \
    X(EventPopEvent, "TessalyEngine.Event", "PopEvent", "(TessalyEngine.Event)", bool(TessalyEngine::Event*))          \
    X(EventSetDisplayIndex, "TessalyEngine.Event", "set_displayIndex", "(System.Int32)",                               \
      void(TessalyEngine::Event*, int32_t))                                                                            \
    X(EventSetNativeEvent, "TessalyEngine.Event", "Internal_SetNativeEvent", "(System.IntPtr)", void(intptr_t))        \
    X(EventUse, "TessalyEngine.Event", "Internal_Use", "()", void(TessalyEngine::Event*))

// TessalyEngine.GUI
#define TESSALY_GUI_INTERNAL_CALLS(X)                                                                                  \
    X(GUIGetUsePageScrollbars, "TessalyEngine.GUI", "get_usePageScrollbars", "()", bool())                             \
    X(GUIInternalRepaintEditorWindow, "TessalyEngine.GUI", "InternalRepaintEditorWindow", "()", void())                \
    X(GUISetChanged, "TessalyEngine.GUI", "set_changed", "(System.Boolean)", void(bool))                               \
    X(GUISetColor, "TessalyEngine.GUI", "INTERNAL_set_color", "(TessalyEngine.Color&)", void(TessalyEngine::Color*))

// TessalyEngine.GUIClip
#define TESSALY_GUI_CLIP_INTERNAL_CALLS(X)                                                                             \
    X(GUIClipPop, "TessalyEngine.GUIClip", "Pop", "()", void())                                                        \
    X(GUIClipPush, "TessalyEngine.GUIClip", "INTERNAL_CALL_Push",                                                      \
      "(TessalyEngine.Rect&,TessalyEngine.Vector2&,TessalyEngine.Vector2&,System.Boolean)",                            \
      void(TessalyEngine::Rect*, TessalyEngine::Vector2*, TessalyEngine::Vector2*, bool))                              \
    X(GUIClipSetMatrix, "TessalyEngine.GUIClip", "INTERNAL_CALL_SetMatrix", "(TessalyEngine.Matrix4x4&)",              \
      void(TessalyEngine::Matrix4x4*))

// TessalyEngine.GUILayoutUtility
#define TESSALY_GUI_LAYOUT_UTILITY_INTERNAL_CALLS(X)                                                                   \
    X(GUILayoutUtilityGetWindowRect, "TessalyEngine.GUILayoutUtility", "INTERNAL_CALL_Internal_GetWindowRect",         \
      "(System.Int32,TessalyEngine.Rect&)", void(int32_t, TessalyEngine::Rect*))                                       \
    X(GUILayoutUtilityMoveWindow, "TessalyEngine.GUILayoutUtility", "INTERNAL_CALL_Internal_MoveWindow",               \
      "(System.Int32,TessalyEngine.Rect&)", void(int32_t, TessalyEngine::Rect*))

// TessalyEngine.GUISettings
#define TESSALY_GUI_SETTINGS_INTERNAL_CALLS(X)                                                                         \
    X(GUISettingsGetCursorFlashSpeed, "TessalyEngine.GUISettings", "Internal_GetCursorFlashSpeed", "()", float())

// TessalyEngine.GUIStyle
#define TESSALY_GUI_STYLE_INTERNAL_CALLS(X)                                                                            \
    X(GUIStyleAssignRectOffset, "TessalyEngine.GUIStyle", "AssignRectOffset", "(System.Int32,System.IntPtr)",          \
      void(TessalyEngine::GUIStyle*, int32_t, intptr_t))                                                               \
    X(GUIStyleAssignStyleState, "TessalyEngine.GUIStyle", "AssignStyleState", "(System.Int32,System.IntPtr)",          \
      void(TessalyEngine::GUIStyle*, int32_t, intptr_t))                                                               \
    X(GUIStyleCalcHeight, "TessalyEngine.GUIStyle", "Internal_CalcHeight",                                             \
      "(System.IntPtr,TessalyEngine.GUIContent,System.Single)", float(intptr_t, TessalyEngine::GUIContent*, float))    \
    X(GUIStyleCalcMinMaxWidth, "TessalyEngine.GUIStyle", "Internal_CalcMinMaxWidth",                                   \
      "(System.IntPtr,TessalyEngine.GUIContent,System.Single&,System.Single&)",                                        \
      void(intptr_t, TessalyEngine::GUIContent*, float*, float*))                                                      \
    X(GUIStyleCalcSize, "TessalyEngine.GUIStyle", "Internal_CalcSize",                                                 \
      "(System.IntPtr,TessalyEngine.GUIContent,TessalyEngine.Vector2&)",                                               \
      void(intptr_t, TessalyEngine::GUIContent*, TessalyEngine::Vector2*))                                             \
    X(GUIStyleCalcSizeWithConstraints, "TessalyEngine.GUIStyle", "INTERNAL_CALL_Internal_CalcSizeWithConstraints",     \
      "(System.IntPtr,TessalyEngine.GUIContent,TessalyEngine.Vector2&,TessalyEngine.Vector2&)",                        \
      void(intptr_t, TessalyEngine::GUIContent*, TessalyEngine::Vector2*, TessalyEngine::Vector2*))                    \
    X(GUIStyleGetCursorPixelPosition, "TessalyEngine.GUIStyle", "INTERNAL_CALL_Internal_GetCursorPixelPosition",       \
      "(System.IntPtr,TessalyEngine.Rect&,TessalyEngine.GUIContent,System.Int32,TessalyEngine.Vector2&)",              \
      void(intptr_t, TessalyEngine::Rect*, TessalyEngine::GUIContent*, int32_t, TessalyEngine::Vector2*))              \
    X(GUIStyleGetCursorStringIndex, "TessalyEngine.GUIStyle", "INTERNAL_CALL_Internal_GetCursorStringIndex",           \
      "(System.IntPtr,TessalyEngine.Rect&,TessalyEngine.GUIContent,TessalyEngine.Vector2&)",                           \
      int32_t(intptr_t, TessalyEngine::Rect*, TessalyEngine::GUIContent*, TessalyEngine::Vector2*))                    \
    X(GUIStyleGetLineHeight, "TessalyEngine.GUIStyle", "Internal_GetLineHeight", "(System.IntPtr)", float(intptr_t))   \
    X(GUIStyleGetNumCharactersThatFitWithinWidth, "TessalyEngine.GUIStyle",                                            \
      "Internal_GetNumCharactersThatFitWithinWidth", "(System.IntPtr,System.String,System.Single)",                    \
      int32_t(intptr_t, pravix::String*, float))                                                                       \
    X(GUIStyleCleanup, "TessalyEngine.GUIStyle", "Cleanup", "()", void(TessalyEngine::GUIStyle*))                      \
    X(GUIStyleGetAlignment, "TessalyEngine.GUIStyle", "get_alignment", "()", int32_t(TessalyEngine::GUIStyle*))        \
    X(GUIStyleGetClipOffset, "TessalyEngine.GUIStyle", "INTERNAL_get_Internal_clipOffset", "(TessalyEngine.Vector2&)", \
      void(TessalyEngine::GUIStyle*, TessalyEngine::Vector2*))                                                         \
    X(GUIStyleGetClipping, "TessalyEngine.GUIStyle", "get_clipping", "()", int32_t(TessalyEngine::GUIStyle*))          \
    X(GUIStyleGetContentOffset, "TessalyEngine.GUIStyle", "INTERNAL_get_contentOffset", "(TessalyEngine.Vector2&)",    \
      void(TessalyEngine::GUIStyle*, TessalyEngine::Vector2*))                                                         \
    X(GUIStyleGetCursorFlashOffset, "TessalyEngine.GUIStyle", "Internal_GetCursorFlashOffset", "()", float())          \
    X(GUIStyleGetFixedHeight, "TessalyEngine.GUIStyle", "get_fixedHeight", "()", float(TessalyEngine::GUIStyle*))      \
    X(GUIStyleGetFixedWidth, "TessalyEngine.GUIStyle", "get_fixedWidth", "()", float(TessalyEngine::GUIStyle*))        \
    X(GUIStyleGetFontInternal, "TessalyEngine.GUIStyle", "GetFontInternal", "()",                                      \
      pravix::Object*(TessalyEngine::GUIStyle*))                                                                       \
    X(GUIStyleGetFontInternalDuringLoadingThread, "TessalyEngine.GUIStyle", "GetFontInternalDuringLoadingThread",      \
      "()", pravix::Object*(TessalyEngine::GUIStyle*))                                                                 \
    X(GUIStyleGetFontSize, "TessalyEngine.GUIStyle", "get_fontSize", "()", int32_t(TessalyEngine::GUIStyle*))          \
    X(GUIStyleGetFontStyle, "TessalyEngine.GUIStyle", "get_fontStyle", "()", int32_t(TessalyEngine::GUIStyle*))        \
    X(GUIStyleGetImagePosition, "TessalyEngine.GUIStyle", "get_imagePosition", "()",                                   \
      int32_t(TessalyEngine::GUIStyle*))                                                                               \
    X(GUIStyleGetName, "TessalyEngine.GUIStyle", "get_name", "()", pravix::String*(TessalyEngine::GUIStyle*))          \
    X(GUIStyleGetRectOffsetPtr, "TessalyEngine.GUIStyle", "INTERNAL_CALL_GetRectOffsetPtr",                            \
      "(TessalyEngine.GUIStyle,System.Int32,System.IntPtr&)", void(TessalyEngine::GUIStyle*, int32_t, intptr_t*))      \
    X(GUIStyleGetRichText, "TessalyEngine.GUIStyle", "get_richText", "()", bool(TessalyEngine::GUIStyle*))             \
    X(GUIStyleGetStretchHeight, "TessalyEngine.GUIStyle", "get_stretchHeight", "()", bool(TessalyEngine::GUIStyle*))   \
    X(GUIStyleGetStretchWidth, "TessalyEngine.GUIStyle", "get_stretchWidth", "()", bool(TessalyEngine::GUIStyle*))     \
    X(GUIStyleGetStyleStatePtr, "TessalyEngine.GUIStyle", "INTERNAL_CALL_GetStyleStatePtr",                            \
      "(TessalyEngine.GUIStyle,System.Int32,System.IntPtr&)", void(TessalyEngine::GUIStyle*, int32_t, intptr_t*))      \
    X(GUIStyleGetWordWrap, "TessalyEngine.GUIStyle", "get_wordWrap", "()", bool(TessalyEngine::GUIStyle*))             \
    X(GUIStyleInit, "TessalyEngine.GUIStyle", "Init", "()", void(TessalyEngine::GUIStyle*))                            \
    X(GUIStyleInitCopy, "TessalyEngine.GUIStyle", "InitCopy", "(TessalyEngine.GUIStyle)",                              \
      void(TessalyEngine::GUIStyle*, TessalyEngine::GUIStyle*))                                                        \
    X(GUIStyleSetAlignment, "TessalyEngine.GUIStyle", "set_alignment", "(TessalyEngine.TextAnchor)",                   \
      void(TessalyEngine::GUIStyle*, int32_t))                                                                         \
    X(GUIStyleSetClipOffset, "TessalyEngine.GUIStyle", "INTERNAL_set_Internal_clipOffset", "(TessalyEngine.Vector2&)", \
      void(TessalyEngine::GUIStyle*, TessalyEngine::Vector2*))                                                         \
    X(GUIStyleSetClipping, "TessalyEngine.GUIStyle", "set_clipping", "(TessalyEngine.TextClipping)",                   \
      void(TessalyEngine::GUIStyle*, int32_t))                                                                         \
    X(GUIStyleSetContentOffset, "TessalyEngine.GUIStyle", "INTERNAL_set_contentOffset", "(TessalyEngine.Vector2&)",    \
      void(TessalyEngine::GUIStyle*, TessalyEngine::Vector2*))                                                         \
    X(GUIStyleSetDefaultFont, "TessalyEngine.GUIStyle", "SetDefaultFont", "(TessalyEngine.Font)",                      \
      void(pravix::Object*))                                                                                           \
    X(GUIStyleSetFixedHeight, "TessalyEngine.GUIStyle", "set_fixedHeight", "(System.Single)",                          \
      void(TessalyEngine::GUIStyle*, float))                                                                           \
    X(GUIStyleSetFixedWidth, "TessalyEngine.GUIStyle", "set_fixedWidth", "(System.Single)",                            \
      void(TessalyEngine::GUIStyle*, float))                                                                           \
    X(GUIStyleSetFontInternal, "TessalyEngine.GUIStyle", "SetFontInternal", "(TessalyEngine.Font)",                    \
      void(TessalyEngine::GUIStyle*, pravix::Object*))                                                                 \
    X(GUIStyleSetFontSize, "TessalyEngine.GUIStyle", "set_fontSize", "(System.Int32)",                                 \
      void(TessalyEngine::GUIStyle*, int32_t))                                                                         \
    X(GUIStyleSetFontStyle, "TessalyEngine.GUIStyle", "set_fontStyle", "(TessalyEngine.FontStyle)",                    \
      void(TessalyEngine::GUIStyle*, int32_t))                                                                         \
    X(GUIStyleSetImagePosition, "TessalyEngine.GUIStyle", "set_imagePosition", "(TessalyEngine.ImagePosition)",        \
      void(TessalyEngine::GUIStyle*, int32_t))                                                                         \
    X(GUIStyleSetMouseTooltip, "TessalyEngine.GUIStyle", "INTERNAL_CALL_SetMouseTooltip",                              \
      "(TessalyEngine.GUIStyle,System.String,TessalyEngine.Rect&)",                                                    \
      void(TessalyEngine::GUIStyle*, pravix::String*, TessalyEngine::Rect*))                                           \
    X(GUIStyleSetName, "TessalyEngine.GUIStyle", "set_name", "(System.String)",                                        \
      void(TessalyEngine::GUIStyle*, pravix::String*))                                                                 \
    X(GUIStyleSetRichText, "TessalyEngine.GUIStyle", "set_richText", "(System.Boolean)",                               \
      void(TessalyEngine::GUIStyle*, bool))                                                                            \
    X(GUIStyleSetStretchHeight, "TessalyEngine.GUIStyle", "set_stretchHeight", "(System.Boolean)",                     \
      void(TessalyEngine::GUIStyle*, bool))                                                                            \
    X(GUIStyleSetStretchWidth, "TessalyEngine.GUIStyle", "set_stretchWidth", "(System.Boolean)",                       \
      void(TessalyEngine::GUIStyle*, bool))                                                                            \
    X(GUIStyleSetWordWrap, "TessalyEngine.GUIStyle", "set_wordWrap", "(System.Boolean)",                               \
      void(TessalyEngine::GUIStyle*, bool))

// TessalyEngine.GUIStyleState
#define TESSALY_GUI_STYLE_STATE_INTERNAL_CALLS(X)                                                                      \
    X(GUIStyleStateCleanup, "TessalyEngine.GUIStyleState", "Cleanup", "()", void(TessalyEngine::GUIStyleState*))       \
    X(GUIStyleStateGetBackgroundInternal, "TessalyEngine.GUIStyleState", "GetBackgroundInternal", "()",                \
      pravix::Object*(TessalyEngine::GUIStyleState*))                                                                  \
    X(GUIStyleStateGetBackgroundInternalFromDeserialization, "TessalyEngine.GUIStyleState",                            \
      "GetBackgroundInternalFromDeserialization", "()", pravix::Object*(TessalyEngine::GUIStyleState*))                \
    X(GUIStyleStateInit, "TessalyEngine.GUIStyleState", "Init", "()", void(TessalyEngine::GUIStyleState*))             \
    X(GUIStyleStateSetTextColor, "TessalyEngine.GUIStyleState", "INTERNAL_set_textColor", "(TessalyEngine.Color&)",    \
      void(TessalyEngine::GUIStyleState*, TessalyEngine::Color*))

// TessalyEngine.GUIUtility
#define TESSALY_GUI_UTILITY_INTERNAL_CALLS(X)                                                                          \
    X(GUIUtilityExitGUI, "TessalyEngine.GUIUtility", "Internal_ExitGUI", "()", void())                                 \
    X(GUIUtilityGetControlID, "TessalyEngine.GUIUtility", "GetControlID", "(System.Int32,TessalyEngine.FocusType)",    \
      int32_t(int32_t, int32_t))                                                                                       \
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

#define TESSALY_IMGUI_INTERNAL_CALLS(X)                                                                                \
    TESSALY_EVENT_INTERNAL_CALLS(X)                                                                                    \
    TESSALY_GUI_INTERNAL_CALLS(X)                                                                                      \
    TESSALY_GUI_CLIP_INTERNAL_CALLS(X)                                                                                 \
    TESSALY_GUI_LAYOUT_UTILITY_INTERNAL_CALLS(X)                                                                       \
    TESSALY_GUI_SETTINGS_INTERNAL_CALLS(X)                                                                             \
    TESSALY_GUI_STYLE_INTERNAL_CALLS(X)                                                                                \
    TESSALY_GUI_STYLE_STATE_INTERNAL_CALLS(X)                                                                          \
    TESSALY_GUI_UTILITY_INTERNAL_CALLS(X)                                                                              \
    TESSALY_RECT_OFFSET_INTERNAL_CALLS(X)
