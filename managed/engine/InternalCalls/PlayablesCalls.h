#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine::Experimental::Director
{
struct Playable;
} // namespace TessalyEngine::Experimental::Director

// TessalyEngine.Experimental.Director.Playables
#define TESSALY_PLAYABLES_INTERNAL_CALLS(X)                                                                            \
    X(PlayablesCastToInternal, "TessalyEngine.Experimental.Director.Playables", "CastToInternal",                      \
      "(System.Type,System.IntPtr,System.Int32)", pravix::Object*(pravix::Object*, intptr_t, int32_t))                 \
    X(PlayablesConnectInternal, "TessalyEngine.Experimental.Director.Playables", "INTERNAL_CALL_ConnectInternal",      \
      "(TessalyEngine.Experimental.Director.Playable&,TessalyEngine.Experimental.Director.Playable&,System.Int32,"     \
      "System.Int32)",                                                                                                 \
      bool(TessalyEngine::Experimental::Director::Playable*, TessalyEngine::Experimental::Director::Playable*,         \
           int32_t, int32_t))                                                                                          \
    X(PlayablesDisconnectInternal, "TessalyEngine.Experimental.Director.Playables",                                    \
      "INTERNAL_CALL_DisconnectInternal", "(TessalyEngine.Experimental.Director.Playable&,System.Int32)",              \
      void(TessalyEngine::Experimental::Director::Playable*, int32_t))                                                 \
    X(PlayablesInternalDestroy, "TessalyEngine.Experimental.Director.Playables", "INTERNAL_CALL_InternalDestroy",      \
      "(TessalyEngine.Experimental.Director.Playable&)", void(TessalyEngine::Experimental::Director::Playable*))

namespace TessalyEngine::InternalCalls
{
TESSALY_PLAYABLES_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
