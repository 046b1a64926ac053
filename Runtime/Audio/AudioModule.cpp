#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/sound/SoundClipService.h"

void RegisterAudioModule()
{
    AudioManager::RegisterObjectClass();
    SampleClip::RegisterObjectClass();
    AudioClip::RegisterObjectClass();
    SetSoundClipService(&SampleClipSoundService());
}

TESSALY_MODULE_REGISTRATION(kAudioModule, "tessaly_audio", &RegisterAudioModule, nullptr, "tessaly_baseclasses");
