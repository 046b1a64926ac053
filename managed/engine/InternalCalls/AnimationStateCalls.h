#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
class AnimationState;
} // namespace TessalyEngine

// TessalyEngine.AnimationState
#define TESSALY_ANIMATION_STATE_INTERNAL_CALLS(X)                                                                      \
    X(AnimationStateGetLength, "TessalyEngine.AnimationState", "get_length", "()",                                     \
      float(TessalyEngine::AnimationState*))                                                                           \
    X(AnimationStateGetName, "TessalyEngine.AnimationState", "get_name", "()",                                         \
      pravix::String*(TessalyEngine::AnimationState*))                                                                 \
    X(AnimationStateGetSpeed, "TessalyEngine.AnimationState", "get_speed", "()",                                       \
      float(TessalyEngine::AnimationState*))                                                                           \
    X(AnimationStateGetTime, "TessalyEngine.AnimationState", "get_time", "()", float(TessalyEngine::AnimationState*))  \
    X(AnimationStateSetSpeed, "TessalyEngine.AnimationState", "set_speed", "(System.Single)",                          \
      void(TessalyEngine::AnimationState*, float))                                                                     \
    X(AnimationStateSetTime, "TessalyEngine.AnimationState", "set_time", "(System.Single)",                            \
      void(TessalyEngine::AnimationState*, float))                                                                     \
    X(AnimationStateSetWrapMode, "TessalyEngine.AnimationState", "set_wrapMode", "(TessalyEngine.WrapMode)",           \
      void(TessalyEngine::AnimationState*, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_ANIMATION_STATE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
