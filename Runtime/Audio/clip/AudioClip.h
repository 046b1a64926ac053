#pragma once
#include <cstdint>

#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/Audio/clip/SampleClip.h"

// The clip asset: the stored import settings, and the sound the loading thread prepares so that the
// awake on the main thread only has to adopt it.
class AudioClip : public SampleClip
{
    TESSALY_DECLARE_OBJECT_CLASS(AudioClip)

public:
    static constexpr int32_t kClassID = 83;

    AudioClip(MemLabel label, ObjectCreationMode creationMode);
    ~AudioClip() override;

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // May run on the loading thread.
    void PostLoadPrepare() override;

    // Reports the tracker background-loading error each time, with the clip as context.
    static FMOD::Mode ComputeSoundMode(const SampleClip& clip);
    static uint32_t ComputeSoundFlags(const SampleClip& clip);

    float GetLengthSeconds() const { return m_Length; }
    bool RecreateSound();
    void ReleaseSound();
    void ReloadFromDisk();

    // Stored after "m_Name": "m_LoadType", "m_Channels", "m_Frequency", "m_BitsPerSample", "m_Length",
    // "m_IsTrackerFormat", "m_SubsoundIndex", "m_PreloadAudioData", "m_LoadInBackground", "m_Legacy3D",
    // "m_Resource", "m_CompressionFormat".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    SoundHandle::Instance* m_PreparedSound = nullptr;
};

template <class TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_LoadType, "m_LoadType");
    transfer.Transfer(m_Channels, "m_Channels");
    transfer.Transfer(m_Frequency, "m_Frequency");
    transfer.Transfer(m_BitsPerSample, "m_BitsPerSample");
    transfer.Transfer(m_Length, "m_Length");
    transfer.Transfer(m_IsTrackerFormat, "m_IsTrackerFormat");
    transfer.Align();
    transfer.Transfer(m_SubsoundIndex, "m_SubsoundIndex");
    transfer.Transfer(m_PreloadAudioData, "m_PreloadAudioData");
    transfer.Transfer(m_LoadInBackground, "m_LoadInBackground");
    transfer.Transfer(m_Legacy3D, "m_Legacy3D");
    transfer.Align();
    transfer.Transfer(m_Resource, "m_Resource");
    transfer.Transfer(m_CompressionFormat, "m_CompressionFormat");
    transfer.Align();
}
