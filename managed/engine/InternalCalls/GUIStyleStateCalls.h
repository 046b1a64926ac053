#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
class GUIStyleState;
} // namespace TessalyEngine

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

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_STYLE_STATE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
