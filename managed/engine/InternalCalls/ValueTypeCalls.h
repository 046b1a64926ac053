#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
class Gradient;
struct Matrix4x4;
struct Quaternion;
struct Vector3;
} // namespace TessalyEngine

// The value types and scalar math: Gradient, LayerMask, Mathf, Matrix4x4, Quaternion, Random
#define TESSALY_VALUE_TYPE_INTERNAL_CALLS(X)                                                                           \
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
      int32_t(int32_t, int32_t))                                                                                       \
    X(RandomGetState, "TessalyEngine.Random", "INTERNAL_get_state", "(TessalyEngine.Random/State&)", void(uint32_t*))  \
    X(RandomSetState, "TessalyEngine.Random", "INTERNAL_set_state", "(TessalyEngine.Random/State&)", void(uint32_t*))

namespace TessalyEngine::InternalCalls
{
TESSALY_VALUE_TYPE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
