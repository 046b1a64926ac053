#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.AudioClip
#define TESSALY_AUDIO_CLIP_INTERNAL_CALLS(X)                                                                           \
    X(AudioClipGetLength, "TessalyEngine.AudioClip", "get_length", "()", float(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_AUDIO_CLIP_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
