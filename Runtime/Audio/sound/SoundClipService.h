#pragma once
#include <string>

#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class SampleClip;
struct StreamedResource;

// What the sound layer asks of the clip that owns a sound, filled by the audio module's registration
// from the clip classes. Unfilled, a sound's clip is only its identity: its messages carry instance ID
// 0, no encoder-delay loop is set, a stream's end leaves the clip's handle alone and unloading a clip
// finds none of its sounds.
struct SoundClipService
{
    int32_t (*instanceID)(const SampleClip& clip);
    // The clip's compression format, length in seconds and frequency, for the encoder-delay loop.
    int32_t (*compressionFormat)(const SampleClip& clip);
    float (*lengthSeconds)(const SampleClip& clip);
    float (*frequency)(const SampleClip& clip);
    // Where the clip's sound data lies, and the file its resource names, a relative name taken as a file
    // beside the one that stores the clip.
    const StreamedResource& (*resource)(const SampleClip& clip);
    std::string (*resourcePath)(const SampleClip& clip);
    // A stream's playback ended: the clip drops its own handle when it still refers to this sound.
    void (*releaseStreamHandle)(SampleClip& clip, const void* instance);
};

inline void SetSoundClipService(const SoundClipService* service)
{
    ModuleServiceSlot<const SoundClipService>::Set(service);
}
inline const SoundClipService* GetSoundClipService()
{
    return ModuleServiceSlot<const SoundClipService>::Get();
}

// The clip's instance ID for messages, 0 without a clip.
int32_t SoundClipInstanceID(const SampleClip* clip);
