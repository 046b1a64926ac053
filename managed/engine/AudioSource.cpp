#include "managed/engine/AudioSource.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/AudioClip.h"
#include "managed/engine/InternalCalls/AudioSourceCalls.h"

ENGINE_CLASS(AudioSource, TessalyEngine::Behaviour) {}

namespace TessalyEngine
{
float AudioSource::GetVolume()
{
    return InternalCalls::AudioSourceGetVolume(this);
}

void AudioSource::SetVolume(float volume)
{
    InternalCalls::AudioSourceSetVolume(this, volume);
}

float AudioSource::GetPitch()
{
    return InternalCalls::AudioSourceGetPitch(this);
}

void AudioSource::SetPitch(float pitch)
{
    InternalCalls::AudioSourceSetPitch(this, pitch);
}

AudioClip* AudioSource::GetClip()
{
    return static_cast<AudioClip*>(InternalCalls::AudioSourceGetClip(this));
}

void AudioSource::SetClip(AudioClip* clip)
{
    InternalCalls::AudioSourceSetClip(this, clip);
}

void AudioSource::Play()
{
    InternalCalls::AudioSourcePlay(this, 0);
}

void AudioSource::Play(uint64_t delay)
{
    InternalCalls::AudioSourcePlay(this, delay);
}

void AudioSource::PlayDelayed(float delay)
{
    InternalCalls::AudioSourcePlayDelayed(this, delay);
}

void AudioSource::Stop()
{
    InternalCalls::AudioSourceStop(this);
}

bool AudioSource::GetIsPlaying()
{
    return InternalCalls::AudioSourceGetIsPlaying(this);
}

void AudioSource::PlayOneShot(AudioClip* clip)
{
    PlayOneShot(clip, 1.0f);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    InternalCalls::AudioSourcePlayOneShot(this, clip, volumeScale);
}

void AudioSource::SetLoop(bool loop)
{
    InternalCalls::AudioSourceSetLoop(this, loop);
}

void AudioSource::SetPlayOnAwake(bool playOnAwake)
{
    InternalCalls::AudioSourceSetPlayOnAwake(this, playOnAwake);
}

void AudioSource::SetPriority(int32_t priority)
{
    InternalCalls::AudioSourceSetPriority(this, priority);
}
} // namespace TessalyEngine
