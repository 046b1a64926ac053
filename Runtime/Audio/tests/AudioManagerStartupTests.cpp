#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "Runtime/Audio/AudioClock.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/tests/AudioManagerTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace audiotests;
using fmodtests::Ramp;

namespace
{
std::string NameOf(FMOD::DSP* dsp)
{
    char name[32] = {};
    EXPECT_EQ(dsp->getInfo(name, nullptr, nullptr), FMOD::kOk);
    return name;
}

FMOD::ChannelGroup* ParentOf(FMOD::ChannelGroup* group)
{
    FMOD::ChannelGroup* parent = nullptr;
    EXPECT_EQ(group->getParentGroup(&parent), FMOD::kOk);
    return parent;
}

class AudioStartup : public AudioManagerFixture
{
};

TEST_F(AudioStartup, BuildsTheMasterGroupsTheClockUnitAndTheReverbRoute)
{
    Start();
    ASSERT_NE(System(), nullptr);
    FMOD::ChannelGroup* master = manager->GetChannelGroup_FMODMaster();
    EXPECT_EQ(ParentOf(manager->GetChannelGroup_FX_IgnoreVolume()), master);
    EXPECT_EQ(ParentOf(manager->GetChannelGroup_FX_UseVolume()), manager->GetChannelGroup_FX_IgnoreVolume());
    EXPECT_EQ(ParentOf(manager->GetChannelGroup_NoFX_IgnoreVolume()), master);
    EXPECT_EQ(ParentOf(manager->GetChannelGroup_NoFX_UseVolume()), manager->GetChannelGroup_NoFX_IgnoreVolume());

    FMOD::DSP* head = nullptr;
    ASSERT_EQ(master->getDSPHead(&head), FMOD::kOk);
    EXPECT_EQ(NameOf(head), "MasterDSP");
    FMOD::DSP* target = nullptr;
    ASSERT_EQ(head->getInput(0, &target), FMOD::kOk);
    ASSERT_EQ(target->getInput(0, &target), FMOD::kOk);
    int inputs = 0;
    ASSERT_EQ(target->getNumInputs(&inputs), FMOD::kOk);
    bool reverbRouted = false;
    for (int i = 0; i < inputs; ++i)
    {
        FMOD::DSP* input = nullptr;
        ASSERT_EQ(target->getInput(i, &input), FMOD::kOk);
        reverbRouted |= NameOf(input) == "SFX Reverb";
    }
    EXPECT_TRUE(reverbRouted);
    FMOD::DSP* output = nullptr;
    ASSERT_EQ(head->getOutput(0, &output), FMOD::kOk);
    ASSERT_EQ(output->getNumInputs(&inputs), FMOD::kOk);
    EXPECT_EQ(inputs, 1) << "the reverb left the output unit";
    EXPECT_NE(manager->GetSoundManager(), nullptr);
}

TEST_F(AudioStartup, TheClockRecordCountsTheBlocksMixed)
{
    Start();
    AudioClockRecord& clock = GetAudioClockRecord();
    EXPECT_EQ(clock.sampleRate.load(), kRate);
    EXPECT_EQ(clock.bufferLength.load(), kBlock);
    const uint64_t before = clock.ticks;
    System()->mixBlocks(nullptr, 5);
    EXPECT_EQ(clock.ticks - before, 5 * kBlock);
    manager->Update();
    EXPECT_NE(clock.flags & AudioClockRecord::kUpdated, 0u);
    EXPECT_EQ(clock.flags & AudioClockRecord::kPlayerPaused, 0u);
}

TEST_F(AudioStartup, TheUseVolumeGroupsCarryTheVolumeAndTheEnginesDopplerIsOff)
{
    constexpr unsigned kFrames = 120;
    manager->m_Volume = 0.5f;
    Start();
    const std::vector<uint8_t> bytes = fmodtests::FloatWav(1, kRate, fmodtests::RampSamples(kFrames));
    for (FMOD::ChannelGroup* group :
         {manager->GetChannelGroup_FX_UseVolume(), manager->GetChannelGroup_NoFX_UseVolume()})
    {
        FMOD::CreateSoundExInfo info{};
        info.cbsize = sizeof info;
        info.length = uint32_t(bytes.size());
        FMOD::Sound* sound = nullptr;
        ASSERT_EQ(System()->createSound(reinterpret_cast<const char*>(bytes.data()),
                                        FMOD::Mode(FMOD::kMode3D | FMOD::kModeOpenMemory | FMOD::kModeCreateSample),
                                        &info, &sound),
                  FMOD::kOk);
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(System()->playSound(FMOD::kChannelFree, sound, true, &channel), FMOD::kOk);
        // Straight ahead at the minimum distance, moving away fast: only a Doppler scale would bend it.
        const FMOD::Vector position{0, 0, 1}, velocity{0, 0, 100};
        ASSERT_EQ(channel->set3DAttributes(&position, &velocity), FMOD::kOk);
        ASSERT_EQ(channel->setChannelGroup(group), FMOD::kOk);
        ASSERT_EQ(channel->setPaused(false), FMOD::kOk);
        const std::vector<float> out = Mix(2);
        for (unsigned i = 0; i < 2 * kBlock; ++i)
        {
            const float expected = i < kFrames ? 0.5f * Ramp(i) * 0.70710678f : 0.0f;
            ASSERT_NEAR(out[2 * i], expected, 1e-5f) << "frame " << i;
        }
        ASSERT_EQ(sound->release(), FMOD::kOk);
    }
}

TEST_F(AudioStartup, DisabledAudioStartsNoEngine)
{
    manager->m_DisableAudio = true;
    Start();
    EXPECT_EQ(System(), nullptr);
    EXPECT_EQ(manager->GetSoundManager(), nullptr);
    EXPECT_EQ(GetSoundManager(), nullptr);
    manager->Update();
    manager->SetGlobalPause(true);
    EXPECT_EQ(manager->GetDSPClock(), 0u);
    EXPECT_FALSE(manager->SelectDriverByGUID(nullptr));
}

TEST_F(AudioStartup, FallsBackWhereTheDeviceRefuses)
{
    struct Case
    {
        const char* name;
        const char* injectedCall;
        FMOD::Result code;
        int32_t speakerMode;
        int32_t sampleRate;
        std::vector<const char*> messages;
        int outputChannels;
    };
    const Case cases[] = {
        {"no driver count",
         "System::getNumDrivers",
         FMOD::kErrOutputInit,
         2,
         kRate,
         {"FMOD failed to get number of drivers ... "},
         2},
        {"speaker mode refused",
         nullptr,
         FMOD::kOk,
         FMOD::kSpeakerModeStereoMatrix,
         kRate,
         {"FMOD could not set speaker mode to the one specified in the project settings. Falling back to stereo."},
         2},
        {"rate refused", nullptr, FMOD::kOk, 2, 100, {}, 2},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        TearDown();
        SetUp();
        if (entry.injectedCall != nullptr)
            FMOD::test::InjectResult(entry.injectedCall, entry.code);
        manager->m_DefaultSpeakerMode = entry.speakerMode;
        manager->m_SampleRate = entry.sampleRate;
        LogCapture log;
        Start();
        ASSERT_NE(System(), nullptr);
        EXPECT_NE(manager->GetChannelGroup_NoFX_UseVolume(), nullptr);
        EXPECT_EQ(manager->GetActiveConfiguration().speakerMode, entry.speakerMode) << "as the project asks";
        EXPECT_EQ(log.Entries().size(), entry.messages.size());
        for (const char* message : entry.messages)
            EXPECT_TRUE(log.Contains(message)) << message;
        int rate = 0, channels = 0;
        ASSERT_EQ(System()->getSoftwareFormat(&rate, nullptr, &channels, nullptr, nullptr), FMOD::kOk);
        EXPECT_EQ(rate, entry.sampleRate == 100 ? 48000 : entry.sampleRate);
        EXPECT_EQ(channels, entry.outputChannels);
    }
}

TEST_F(AudioStartup, AFailedInitTriesTheNullOutputAndThenTurnsAudioOff)
{
    FMOD::test::InjectResult("System::init", FMOD::kErrOutputInit);
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("FMOD failed to initialize the output device, attempting to initialize the null output."));
    EXPECT_TRUE(
        log.Contains(std::string("FMOD failed to initialize ... ") + (FMOD::ErrorString)(FMOD::kErrOutputInit)));
    EXPECT_EQ(manager->GetLastStartupErrorCode(), FMOD::kErrOutputInit);
    EXPECT_TRUE(manager->m_DisableAudio);
    EXPECT_EQ(System(), nullptr);
    FMOD::test::ClearInjectedResults();
    manager->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(System(), nullptr) << "audio stays off";
}

TEST_F(AudioStartup, AFailedGroupStepStopsTheStartUpWithItsMessage)
{
    FMOD::test::InjectResult("System::createChannelGroup", FMOD::kErrMemory);
    LogCapture log;
    EXPECT_FALSE(manager->InitFMOD());
    EXPECT_TRUE(
        log.Contains(std::string("FMOD failed to setup channel groups ... ") + (FMOD::ErrorString)(FMOD::kErrMemory)));
    EXPECT_EQ(manager->GetSoundManager(), nullptr);
    FMOD::test::ClearInjectedResults();
    manager->AwakeAfterLoad(kDidLoadFromCode);
    manager->Update();
}

TEST_F(AudioStartup, EveryFailingCallIsLoggedWithItsSourceAndText)
{
    Start();
    FMOD::test::InjectResult("System::getDSPClock", FMOD::kErrInvalidHandle);
    LogCapture log;
    manager->GetDSPClock();
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("Runtime/Audio/AudioManager.cpp("), std::string::npos);
    EXPECT_NE(entries[0].message.find(") : Error executing m_FMODSystem->getDSPClock(&hi, &lo) (" +
                                      std::string((FMOD::ErrorString)(FMOD::kErrInvalidHandle)) + ")"),
              std::string::npos)
        << entries[0].message;
}
} // namespace
