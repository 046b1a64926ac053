#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.AudioClip and TessalyEngine.AudioSource over the audio module's
// clips and sources. Receivers raise the empty null-reference exception when null or destroyed, except
// where a call says otherwise.

float AudioClipGetLength(pravix::Object* self);

float AudioSourceGetVolume(pravix::Object* self);
void AudioSourceSetVolume(pravix::Object* self, float volume);
float AudioSourceGetPitch(pravix::Object* self);
// A pitch that is not finite is refused with a warning before the receiver is looked at.
void AudioSourceSetPitch(pravix::Object* self, float pitch);
pravix::Object* AudioSourceGetClip(pravix::Object* self);
// A null or destroyed clip means none.
void AudioSourceSetClip(pravix::Object* self, pravix::Object* clip);
// The delay counts samples at 44100 a second whatever the output rate; a delay other than 0 is
// deprecated and warned about.
void AudioSourcePlay(pravix::Object* self, uint64_t delay);
void AudioSourcePlayDelayed(pravix::Object* self, float delay);
void AudioSourceStop(pravix::Object* self);
bool AudioSourceGetIsPlaying(pravix::Object* self);
// A null or destroyed clip returns at once, whatever the receiver.
void AudioSourcePlayOneShot(pravix::Object* self, pravix::Object* clip, float volumeScale);
void AudioSourceSetLoop(pravix::Object* self, bool loop);
void AudioSourceSetPlayOnAwake(pravix::Object* self, bool playOnAwake);
void AudioSourceSetPriority(pravix::Object* self, int32_t priority);

// The audio manager tells the managed configuration-changed event through the audio type table.
void InstallAudioConfigurationChangedCall();
