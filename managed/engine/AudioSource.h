#pragma once
#include <cstdint>

#include "managed/engine/Behaviour.h"

namespace TessalyEngine
{
class AudioClip;

// TessalyEngine.AudioSource: plays a clip, and one-shots beside it; every value is the engine's.
class AudioSource : public Behaviour
{
    PRAVIX_OBJECT(AudioSource, Behaviour)
public:
    AudioSource() = default;

    // 0 to 1.
    float GetVolume();
    void SetVolume(float volume);
    // A pitch that is not finite is refused with a warning.
    float GetPitch();
    void SetPitch(float pitch);
    AudioClip* GetClip();
    // The clip already set keeps playing; another stops the source first.
    void SetClip(AudioClip* clip);
    void Play();
    // The deprecated delayed form: the delay counts samples at 44100 a second and is warned about.
    void Play(uint64_t delay);
    // A negative delay starts at once.
    void PlayDelayed(float delay);
    // Stops the one-shots too.
    void Stop();
    bool GetIsPlaying();
    // A null or destroyed clip plays nothing, even on a destroyed source.
    void PlayOneShot(AudioClip* clip);
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void SetLoop(bool loop);
    void SetPlayOnAwake(bool playOnAwake);
    // 0 to 256.
    void SetPriority(int32_t priority);
};
} // namespace TessalyEngine
