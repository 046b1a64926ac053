#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/Gradient.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

// Every internal call of the managed API, once: the native function that implements it, the managed
// class and member it is registered under, the parameter list of the wrapper's signature string, and
// the C++ type both sides share. The native registration and the managed wrappers are both expanded
// from this list, so a native function whose type differs from its wrapper's fails to compile.
//
// TESSALY_INTERNAL_CALLS(X) calls X(nativeFunction, "Namespace.Class", "member", "(Parameter,Types)",
// CppFunctionType) per call. Within each block, classes follow in the case-insensitive order of their full
// names.
#define TESSALY_INTERNAL_CALLS(X)                                                                                      \
    X(ObjectEnsureRunningOnMainThread, "TessalyEngine.Object", "EnsureRunningOnMainThread", "()", void())              \
    X(SystemInfoGraphicsDeviceID, "TessalyEngine.SystemInfo", "get_graphicsDeviceID", "()", int32_t())                 \
    X(SystemInfoGraphicsDeviceVersion, "TessalyEngine.SystemInfo", "get_graphicsDeviceVersion", "()",                  \
      pravix::String*())                                                                                               \
    X(SystemInfoGraphicsShaderLevel, "TessalyEngine.SystemInfo", "get_graphicsShaderLevel", "()", int32_t())           \
    X(SystemInfoSupportsImageEffects, "TessalyEngine.SystemInfo", "get_supportsImageEffects", "()", bool())            \
    /* Value types and scalar math. */                                                                                 \
    /* Gradient */                                                                                                     \
    X(GradientCleanup, "TessalyEngine.Gradient", "Cleanup", "()", void(TessalyEngine::Gradient*))                      \
    X(GradientInit, "TessalyEngine.Gradient", "Init", "()", void(TessalyEngine::Gradient*))                            \
    /* LayerMask */                                                                                                    \
    X(LayerMaskNameToLayer, "TessalyEngine.LayerMask", "NameToLayer", "(System.String)", int32_t(pravix::String*))     \
    /* Mathf */                                                                                                        \
    X(MathfGammaToLinearSpace, "TessalyEngine.Mathf", "GammaToLinearSpace", "(System.Single)", float(float))           \
    X(MathfLinearToGammaSpace, "TessalyEngine.Mathf", "LinearToGammaSpace", "(System.Single)", float(float))           \
    /* Matrix4x4 */                                                                                                    \
    X(Matrix4x4TRS, "TessalyEngine.Matrix4x4", "INTERNAL_CALL_TRS",                                                    \
      "(TessalyEngine.Vector3&,TessalyEngine.Quaternion&,TessalyEngine.Vector3&,TessalyEngine.Matrix4x4&)",            \
      void(TessalyEngine::Vector3*, TessalyEngine::Quaternion*, TessalyEngine::Vector3*, TessalyEngine::Matrix4x4*))   \
    /* Quaternion */                                                                                                   \
    X(QuaternionAngleAxis, "TessalyEngine.Quaternion", "INTERNAL_CALL_AngleAxis",                                      \
      "(System.Single,TessalyEngine.Vector3&,TessalyEngine.Quaternion&)",                                              \
      void(float, TessalyEngine::Vector3*, TessalyEngine::Quaternion*))                                                \
    X(QuaternionInverse, "TessalyEngine.Quaternion", "INTERNAL_CALL_Inverse",                                          \
      "(TessalyEngine.Quaternion&,TessalyEngine.Quaternion&)",                                                         \
      void(TessalyEngine::Quaternion*, TessalyEngine::Quaternion*))                                                    \
    X(QuaternionFromEulerRad, "TessalyEngine.Quaternion", "INTERNAL_CALL_Internal_FromEulerRad",                       \
      "(TessalyEngine.Vector3&,TessalyEngine.Quaternion&)", void(TessalyEngine::Vector3*, TessalyEngine::Quaternion*)) \
    X(QuaternionToEulerRad, "TessalyEngine.Quaternion", "INTERNAL_CALL_Internal_ToEulerRad",                           \
      "(TessalyEngine.Quaternion&,TessalyEngine.Vector3&)", void(TessalyEngine::Quaternion*, TessalyEngine::Vector3*)) \
    X(QuaternionSlerp, "TessalyEngine.Quaternion", "INTERNAL_CALL_Slerp",                                              \
      "(TessalyEngine.Quaternion&,TessalyEngine.Quaternion&,System.Single,TessalyEngine.Quaternion&)",                 \
      void(TessalyEngine::Quaternion*, TessalyEngine::Quaternion*, float, TessalyEngine::Quaternion*))                 \
    /* Random */                                                                                                       \
    X(RandomRange, "TessalyEngine.Random", "Range", "(System.Single,System.Single)", float(float, float))              \
    X(RandomRangeInt, "TessalyEngine.Random", "RandomRangeInt", "(System.Int32,System.Int32)",                         \
      int32_t(int32_t, int32_t))
