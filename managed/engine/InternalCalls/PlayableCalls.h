#pragma once
#include <cstdint>

#include "managed/engine/InternalCall.h"

namespace TessalyEngine::Experimental::Director
{
struct Playable;
} // namespace TessalyEngine::Experimental::Director

// TessalyEngine.Experimental.Director.Playable: every call takes the handle by address.
#define TESSALY_PLAYABLE_INTERNAL_CALLS(X)                                                                             \
    X(PlayableGetDurationInternal, "TessalyEngine.Experimental.Director.Playable",                                     \
      "INTERNAL_CALL_GetDurationInternal", "(TessalyEngine.Experimental.Director.Playable&)",                          \
      double(TessalyEngine::Experimental::Director::Playable*))                                                        \
    X(PlayableGetInputCountInternal, "TessalyEngine.Experimental.Director.Playable",                                   \
      "INTERNAL_CALL_GetInputCountInternal", "(TessalyEngine.Experimental.Director.Playable&)",                        \
      int32_t(TessalyEngine::Experimental::Director::Playable*))                                                       \
    X(PlayableGetInputInternal, "TessalyEngine.Experimental.Director.Playable", "INTERNAL_CALL_GetInputInternal",      \
      "(TessalyEngine.Experimental.Director.Playable&,System.Int32,TessalyEngine.Experimental.Director.Playable&)",    \
      void(TessalyEngine::Experimental::Director::Playable*, int32_t,                                                  \
           TessalyEngine::Experimental::Director::Playable*))                                                          \
    X(PlayableGetInputWeightInternal, "TessalyEngine.Experimental.Director.Playable",                                  \
      "INTERNAL_CALL_GetInputWeightInternal", "(TessalyEngine.Experimental.Director.Playable&,System.Int32)",          \
      float(TessalyEngine::Experimental::Director::Playable*, int32_t))                                                \
    X(PlayableGetOutputCountInternal, "TessalyEngine.Experimental.Director.Playable",                                  \
      "INTERNAL_CALL_GetOutputCountInternal", "(TessalyEngine.Experimental.Director.Playable&)",                       \
      int32_t(TessalyEngine::Experimental::Director::Playable*))                                                       \
    X(PlayableGetOutputInternal, "TessalyEngine.Experimental.Director.Playable", "INTERNAL_CALL_GetOutputInternal",    \
      "(TessalyEngine.Experimental.Director.Playable&,System.Int32,TessalyEngine.Experimental.Director.Playable&)",    \
      void(TessalyEngine::Experimental::Director::Playable*, int32_t,                                                  \
           TessalyEngine::Experimental::Director::Playable*))                                                          \
    X(PlayableGetPlayStateInternal, "TessalyEngine.Experimental.Director.Playable",                                    \
      "INTERNAL_CALL_GetPlayStateInternal", "(TessalyEngine.Experimental.Director.Playable&)",                         \
      int32_t(TessalyEngine::Experimental::Director::Playable*))                                                       \
    X(PlayableGetTimeInternal, "TessalyEngine.Experimental.Director.Playable", "INTERNAL_CALL_GetTimeInternal",        \
      "(TessalyEngine.Experimental.Director.Playable&)", double(TessalyEngine::Experimental::Director::Playable*))     \
    X(PlayableIsValidInternal, "TessalyEngine.Experimental.Director.Playable", "INTERNAL_CALL_IsValidInternal",        \
      "(TessalyEngine.Experimental.Director.Playable&)", bool(TessalyEngine::Experimental::Director::Playable*))       \
    X(PlayableSetDurationInternal, "TessalyEngine.Experimental.Director.Playable",                                     \
      "INTERNAL_CALL_SetDurationInternal", "(TessalyEngine.Experimental.Director.Playable&,System.Double)",            \
      void(TessalyEngine::Experimental::Director::Playable*, double))                                                  \
    X(PlayableSetInputWeightFromIndexInternal, "TessalyEngine.Experimental.Director.Playable",                         \
      "INTERNAL_CALL_SetInputWeightFromIndexInternal",                                                                 \
      "(TessalyEngine.Experimental.Director.Playable&,System.Int32,System.Single)",                                    \
      void(TessalyEngine::Experimental::Director::Playable*, int32_t, float))                                          \
    X(PlayableSetPlayStateInternal, "TessalyEngine.Experimental.Director.Playable",                                    \
      "INTERNAL_CALL_SetPlayStateInternal",                                                                            \
      "(TessalyEngine.Experimental.Director.Playable&,TessalyEngine.Experimental.Director.PlayState)",                 \
      void(TessalyEngine::Experimental::Director::Playable*, int32_t))                                                 \
    X(PlayableSetTimeInternal, "TessalyEngine.Experimental.Director.Playable", "INTERNAL_CALL_SetTimeInternal",        \
      "(TessalyEngine.Experimental.Director.Playable&,System.Double)",                                                 \
      void(TessalyEngine::Experimental::Director::Playable*, double))

namespace TessalyEngine::InternalCalls
{
TESSALY_PLAYABLE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
