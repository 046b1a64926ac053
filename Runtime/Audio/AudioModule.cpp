#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModuleInterface.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/sound/SoundClipService.h"
#include "Runtime/Audio/source/AudioListener.h"
#include "Runtime/Audio/source/AudioSource.h"

namespace
{
AudioModuleInterface s_AudioInterface;
} // namespace

void RegisterAudioModule()
{
    AudioManager::RegisterObjectClass();
    SampleClip::RegisterObjectClass();
    AudioClip::RegisterObjectClass();
    AudioBehaviour::RegisterObjectClass();
    AudioSource::RegisterObjectClass();
    AudioListener::RegisterObjectClass();
    SetSoundClipService(&SampleClipSoundService());
    SetAudioInterface(&s_AudioInterface);
}

void CleanupAudioModule()
{
    SetAudioInterface(nullptr);
}

TESSALY_MODULE_REGISTRATION(tessaly_audio, &RegisterAudioModule, &CleanupAudioModule);
