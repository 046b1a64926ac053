#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/sound/SoundClipService.h"
#include "Runtime/Audio/source/AudioSource.h"

void RegisterAudioModule()
{
    AudioManager::RegisterObjectClass();
    SampleClip::RegisterObjectClass();
    AudioClip::RegisterObjectClass();
    AudioBehaviour::RegisterObjectClass();
    AudioSource::RegisterObjectClass();
    SetSoundClipService(&SampleClipSoundService());
}

TESSALY_MODULE_REGISTRATION(tessaly_audio, &RegisterAudioModule, nullptr);
