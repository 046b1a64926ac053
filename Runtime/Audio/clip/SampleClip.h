#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/Scenes/StreamedResource.h"

struct SoundClipService;

// The engine object that owns one loaded sound and its format; audio sources ask it for paused
// channels. Main thread.
class SampleClip : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(SampleClip)

public:
    static constexpr int32_t kClassID = 271;

    enum LoadType : int32_t
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreaming = 2,
    };

    SampleClip(MemLabel label, ObjectCreationMode creationMode);
    ~SampleClip() override;

    // kLoadStateNone while audio is off or the clip has no sound.
    virtual SoundHandleAPI::LoadState GetLoadState() const;

    // Asks the sound manager for the clip's sound; true also when audio is off.
    bool LoadSound();
    // Empty while audio is off or when no sound can be made.
    SoundChannel CreatePausedChannel(bool paused);

    // A stored clip names only files of its own archive, or files beside its own file without stepping
    // up: never an absolute path or "..". Reports the refused path.
    bool IsResourceWithinOwnFile() const;
    // The file the resource names: an archive's file or an absolute path as it is, a relative name as a file
    // beside the one that stores the clip, found as the persistent manager finds that one.
    std::string GetResourcePath() const;

    const SoundHandle& GetSound() const { return m_Sound; }
    const StreamedResource& GetResource() const { return m_Resource; }

    int32_t m_Frequency = 0;
    int32_t m_Channels = 0;
    int32_t m_BitsPerSample = 0;
    float m_Length = 0;
    bool m_IsTrackerFormat = false;
    int32_t m_LoadType = kDecompressOnLoad;
    int32_t m_SubsoundIndex = 0;
    bool m_PreloadAudioData = true;
    bool m_LoadInBackground = false;
    bool m_Legacy3D = false;
    StreamedResource m_Resource;
    int32_t m_CompressionFormat = 0;

protected:
    friend const SoundClipService& SampleClipSoundService();

    SoundHandle m_Sound;
};

// Audio is off when the project turns it off or no audio manager runs.
bool IsAudioDisabled();
// What the sound layer asks of a clip, filled by the audio module.
const SoundClipService& SampleClipSoundService();
