#include <gtest/gtest.h>

#include "Runtime/Audio/tests/AudioManagerTestSupport.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"

using namespace audiotests;
using namespace objecttransfertests;

namespace
{
class AudioSettings : public AudioManagerFixture
{
protected:
    void SetUp() override
    {
        AudioManagerFixture::SetUp();
        copy = ProduceNew<AudioManager>();
    }
    void TearDown() override
    {
        Object::DestroyAndFree(copy);
        AudioManagerFixture::TearDown();
    }

    static Bytes Stored(bool bigEndian)
    {
        StoredBytes bytes(bigEndian);
        bytes.U32(0x3f000000).U32(0x40000000).U32(0x3f400000).U32(1).U32(44100).U32(512).U32(100).U32(16);
        bytes.String("Spatial").Value(1, 1).Value(0, 1).Value(0, 2);
        return bytes.Get();
    }
    static void ExpectStored(const AudioManager& read)
    {
        EXPECT_EQ(read.m_Volume, 0.5f);
        EXPECT_EQ(read.m_RolloffScale, 2.0f);
        EXPECT_EQ(read.m_DopplerFactor, 0.75f);
        EXPECT_EQ(read.m_DefaultSpeakerMode, 1);
        EXPECT_EQ(read.m_SampleRate, 44100);
        EXPECT_EQ(read.m_DSPBufferSize, 512);
        EXPECT_EQ(read.m_VirtualVoiceCount, 100);
        EXPECT_EQ(read.m_RealVoiceCount, 16);
        EXPECT_EQ(read.m_SpatializerPlugin, "Spatial");
        EXPECT_TRUE(read.HasSpatializerPlugin());
        EXPECT_TRUE(read.m_DisableAudio);
        EXPECT_FALSE(read.m_VirtualizeEffects);
    }

    AudioManager* copy = nullptr;
};

// The stored form of an older project: only the volume and the voice counts.
struct OldAudioManager
{
    float m_Volume = 0.25f;
    int32_t m_VirtualVoiceCount = 64;
    int32_t m_RealVoiceCount = 8;
    static const char* GetTypeString() { return "AudioManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_VirtualVoiceCount, "m_VirtualVoiceCount");
        transfer.Transfer(m_RealVoiceCount, "m_RealVoiceCount");
    }
};

TEST_F(AudioSettings, DefaultsAreTheProjectsStartingValues)
{
    EXPECT_EQ(manager->m_Volume, 1.0f);
    EXPECT_EQ(manager->m_RolloffScale, 1.0f);
    EXPECT_EQ(manager->m_DopplerFactor, 1.0f);
    EXPECT_EQ(manager->m_DefaultSpeakerMode, 2);
    EXPECT_EQ(copy->m_SampleRate, 0);
    EXPECT_EQ(copy->m_DSPBufferSize, 0);
    EXPECT_EQ(manager->m_VirtualVoiceCount, 512);
    EXPECT_EQ(manager->m_RealVoiceCount, 32);
    EXPECT_EQ(manager->m_SpatializerPlugin, "");
    EXPECT_FALSE(manager->m_DisableAudio);
    EXPECT_TRUE(manager->m_VirtualizeEffects);
    const AudioManager::Configuration& active = manager->GetActiveConfiguration();
    EXPECT_EQ(active.speakerMode, 2);
    EXPECT_EQ(active.virtualVoiceCount, 512);
    EXPECT_EQ(active.realVoiceCount, 32);
    EXPECT_FALSE(active.virtualizeEffects);
}

TEST_F(AudioSettings, WritesAndReadsBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        EXPECT_EQ(Read(*copy, Stored(bigEndian), bigEndian), Stored(bigEndian).size());
        ExpectStored(*copy);
        EXPECT_EQ(Write(*copy), Stored(false));
    }
}

TEST_F(AudioSettings, TypeTreeNamesEveryFieldInOrder)
{
    TypeTree tree;
    GenerateTypeTree(*manager, tree, 0);
    EXPECT_EQ(Dump(tree), "Base (AudioManager) size=-1 index=0 flags=0x8000\n"
                          "  m_Volume (float) size=4 index=1 flags=0x0\n"
                          "  Rolloff Scale (float) size=4 index=2 flags=0x0\n"
                          "  Doppler Factor (float) size=4 index=3 flags=0x0\n"
                          "  Default Speaker Mode (int) size=4 index=4 flags=0x0\n"
                          "  m_SampleRate (int) size=4 index=5 flags=0x0\n"
                          "  m_DSPBufferSize (int) size=4 index=6 flags=0x0\n"
                          "  m_VirtualVoiceCount (int) size=4 index=7 flags=0x0\n"
                          "  m_RealVoiceCount (int) size=4 index=8 flags=0x0\n"
                          "  m_SpatializerPlugin (string) size=-1 index=9 flags=0xc000\n"
                          "    Array (Array) size=-1 index=10 array flags=0x4001\n"
                          "      size (int) size=4 index=11 flags=0x1\n"
                          "      data (char) size=1 index=12 flags=0x1\n"
                          "  m_DisableAudio (bool) size=1 index=13 flags=0x0\n"
                          "  m_VirtualizeEffects (bool) size=1 index=14 flags=0x4000\n");
    const Bytes bytes = Stored(false);
    EXPECT_EQ(SafeRead(*copy, tree, bytes), bytes.size());
    ExpectStored(*copy);
}

TEST_F(AudioSettings, TheConvertingReadKeepsWhatTheStoredTreeLacks)
{
    OldAudioManager old;
    TypeTree tree;
    StoredTree(old, tree);
    StoredBytes bytes(false);
    bytes.U32(0x3e800000).U32(64).U32(8);
    copy->m_RolloffScale = 3;
    copy->m_SpatializerPlugin = "Kept";
    EXPECT_EQ(SafeRead(*copy, tree, bytes.Get()), bytes.Get().size());
    EXPECT_EQ(copy->m_Volume, 0.25f);
    EXPECT_EQ(copy->m_VirtualVoiceCount, 64);
    EXPECT_EQ(copy->m_RealVoiceCount, 8);
    EXPECT_EQ(copy->m_RolloffScale, 3.0f);
    EXPECT_EQ(copy->m_SpatializerPlugin, "Kept");
    EXPECT_TRUE(copy->m_VirtualizeEffects);
}

TEST_F(AudioSettings, CheckConsistencyClampsEachSetting)
{
    struct Case
    {
        const char* name;
        void (*set)(AudioManager&);
        bool (*holds)(const AudioManager&);
    };
    const Case cases[] = {
        {"volume 2 → 1", [](AudioManager& m) { m.m_Volume = 2; },
         [](const AudioManager& m) { return m.m_Volume == 1; }},
        {"speaker mode 0 → 1", [](AudioManager& m) { m.m_DefaultSpeakerMode = 0; },
         [](const AudioManager& m) { return m.m_DefaultSpeakerMode == 1; }},
        {"real voices 0 → 1", [](AudioManager& m) { m.m_RealVoiceCount = 0; },
         [](const AudioManager& m) { return m.m_RealVoiceCount == 1; }},
        {"sample rate 100000 → 96000", [](AudioManager& m) { m.m_SampleRate = 100000; },
         [](const AudioManager& m) { return m.m_SampleRate == 96000; }},
        {"buffer 9000 → 8192", [](AudioManager& m) { m.m_DSPBufferSize = 9000; },
         [](const AudioManager& m) { return m.m_DSPBufferSize == 8192; }},
        {"virtual voices 5000 → 4095", [](AudioManager& m) { m.m_VirtualVoiceCount = 5000; },
         [](const AudioManager& m) { return m.m_VirtualVoiceCount == 4095; }},
        {"real voices 300 → 255", [](AudioManager& m) { m.m_RealVoiceCount = 300; },
         [](const AudioManager& m) { return m.m_RealVoiceCount == 255; }},
        {"roll-off scale 11 → 10", [](AudioManager& m) { m.m_RolloffScale = 11; },
         [](const AudioManager& m) { return m.m_RolloffScale == 10; }},
        {"Doppler factor -1 → 0", [](AudioManager& m) { m.m_DopplerFactor = -1; },
         [](const AudioManager& m) { return m.m_DopplerFactor == 0; }},
    };
    for (const Case& entry : cases)
    {
        copy->ResetToDefaults();
        entry.set(*copy);
        copy->CheckConsistency();
        EXPECT_TRUE(entry.holds(*copy)) << entry.name;
    }
}
} // namespace
