#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.GUIText
#define TESSALY_GUI_TEXT_INTERNAL_CALLS(X)                                                                             \
    X(GUITextGetMaterial, "TessalyEngine.GUIText", "get_material", "()", pravix::Object*(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_TEXT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
