#include <gtest/gtest.h>

#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/tests/ClipTestSupport.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Testing/LogCapture.h"

using namespace cliptests;
using namespace objecttransfertests;
using fmodtests::Ramp;

namespace
{
using AudioClips = ClipFixture;

constexpr const char* kTrackerBackgroundError =
    "At present background loading of tracked music files is not supported and will therefore block the system. "
    "Consider changing the load type of the AudioClip such that it is loaded when the scene is initialized.";

TEST_F(AudioClips, TheModeFollowsTheEffectiveLoadTypeAndTheCompressionFormat)
{
    struct Case
    {
        const char* name;
        int32_t channels;
        float length;
        int32_t loadType;
        int32_t compressionFormat;
        uint32_t mode;
        uint32_t flags;
    };
    constexpr uint32_t kSoftware = 0x52, kHardware = 0x32;
    const Case cases[] = {
        {"short mono stream stays in memory", 1, 0.4f, 2, 0, kSoftware | FMOD::kModeCreateCompressedSample, 0},
        {"long mono stream streams", 1, 0.5f, 2, 0, kSoftware | FMOD::kModeCreateStream, 2},
        {"6 channels compressed, format 1, streams", 6, 3, 1, 1, kSoftware | FMOD::kModeCreateStream, 2},
        {"6 channels compressed, format 0, stays", 6, 3, 1, 0, kSoftware | FMOD::kModeCreateCompressedSample, 0},
        {"decompressed on load", 2, 3, 0, 0, kSoftware | FMOD::kModeCreateSample, 0},
        {"format 4", 2, 3, 0, 4, kHardware | FMOD::kModeCreateSample, 0},
        {"format 5", 2, 3, 0, 5, kHardware | FMOD::kModeCreateSample, 0},
        {"format 8", 2, 3, 0, 8, kHardware | FMOD::kModeCreateSample, 0},
        {"format 6", 2, 3, 0, 6, kSoftware | FMOD::kModeCreateSample, 0},
        {"format 7", 2, 3, 0, 7, kSoftware | FMOD::kModeCreateSample, 0},
    };
    AudioClip* clip = NewClip();
    for (const Case& entry : cases)
    {
        clip->m_Channels = entry.channels;
        clip->m_Length = entry.length;
        clip->m_LoadType = entry.loadType;
        clip->m_CompressionFormat = entry.compressionFormat;
        EXPECT_EQ(uint32_t(AudioClip::ComputeSoundMode(*clip)), entry.mode) << entry.name;
        EXPECT_EQ(AudioClip::ComputeSoundFlags(*clip), entry.flags) << entry.name;
    }
    clip->m_LoadType = 0;
    clip->m_LoadInBackground = true;
    EXPECT_EQ(uint32_t(AudioClip::ComputeSoundMode(*clip)), kSoftware | FMOD::kModeCreateSample | 0x10000);
}

TEST_F(AudioClips, ATrackerClipLoadingInTheBackgroundBlocksAndSaysSoEachTime)
{
    AudioClip* clip = NewClip();
    clip->m_IsTrackerFormat = true;
    clip->m_LoadInBackground = true;
    clip->m_LoadType = SampleClip::kCompressedInMemory;
    clip->m_Channels = 2;
    LogCapture log;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(uint32_t(AudioClip::ComputeSoundMode(*clip)),
                  0x52u | FMOD::kModeAccurateTime | FMOD::kModeCreateCompressedSample);
    EXPECT_EQ(log.Count(kTrackerBackgroundError), 2);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(AudioClip::ComputeSoundFlags(*clip), kSoundFlagSingleChannel);
    EXPECT_EQ(log.Count(kTrackerBackgroundError), 2) << "the flags do not report it again";
}

TEST_F(AudioClips, AClipPlaysItsResourceRangeSampleBySample)
{
    constexpr unsigned kFrames = 300;
    const std::vector<uint8_t> wav = fmodtests::FloatWav(1, kRate, fmodtests::RampSamples(kFrames));
    std::vector<uint8_t> file(37, 0xee);
    file.insert(file.end(), wav.begin(), wav.end());
    file.insert(file.end(), 11, 0xee);
    AudioClip* clip = NewClip();
    clip->m_Resource = WriteFile(file);
    clip->m_Resource.m_Offset = 37;
    clip->m_Resource.m_Size = wav.size();
    clip->m_Length = float(kFrames) / kRate;
    ASSERT_TRUE(clip->LoadSound());
    EXPECT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadStateLoaded);
    ASSERT_TRUE(PlayCentred(*clip));
    const std::vector<float> out = Mix((kFrames + fmodtests::kBlock) / fmodtests::kBlock);
    for (unsigned i = 0; i < kFrames; ++i)
        ASSERT_NEAR(out[2 * i], Ramp(i) * Centre(), 1e-5f) << "frame " << i;
    EXPECT_EQ(out[2 * kFrames], 0.0f);
}

TEST_F(AudioClips, TheAwakeAdoptsTheSoundPreparedWhileLoading)
{
    AudioClip* threaded = RampClip(100);
    threaded->PostLoadPrepare();
    EXPECT_FALSE(threaded->GetSound().IsValid());
    threaded->AwakeAfterLoad(kDidLoadThreaded);
    ASSERT_TRUE(threaded->GetSound().IsValid());
    EXPECT_TRUE(PlayCentred(*threaded));

    AudioClip* fromCode = RampClip(100);
    fromCode->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_TRUE(fromCode->GetSound().IsValid());

    AudioClip* streamed = RampClip(48000, SampleClip::kStreaming);
    streamed->PostLoadPrepare();
    streamed->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_FALSE(streamed->GetSound().IsValid()) << "a stream opens when first played";
    EXPECT_TRUE(PlayCentred(*streamed));

    AudioClip* neverAwoken = RampClip(100);
    neverAwoken->PostLoadPrepare();
    Manager().ReinitializeAndReload();
    EXPECT_FALSE(threaded->GetSound().IsValid()) << "closing the engine releases every clip's sound";
    EXPECT_FALSE(GetSoundManager()->HasDisposedSounds());
    EXPECT_TRUE(PlayCentred(*threaded)) << "and a clip asks the new engine again";
}

TEST_F(AudioClips, AClipWithoutResourceNeverGetsASound)
{
    AudioClip* clip = NewClip();
    clip->m_Length = 2.5f;
    EXPECT_TRUE(clip->LoadSound());
    EXPECT_FALSE(clip->GetSound().IsValid());
    EXPECT_FALSE(clip->CreatePausedChannel(true));
    EXPECT_FALSE(clip->RecreateSound());
    EXPECT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadStateNone);
    EXPECT_EQ(clip->GetLengthSeconds(), 2.5f);
}

TEST_F(AudioClips, WithAudioDisabledEveryOperationIsNeutral)
{
    AudioClip* clip = RampClip(100);
    ASSERT_TRUE(clip->LoadSound());
    Manager().m_DisableAudio = true;
    EXPECT_EQ(clip->GetLoadState(), SoundHandleAPI::kLoadStateNone);
    EXPECT_FALSE(clip->CreatePausedChannel(true));
    EXPECT_FALSE(clip->RecreateSound());
    EXPECT_TRUE(clip->LoadSound());
    EXPECT_EQ(clip->GetLengthSeconds(), float(100) / kRate);
    Manager().m_DisableAudio = false;
}

Bytes StoredClip(bool bigEndian)
{
    StoredBytes bytes(bigEndian);
    bytes.String("Drum").U32(1).U32(2).U32(44100).U32(16).U32(0x3f000000).Value(1, 1).Value(0, 3);
    bytes.U32(3).Value(0, 1).Value(1, 1).Value(1, 1).Value(0, 1);
    bytes.String("archive:/CAB-a/CAB-a.resource").Value(4096, 8).Value(1000, 8).U32(7);
    return bytes.Get();
}

TEST_F(AudioClips, TheStoredFormRoundTripsInBothByteOrders)
{
    AudioClip* clip = NewClip();
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        ASSERT_EQ(Read(*clip, StoredClip(bigEndian), bigEndian), StoredClip(bigEndian).size());
        EXPECT_STREQ(clip->GetName(), "Drum");
        EXPECT_EQ(clip->m_LoadType, 1);
        EXPECT_EQ(clip->m_Channels, 2);
        EXPECT_EQ(clip->m_Frequency, 44100);
        EXPECT_EQ(clip->m_BitsPerSample, 16);
        EXPECT_EQ(clip->m_Length, 0.5f);
        EXPECT_TRUE(clip->m_IsTrackerFormat);
        EXPECT_EQ(clip->m_SubsoundIndex, 3);
        EXPECT_FALSE(clip->m_PreloadAudioData);
        EXPECT_TRUE(clip->m_LoadInBackground);
        EXPECT_TRUE(clip->m_Legacy3D);
        EXPECT_EQ(clip->m_Resource.m_Source, "archive:/CAB-a/CAB-a.resource");
        EXPECT_EQ(clip->m_Resource.m_Offset, 4096u);
        EXPECT_EQ(clip->m_Resource.m_Size, 1000u);
        EXPECT_EQ(clip->m_CompressionFormat, 7);
        EXPECT_EQ(Write(*clip), StoredClip(false));
    }
    TypeTree tree;
    GenerateTypeTree(*clip, tree, 0);
    const std::string dump = Dump(tree);
    EXPECT_EQ(dump.rfind("Base (AudioClip)", 0), 0u) << dump;
    AudioClip* copy = NewClip();
    EXPECT_EQ(SafeRead(*copy, tree, StoredClip(false)), StoredClip(false).size());
    EXPECT_EQ(copy->m_Resource.m_Offset, 4096u);
    EXPECT_EQ(copy->m_CompressionFormat, 7);
}
} // namespace

namespace
{
class StoredClipResources : public ClipFixture
{
protected:
    StoredClipResources() { InitPersistentManager(); }
    ~StoredClipResources() override { CleanupPersistentManager(); }

    // A clip as reading it from the file leaves it.
    AudioClip* ReadFrom(const char* path, int64_t localID)
    {
        const int32_t instanceID = PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(path, localID);
        auto* clip = static_cast<AudioClip*>(
            Object::Produce(AudioClip::GetStaticTypeRecord(), instanceID, kMemBaseObject, kCreateObjectDefault));
        Object::SetIsPersistent(clip, true);
        m_Read.push_back(clip);
        return clip;
    }
    void TearDown() override
    {
        for (AudioClip* clip : m_Read)
            Object::DestroyAndFree(clip);
    }

private:
    std::vector<AudioClip*> m_Read;
};

TEST_F(StoredClipResources, AStoredClipOpensOnlyFilesOfItsOwnArchiveOrFolder)
{
    const struct
    {
        const char* file;
        const char* resource;
        bool opened;
    } cases[] = {
        {"archive:/CAB-a/CAB-a", "archive:/CAB-a/CAB-a.resource", true},
        {"archive:/CAB-a/CAB-a", "archive:/CAB-b/CAB-b.resource", false},
        {"archive:/CAB-a/CAB-a", "archive:/CAB-a/../CAB-b/CAB-b.resource", false},
        {"archive:/CAB-a/CAB-a", "/etc/passwd", false},
        {"level0", "sharedassets0.resource", true},
        {"level0", "../../secret.resource", false},
        {"level0", "sounds/..", false},
        {"level0", "/tmp/clip.resource", false},
        {"level0", "archive:/CAB-a/CAB-a.resource", false},
    };
    const char* const kRefused = "lies outside the file that stores the clip; it is not opened.";
    int64_t localID = 1;
    for (const auto& entry : cases)
    {
        AudioClip* clip = ReadFrom(entry.file, localID++);
        clip->m_Resource.m_Source = entry.resource;
        LogCapture log;
        clip->LoadSound();
        clip->PostLoadPrepare();
        EXPECT_EQ(log.Count(kRefused), entry.opened ? 0 : 2) << entry.file << " → " << entry.resource;
    }
}
} // namespace
