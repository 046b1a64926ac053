#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Animation
#define TESSALY_ANIMATION_INTERNAL_CALLS(X)                                                                            \
    X(AnimationGetIsPlaying, "TessalyEngine.Animation", "get_isPlaying", "()", bool(pravix::Object*))                  \
    X(AnimationGetState, "TessalyEngine.Animation", "GetState", "(System.String)",                                     \
      pravix::Object*(pravix::Object*, pravix::String*))                                                               \
    X(AnimationGetStateAtIndex, "TessalyEngine.Animation", "GetStateAtIndex", "(System.Int32)",                        \
      pravix::Object*(pravix::Object*, int32_t))                                                                       \
    X(AnimationGetStateCount, "TessalyEngine.Animation", "GetStateCount", "()", int32_t(pravix::Object*))              \
    X(AnimationSample, "TessalyEngine.Animation", "INTERNAL_CALL_Sample", "(TessalyEngine.Animation)",                 \
      void(pravix::Object*))                                                                                           \
    X(AnimationIsPlaying, "TessalyEngine.Animation", "IsPlaying", "(System.String)",                                   \
      bool(pravix::Object*, pravix::String*))                                                                          \
    X(AnimationPlay, "TessalyEngine.Animation", "Play", "(System.String,TessalyEngine.PlayMode)",                      \
      bool(pravix::Object*, pravix::String*, int32_t))                                                                 \
    X(AnimationPlayDefaultAnimation, "TessalyEngine.Animation", "PlayDefaultAnimation", "(TessalyEngine.PlayMode)",    \
      bool(pravix::Object*, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_ANIMATION_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
