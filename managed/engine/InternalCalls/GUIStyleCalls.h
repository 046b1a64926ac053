#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
class GUIContent;
struct Internal_DrawArguments;
struct Internal_DrawWithTextSelectionArguments;
class GUIStyle;
struct Rect;
struct Vector2;
} // namespace TessalyEngine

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
    X(GUIStyleDraw, "TessalyEngine.GUIStyle", "Internal_Draw",                                                         \
      "(TessalyEngine.GUIContent,TessalyEngine.Internal_DrawArguments&)",                                              \
      void(TessalyEngine::GUIContent*, TessalyEngine::Internal_DrawArguments*))                                        \
    X(GUIStyleDrawWithTextSelection, "TessalyEngine.GUIStyle", "Internal_DrawWithTextSelection",                       \
      "(TessalyEngine.GUIContent,TessalyEngine.Internal_DrawWithTextSelectionArguments&)",                             \
      void(TessalyEngine::GUIContent*, TessalyEngine::Internal_DrawWithTextSelectionArguments*))                       \
    X(GUIStyleDrawCursor, "TessalyEngine.GUIStyle", "INTERNAL_CALL_Internal_DrawCursor",                               \
      "(System.IntPtr,TessalyEngine.Rect&,TessalyEngine.GUIContent,System.Int32,TessalyEngine.Color&)",                \
      void(intptr_t, TessalyEngine::Rect*, TessalyEngine::GUIContent*, int32_t, TessalyEngine::Color*))                \
    X(GUIStyleDrawForControl, "TessalyEngine.GUIStyle", "INTERNAL_CALL_Internal_Draw2",                                \
      "(System.IntPtr,TessalyEngine.Rect&,TessalyEngine.GUIContent,System.Int32,System.Boolean)",                      \
      void(intptr_t, TessalyEngine::Rect*, TessalyEngine::GUIContent*, int32_t, bool))                                 \
    X(GUIStyleDrawPrefixLabel, "TessalyEngine.GUIStyle", "INTERNAL_CALL_Internal_DrawPrefixLabel",                     \
      "(System.IntPtr,TessalyEngine.Rect&,TessalyEngine.GUIContent,System.Int32,System.Boolean)",                      \
      void(intptr_t, TessalyEngine::Rect*, TessalyEngine::GUIContent*, int32_t, bool))                                 \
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

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_STYLE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
