#include "Runtime/Audio/AudioModuleInterface.h"

#include <new>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/filter/AudioCustomFilter.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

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

AudioCustomFilter* AudioModuleInterface::CreateCustomFilter(PravixBehaviour& behaviour)
{
    void* memory =
        AllocateWithLabel(sizeof(AudioCustomFilter), alignof(AudioCustomFilter), kMemAudio, 0, __FILE__, __LINE__);
    return new (memory) AudioCustomFilter(behaviour);
}

void AudioModuleInterface::DeleteCustomFilter(AudioCustomFilter* filter)
{
    if (filter == nullptr)
        return;
    filter->~AudioCustomFilter();
    FreeWithLabel(filter, kMemAudio);
}

FMOD::DSP* AudioModuleInterface::GetOrCreateCustomFilterDSP(AudioCustomFilter& filter)
{
    return filter.GetOrCreateDSP();
}

FMOD::DSP* AudioModuleInterface::GetCustomFilterDSP(AudioCustomFilter& filter)
{
    return filter.GetDSP();
}

int AudioModuleInterface::SetDSPBypass(FMOD::DSP& dsp, bool bypass)
{
    return dsp.setBypass(bypass);
}
