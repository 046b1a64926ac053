#pragma once
#include "managed/engine/InternalCall.h"

namespace TessalyEngine::Experimental::Director
{
struct GenericMixerPlayable;
} // namespace TessalyEngine::Experimental::Director

// TessalyEngine.Experimental.Director.GenericMixerPlayable
#define TESSALY_GENERIC_MIXER_PLAYABLE_INTERNAL_CALLS(X)                                                               \
    X(GenericMixerPlayableInternalCreate, "TessalyEngine.Experimental.Director.GenericMixerPlayable",                  \
      "InternalCreate", "(TessalyEngine.Experimental.Director.GenericMixerPlayable&)",                                 \
      void(TessalyEngine::Experimental::Director::GenericMixerPlayable*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GENERIC_MIXER_PLAYABLE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
