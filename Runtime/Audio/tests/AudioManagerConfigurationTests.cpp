#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/tests/AudioManagerTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace audiotests;

namespace
{
std::vector<bool> s_Notifications;
int s_ReconfigureLimit = 0;

void Record(bool deviceWasChanged)
{
    s_Notifications.push_back(deviceWasChanged);
}

// A handler that answers every change with another sample rate.
void Reconfigure(bool deviceWasChanged)
{
    Record(deviceWasChanged);
    if (int(s_Notifications.size()) > s_ReconfigureLimit)
        return;
    AudioManager* manager = GetAudioManager();
    manager->m_SampleRate = manager->m_SampleRate == 48000 ? 44100 : 48000;
    manager->AwakeAfterLoad(kDidLoadFromCode);
}

class AudioConfiguration : public AudioManagerFixture
{
protected:
    void SetUp() override
    {
        AudioManagerFixture::SetUp();
        s_Notifications.clear();
        AudioManager::SetManagedConfigurationChangedCall(&Record);
        Start();
        ASSERT_NE(System(), nullptr);
    }
    int EngineRate() const
    {
        int rate = 0;
        EXPECT_EQ(System()->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr), FMOD::kOk);
        return rate;
    }
};

TEST_F(AudioConfiguration, VirtualizingEffectsAloneKeepsTheEngineRunning)
{
    const SoundManager* sounds = manager->GetSoundManager();
    manager->m_VirtualizeEffects = false;
    manager->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(manager->GetSoundManager(), sounds);
    EXPECT_FALSE(manager->GetActiveConfiguration().virtualizeEffects);
    EXPECT_TRUE(s_Notifications.empty());
}

TEST_F(AudioConfiguration, ANewSampleRateRestartsTheEngineAndTellsScriptsNoDeviceChanged)
{
    manager->m_SampleRate = 44100;
    manager->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(EngineRate(), 44100);
    EXPECT_EQ(manager->GetActiveConfiguration().sampleRate, 44100);
    EXPECT_EQ(s_Notifications, std::vector<bool>{false});
    EXPECT_NE(manager->GetChannelGroup_FX_UseVolume(), nullptr);
}

TEST_F(AudioConfiguration, AHandlerThatReconfiguresIsCalledAtMostTwiceInARow)
{
    AudioManager::SetManagedConfigurationChangedCall(&Reconfigure);
    s_ReconfigureLimit = 10;
    LogCapture log;
    manager->m_SampleRate = 44100;
    manager->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(s_Notifications.size(), 2u);
    EXPECT_EQ(log.Count("It appears that OnAudioConfigurationChanged is being called recursively and therefore the "
                        "calls have been aborted after two recursions. Use the deviceWasChanged argument to only "
                        "call AudioSettings.SetConfiguration in response to device changes."),
              1);
}

TEST_F(AudioConfiguration, ADeviceListChangeFollowsTheDefaultDevice)
{
    EXPECT_EQ(AudioManager::FMODSystemCallback(System(), FMOD::kSystemCallbackDeviceListChanged, nullptr, nullptr),
              FMOD::kOk);
    EXPECT_TRUE(s_Notifications.empty()) << "scripts hear of it in the next update";
    manager->Update();
    EXPECT_EQ(s_Notifications, std::vector<bool>{true});
}

TEST_F(AudioConfiguration, ADeviceThatCannotBeFollowedResetsTheEngine)
{
    FMOD::test::InjectResult("System::setDriver", FMOD::kErrOutputInit);
    LogCapture log;
    AudioManager::FMODSystemCallback(System(), FMOD::kSystemCallbackDeviceListChanged, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Default audio device was changed, but the audio system failed to initialize it (No "
                             "errors.). Attempting to reset sound system."));
    FMOD::test::ClearInjectedResults();
    const std::vector<uint8_t> bytes = fmodtests::FloatWav(1, kRate, fmodtests::RampSamples(1000));
    FMOD::CreateSoundExInfo info{};
    info.cbsize = sizeof info;
    info.length = uint32_t(bytes.size());
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(System()->createSound(reinterpret_cast<const char*>(bytes.data()),
                                    FMOD::Mode(FMOD::kModeOpenMemory | FMOD::kModeCreateSample), &info, &sound),
              FMOD::kOk);
    FMOD::Channel* playing = nullptr;
    ASSERT_EQ(System()->playSound(FMOD::kChannelFree, sound, false, &playing), FMOD::kOk);
    manager->Update();
    bool isPlaying = false;
    EXPECT_EQ(playing->isPlaying(&isPlaying), FMOD::kErrInvalidHandle) << "the restart ended every playback";
    EXPECT_EQ(s_Notifications, std::vector<bool>{false});
}

TEST_F(AudioConfiguration, SelectingADriverByIdentity)
{
    char name[64];
    FMOD::Guid current{};
    ASSERT_EQ(System()->getDriverInfo(0, name, sizeof name, &current), FMOD::kOk);
    EXPECT_TRUE(manager->SelectDriverByGUID(&current));
    FMOD::Guid unknown{};
    unknown.bytes[0] = 1;
    EXPECT_FALSE(manager->SelectDriverByGUID(&unknown));
    EXPECT_TRUE(manager->SelectDriverByGUID(nullptr));
    FMOD::test::InjectResult("System::setDriver", FMOD::kErrOutputInit);
    EXPECT_FALSE(manager->SelectDriverByGUID(nullptr));
}

TEST_F(AudioConfiguration, TheAskingCallbackRefusesWhenItsSecondWordIsSet)
{
    int set = 1;
    EXPECT_EQ(AudioManager::FMODSystemCallback(System(), FMOD::SystemCallbackType(7), nullptr, &set),
              FMOD::kErrInvalidParam);
    EXPECT_EQ(AudioManager::FMODSystemCallback(System(), FMOD::SystemCallbackType(7), nullptr, nullptr), FMOD::kOk);
}

TEST_F(AudioConfiguration, PausingAddsThePausedDSPTimeToThePausedTicks)
{
    System()->mixBlocks(nullptr, 2);
    manager->SetGlobalPause(true);
    EXPECT_TRUE(manager->IsAudioPaused());
    System()->mixBlocks(nullptr, 7);
    manager->SetGlobalPause(true);
    manager->SetGlobalPause(false);
    EXPECT_EQ(manager->GetPausedDSPTicks(), 7 * kBlock);
    System()->mixBlocks(nullptr, 3);
    manager->SetGlobalPause(true);
    System()->mixBlocks(nullptr, 1);
    manager->SetGlobalPause(false);
    EXPECT_EQ(manager->GetPausedDSPTicks(), 8 * kBlock);
}
} // namespace
