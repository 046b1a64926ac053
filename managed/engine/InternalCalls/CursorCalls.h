#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Cursor
#define TESSALY_CURSOR_INTERNAL_CALLS(X)                                                                               \
    X(CursorSetVisible, "TessalyEngine.Cursor", "set_visible", "(System.Boolean)", void(bool))                         \
    X(CursorGetLockState, "TessalyEngine.Cursor", "get_lockState", "()", int32_t())                                    \
    X(CursorSetLockState, "TessalyEngine.Cursor", "set_lockState", "(TessalyEngine.CursorLockMode)", void(int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_CURSOR_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
