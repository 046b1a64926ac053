#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.GUISettings
#define TESSALY_GUI_SETTINGS_INTERNAL_CALLS(X)                                                                         \
    X(GUISettingsGetCursorFlashSpeed, "TessalyEngine.GUISettings", "Internal_GetCursorFlashSpeed", "()", float())

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_SETTINGS_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
