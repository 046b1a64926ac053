#include "Runtime/Audio/AudioModuleInterface.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"

void AudioModuleInterface::SetPause(bool pause)
{
    if (AudioManager* manager = GetAudioManager())
        manager->SetGlobalPause(pause);
}

void AudioModuleInterface::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManager())
        manager->FixedUpdate();
}

void AudioModuleInterface::Update()
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr)
        return;
    manager->Update();
    if (SoundManager* sounds = manager->GetSoundManager())
        sounds->Update();
}
