#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Matrix4x4;
struct Rect;
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.GUIClip
#define TESSALY_GUI_CLIP_INTERNAL_CALLS(X)                                                                             \
    X(GUIClipPop, "TessalyEngine.GUIClip", "Pop", "()", void())                                                        \
    X(GUIClipPush, "TessalyEngine.GUIClip", "INTERNAL_CALL_Push",                                                      \
      "(TessalyEngine.Rect&,TessalyEngine.Vector2&,TessalyEngine.Vector2&,System.Boolean)",                            \
      void(TessalyEngine::Rect*, TessalyEngine::Vector2*, TessalyEngine::Vector2*, bool))                              \
    X(GUIClipSetMatrix, "TessalyEngine.GUIClip", "INTERNAL_CALL_SetMatrix", "(TessalyEngine.Matrix4x4&)",              \
      void(TessalyEngine::Matrix4x4*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_CLIP_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
