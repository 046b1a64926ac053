#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioManager.h"

void RegisterAudioModule()
{
    AudioManager::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(kAudioModule, "tessaly_audio", &RegisterAudioModule, nullptr, "tessaly_baseclasses");
