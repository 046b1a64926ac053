#include "Runtime/Audio/clip/SampleClip.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/sound/SoundClipService.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord SampleClip::s_TypeRecord;

void SampleClip::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<SampleClip>(&NamedObject::s_TypeRecord, kClassID, "SampleClip", "", false));
}

SampleClip::SampleClip(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

SampleClip::~SampleClip() = default;

bool IsAudioDisabled()
{
    const AudioManager* manager = GetAudioManager();
    return manager == nullptr || manager->m_DisableAudio;
}

SoundHandleAPI::LoadState SampleClip::GetLoadState() const
{
    if (IsAudioDisabled())
        return SoundHandleAPI::kLoadStateNone;
    return m_Sound.GetLoadState();
}

bool SampleClip::LoadSound()
{
    if (IsAudioDisabled())
        return true;
    SoundManager* sounds = GetSoundManager();
    if (!m_Resource.m_Source.empty() && sounds != nullptr && IsResourceWithinOwnFile())
        m_Sound = sounds->GetHandle(m_Resource, m_SubsoundIndex, AudioClip::ComputeSoundMode(*this),
                                    AudioClip::ComputeSoundFlags(*this), this);
    return true;
}

SoundChannel SampleClip::CreatePausedChannel(bool paused)
{
    if (IsAudioDisabled())
        return SoundChannel();
    if (!m_Sound.IsValid())
        LoadSound();
    return m_Sound.CreateChannel(paused);
}

const SoundClipService& SampleClipSoundService()
{
    static const SoundClipService s_Service = {
        [](const SampleClip& clip) { return clip.GetInstanceID(); },
        [](const SampleClip& clip) { return clip.m_CompressionFormat; },
        [](const SampleClip& clip) { return clip.m_Length; },
        [](const SampleClip& clip) { return float(clip.m_Frequency); },
        [](const SampleClip& clip) -> const StreamedResource& { return clip.m_Resource; },
        [](const SampleClip& clip) { return clip.GetResourcePath(); },
        [](SampleClip& clip, const void* instance)
        {
            if (clip.m_Sound.GetInstance() == instance)
                clip.m_Sound.Release();
        },
    };
    return s_Service;
}
