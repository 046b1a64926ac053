#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Display
#define TESSALY_DISPLAY_INTERNAL_CALLS(X)                                                                              \
    X(DisplayGetRenderingExtImpl, "TessalyEngine.Display", "GetRenderingExtImpl",                                      \
      "(System.IntPtr,System.Int32&,System.Int32&)", void(void*, int32_t*, int32_t*))                                  \
    X(DisplayGetSystemExtImpl, "TessalyEngine.Display", "GetSystemExtImpl",                                            \
      "(System.IntPtr,System.Int32&,System.Int32&)", void(void*, int32_t*, int32_t*))                                  \
    X(DisplayRelativeMouseAtImpl, "TessalyEngine.Display", "RelativeMouseAtImpl",                                      \
      "(System.Int32,System.Int32,System.Int32&,System.Int32&)", int32_t(int32_t, int32_t, int32_t*, int32_t*))

namespace TessalyEngine::InternalCalls
{
TESSALY_DISPLAY_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
