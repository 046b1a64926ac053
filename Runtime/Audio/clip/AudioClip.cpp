#include "Runtime/Audio/clip/AudioClip.h"

#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Below this length a stereo or mono stream costs more to open than to keep compressed in memory.
constexpr float kShortestStreamSeconds = 0.5f;
constexpr int32_t kFewestStreamedChannels = 3;

bool IsHardwareFormat(int32_t compressionFormat)
{
    return compressionFormat == 4 || compressionFormat == 5 || compressionFormat == 8;
}

int32_t EffectiveLoadType(const SampleClip& clip)
{
    if (clip.m_Channels < kFewestStreamedChannels)
    {
        if (clip.m_LoadType == SampleClip::kStreaming && clip.m_Length < kShortestStreamSeconds)
            return SampleClip::kCompressedInMemory;
    }
    else if (clip.m_LoadType == SampleClip::kCompressedInMemory && clip.m_CompressionFormat != 0)
        return SampleClip::kStreaming;
    return clip.m_LoadType;
}
} // namespace

ClassTypeRecord AudioClip::s_TypeRecord;

void AudioClip::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<AudioClip>(&SampleClip::s_TypeRecord, kClassID, "AudioClip", "", false));
}

AudioClip::AudioClip(MemLabel label, ObjectCreationMode creationMode) : SampleClip(label, creationMode) {}

AudioClip::~AudioClip() = default;

TESSALY_IMPLEMENT_TRANSFER_SLOTS(AudioClip)

FMOD::Mode AudioClip::ComputeSoundMode(const SampleClip& clip)
{
    uint32_t mode = FMOD::kModeLoopNormal | FMOD::kMode3D |
                    (IsHardwareFormat(clip.m_CompressionFormat) ? FMOD::kModeHardware : FMOD::kModeSoftware);
    if (clip.m_IsTrackerFormat)
    {
        mode |= FMOD::kModeAccurateTime;
        if (clip.m_LoadInBackground)
            ErrorStringObject("At present background loading of tracked music files is not supported and will "
                              "therefore block the system. Consider changing the load type of the AudioClip such "
                              "that it is loaded when the scene is initialized.",
                              clip.GetInstanceID());
    }
    else if (clip.m_LoadInBackground)
        mode |= FMOD::kModeNonBlocking;
    switch (EffectiveLoadType(clip))
    {
    case kStreaming:
        mode |= FMOD::kModeCreateStream;
        break;
    case kCompressedInMemory:
        mode |= FMOD::kModeCreateCompressedSample;
        break;
    case kDecompressOnLoad:
        mode |= FMOD::kModeCreateSample;
        break;
    default:
        break;
    }
    return FMOD::Mode(mode);
}

uint32_t AudioClip::ComputeSoundFlags(const SampleClip& clip)
{
    // The mode's stream bit comes from the effective load type alone; asking for the whole mode would
    // report a tracker clip's error a second time.
    if (EffectiveLoadType(clip) == kStreaming)
        return kSoundFlagSingleChannel;
    return clip.m_IsTrackerFormat && clip.m_LoadType == kCompressedInMemory ? uint32_t(kSoundFlagSingleChannel) : 0u;
}

void AudioClip::ReleaseSound()
{
    m_Sound.Release();
    SoundManager* sounds = GetSoundManager();
    // A sound prepared for an awake that never came must not outlive its clip or its sound manager:
    // adopted for a moment, it is disposed with the clip's other sounds once its loading is followed.
    if (m_PreparedSound != nullptr && sounds != nullptr)
        sounds->IntegrateFMODSound(m_PreparedSound, m_Resource, 0, m_SubsoundIndex,
                                   SoundHandleAPI::kLoadStateContainerOpening);
    m_PreparedSound = nullptr;
    if (!m_Resource.m_Source.empty() && sounds != nullptr)
        sounds->UnloadClip(this);
}

bool AudioClip::RecreateSound()
{
    if (IsAudioDisabled())
        return false;
    ReleaseSound();
    LoadSound();
    return m_Sound.IsValid();
}

void AudioClip::ReloadFromDisk()
{
    PersistentManagerService* persistent = GetPersistentManagerService();
    if (IsPersistent() && persistent != nullptr)
        persistent->ReloadFromDisk(*this);
}

void AudioClip::PostLoadPrepare()
{
    SoundManager* sounds = GetSoundManager();
    if (IsAudioDisabled() || sounds == nullptr || !m_PreloadAudioData || m_LoadType == kStreaming ||
        m_Resource.m_Source.empty() || !IsResourceWithinOwnFile())
        return;
    sounds->CreateFMODSound(&m_PreparedSound, GetResourcePath().c_str(), ComputeSoundMode(*this), this,
                            uint32_t(m_Resource.m_Size), uint32_t(m_Resource.m_Offset));
}

void AudioClip::AwakeAfterLoad(AwakeMode awakeMode)
{
    SoundManager* sounds = GetSoundManager();
    if ((awakeMode & 2) != 0 && m_PreparedSound != nullptr && sounds != nullptr)
    {
        m_Sound = sounds->IntegrateFMODSound(m_PreparedSound, m_Resource, ComputeSoundFlags(*this), m_SubsoundIndex,
                                             SoundHandleAPI::kLoadStateContainerOpening);
        m_PreparedSound = nullptr;
    }
    else if ((awakeMode & 2) == 0 && m_PreloadAudioData && m_LoadType != kStreaming)
        RecreateSound();
}

void AudioClip::CleanupBeforeDestroy()
{
    ReleaseSound();
    SampleClip::CleanupBeforeDestroy();
}
