#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Resolution;
} // namespace TessalyEngine

// TessalyEngine.Screen. The resolution is a struct result, which comes back through a hidden pointer.
#define TESSALY_SCREEN_INTERNAL_CALLS(X)                                                                               \
    X(ScreenGetCurrentResolution, "TessalyEngine.Screen", "get_currentResolution", "()",                               \
      void(TessalyEngine::Resolution*))                                                                                \
    X(ScreenSetResolution, "TessalyEngine.Screen", "SetResolution",                                                    \
      "(System.Int32,System.Int32,System.Boolean,System.Int32)", void(int32_t, int32_t, bool, int32_t))                \
    X(ScreenGetWidth, "TessalyEngine.Screen", "get_width", "()", int32_t())                                            \
    X(ScreenGetHeight, "TessalyEngine.Screen", "get_height", "()", int32_t())                                          \
    X(ScreenGetDPI, "TessalyEngine.Screen", "get_dpi", "()", float())                                                  \
    X(ScreenGetFullScreen, "TessalyEngine.Screen", "get_fullScreen", "()", bool())

namespace TessalyEngine::InternalCalls
{
TESSALY_SCREEN_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
