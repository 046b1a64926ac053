#pragma once
#include "managed/engine/InternalCalls/EventCalls.h"
#include "managed/engine/InternalCalls/GUICalls.h"
#include "managed/engine/InternalCalls/GUIClipCalls.h"
#include "managed/engine/InternalCalls/GUILayoutUtilityCalls.h"
#include "managed/engine/InternalCalls/GUISettingsCalls.h"
#include "managed/engine/InternalCalls/GUIStyleCalls.h"
#include "managed/engine/InternalCalls/GUIStyleStateCalls.h"
#include "managed/engine/InternalCalls/GUIUtilityCalls.h"
#include "managed/engine/InternalCalls/RectOffsetCalls.h"

// The internal calls of the immediate-mode GUI. Same form as InternalCallList.h, which expands these blocks
// with the rest. Enumerations (FocusType, ImagePosition, TextAnchor, TextClipping, FontStyle) travel as
// their 32-bit values; native records travel as their addresses (System.IntPtr).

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
