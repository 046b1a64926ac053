#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

// Every internal call of the managed API, once: the native function that implements it, the managed
// class and member it is registered under, the parameter list of the wrapper's signature string, and
// the C++ type both sides share. The native registration and the managed wrappers are both expanded
// from this list, so a native function whose type differs from its wrapper's fails to compile.
//
// TESSALY_INTERNAL_CALLS(X) calls X(nativeFunction, "Namespace.Class", "member", "(Parameter,Types)",
// CppFunctionType) per call. Classes follow in the case-insensitive order of their full names.
#define TESSALY_INTERNAL_CALLS(X)                                                                                      \
    X(ObjectEnsureRunningOnMainThread, "TessalyEngine.Object", "EnsureRunningOnMainThread", "()", void())              \
    X(SystemInfoGraphicsDeviceID, "TessalyEngine.SystemInfo", "get_graphicsDeviceID", "()", int32_t())                 \
    X(SystemInfoGraphicsDeviceVersion, "TessalyEngine.SystemInfo", "get_graphicsDeviceVersion", "()",                  \
      pravix::String*())                                                                                               \
    X(SystemInfoGraphicsShaderLevel, "TessalyEngine.SystemInfo", "get_graphicsShaderLevel", "()", int32_t())           \
    X(SystemInfoSupportsImageEffects, "TessalyEngine.SystemInfo", "get_supportsImageEffects", "()", bool())
