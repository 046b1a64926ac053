#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.AudioSource
#define TESSALY_AUDIO_SOURCE_INTERNAL_CALLS(X)                                                                         \
    X(AudioSourceGetClip, "TessalyEngine.AudioSource", "get_clip", "()", pravix::Object*(pravix::Object*))             \
    X(AudioSourceSetClip, "TessalyEngine.AudioSource", "set_clip", "(TessalyEngine.AudioClip)",                        \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(AudioSourceGetIsPlaying, "TessalyEngine.AudioSource", "get_isPlaying", "()", bool(pravix::Object*))              \
    X(AudioSourceGetPitch, "TessalyEngine.AudioSource", "get_pitch", "()", float(pravix::Object*))                     \
    X(AudioSourceSetPitch, "TessalyEngine.AudioSource", "set_pitch", "(System.Single)", void(pravix::Object*, float))  \
    X(AudioSourcePlay, "TessalyEngine.AudioSource", "Play", "(System.UInt64)", void(pravix::Object*, uint64_t))        \
    X(AudioSourcePlayDelayed, "TessalyEngine.AudioSource", "PlayDelayed", "(System.Single)",                           \
      void(pravix::Object*, float))                                                                                    \
    X(AudioSourcePlayOneShot, "TessalyEngine.AudioSource", "PlayOneShot", "(TessalyEngine.AudioClip,System.Single)",   \
      void(pravix::Object*, pravix::Object*, float))                                                                   \
    X(AudioSourceSetLoop, "TessalyEngine.AudioSource", "set_loop", "(System.Boolean)", void(pravix::Object*, bool))    \
    X(AudioSourceSetPlayOnAwake, "TessalyEngine.AudioSource", "set_playOnAwake", "(System.Boolean)",                   \
      void(pravix::Object*, bool))                                                                                     \
    X(AudioSourceSetPriority, "TessalyEngine.AudioSource", "set_priority", "(System.Int32)",                           \
      void(pravix::Object*, int32_t))                                                                                  \
    X(AudioSourceStop, "TessalyEngine.AudioSource", "Stop", "()", void(pravix::Object*))                               \
    X(AudioSourceGetVolume, "TessalyEngine.AudioSource", "get_volume", "()", float(pravix::Object*))                   \
    X(AudioSourceSetVolume, "TessalyEngine.AudioSource", "set_volume", "(System.Single)", void(pravix::Object*, float))

namespace TessalyEngine::InternalCalls
{
TESSALY_AUDIO_SOURCE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
