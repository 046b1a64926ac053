#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct AnimatorStateInfo;
} // namespace TessalyEngine

// TessalyEngine.Animator
#define TESSALY_ANIMATOR_INTERNAL_CALLS(X)                                                                             \
    X(AnimatorStringToHash, "TessalyEngine.Animator", "StringToHash", "(System.String)", int32_t(pravix::String*))     \
    X(AnimatorSetTriggerString, "TessalyEngine.Animator", "SetTriggerString", "(System.String)",                       \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(AnimatorResetTriggerString, "TessalyEngine.Animator", "ResetTriggerString", "(System.String)",                   \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(AnimatorGetCurrentAnimatorStateInfo, "TessalyEngine.Animator", "GetCurrentAnimatorStateInfo", "(System.Int32)",  \
      void(pravix::Object*, int32_t, TessalyEngine::AnimatorStateInfo*))                                               \
    X(AnimatorPlay, "TessalyEngine.Animator", "Play", "(System.Int32,System.Int32,System.Single)",                     \
      void(pravix::Object*, int32_t, int32_t, float))                                                                  \
    X(AnimatorUpdate, "TessalyEngine.Animator", "Update", "(System.Single)", void(pravix::Object*, float))             \
    X(AnimatorGetRuntimeAnimatorController, "TessalyEngine.Animator", "get_runtimeAnimatorController", "()",           \
      pravix::Object*(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_ANIMATOR_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
