#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "Platform/Pravix/Cast.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/Audio/tests/AudioManagerTestSupport.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/AudioBindings.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Pravix/AudioManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSettings.h"
#include "managed/engine/AudioSource.h"

namespace
{
using fmodtests::kBlock;
using fmodtests::kRate;
using ManagedClip = TessalyEngine::AudioClip;
using ManagedSource = TessalyEngine::AudioSource;

constexpr float kLevel = 0.5f;

// A script's audio source on a running driven audio manager, and constant mono clips read from WAV files.
class AudioApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        CreateFileSystemRoot();
        m_Audio = std::make_unique<audiotests::DrivenAudioManager>();
        m_Audio->Start();
        InstallAudioConfigurationChangedCall();
        m_GameObject = CreateGameObjectWithComponents("Speaker", "Transform", "AudioSource", nullptr);
        m_Source = static_cast<AudioSource*>(m_GameObject->GetComponentOfType(*AudioSource::GetStaticTypeRecord()));
        ASSERT_NE(m_Source, nullptr);
        m_Managed = pravix::Cast<ManagedSource>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(m_Source)));
    }
    void TearDown() override
    {
        if (m_GameObject != nullptr)
            DestroyObjectChecked(m_GameObject, false);
        for (::AudioClip* clip : m_Clips)
            Object::DestroyAndFree(clip);
        m_Audio.reset();
        DestroyFileSystemRoot();
        EngineApiTest::TearDown();
    }

    ManagedClip* ConstantClip(unsigned frames)
    {
        auto* clip = static_cast<::AudioClip*>(
            Object::Produce(::AudioClip::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Clips.push_back(clip);
        const std::vector<uint8_t> bytes = fmodtests::FloatWav(1, kRate, std::vector<float>(frames, kLevel));
        const std::string path = m_Folder / ("clip" + std::to_string(m_Clips.size()) + ".wav");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        clip->m_Resource.m_Source = path.c_str();
        clip->m_Resource.m_Size = bytes.size();
        clip->m_Channels = 1;
        clip->m_Frequency = kRate;
        clip->m_Length = float(frames) / float(kRate);
        return pravix::Cast<ManagedClip>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(clip)));
    }
    // The first frame whose left sample sounds, -1 when none does.
    static long FirstSounding(const std::vector<float>& mixed)
    {
        for (size_t frame = 0; frame * 2 < mixed.size(); frame++)
            if (mixed[frame * 2] != 0.0f)
                return long(frame);
        return -1;
    }
    // From a play call: the frames until the source sounds, counted from the clock before the call.
    long FramesUntilSounding(const std::function<void()>& play)
    {
        m_Audio->Mix(10);
        const long before = long(m_Audio->manager->GetDSPClock());
        play();
        m_Audio->manager->Update();
        const long first = FirstSounding(m_Audio->Mix(unsigned(2 * kRate / kBlock)));
        return first < 0 ? -1 : first + long(m_Audio->manager->GetDSPClock()) - 2 * kRate - before;
    }

    filesystemtest::TemporaryFolder m_Folder;
    std::unique_ptr<audiotests::DrivenAudioManager> m_Audio;
    std::vector<::AudioClip*> m_Clips;
    GameObject* m_GameObject = nullptr;
    AudioSource* m_Source = nullptr;
    ManagedSource* m_Managed = nullptr;
};

TEST_F(AudioApi, APitchThatIsNotFiniteIsRefusedWithItsOwnWarning)
{
    m_Managed->SetPitch(1.5f);
    struct Case
    {
        float pitch;
        const char* warning;
    };
    for (const Case& c : {Case{INFINITY, "Attempt to set pitch to infinite value from script ignored!"},
                          Case{-INFINITY, "Attempt to set pitch to infinite value from script ignored!"},
                          Case{NAN, "Attempt to set pitch to NaN value from script ignored!"}})
    {
        SCOPED_TRACE(c.pitch);
        LogCapture log;
        m_Managed->SetPitch(c.pitch);
        EXPECT_EQ(log.Count(c.warning), 1);
        EXPECT_EQ(m_Managed->GetPitch(), 1.5f);
    }
}

TEST_F(AudioApi, VolumeAndPriorityAreClamped)
{
    m_Managed->SetVolume(2.0f);
    EXPECT_EQ(m_Managed->GetVolume(), 1.0f);
    m_Managed->SetVolume(-1.0f);
    EXPECT_EQ(m_Managed->GetVolume(), 0.0f);
    m_Managed->SetPriority(500);
    EXPECT_EQ(m_Source->m_Priority, 256);
}

TEST_F(AudioApi, TheDeprecatedDelayCountsSamplesAt44100AndOnlyItWarns)
{
    const char* deprecation = "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed "
                              "instead!";
    m_Managed->SetClip(ConstantClip(3 * kRate));
    {
        LogCapture log;
        // One second later, whatever the output rate.
        EXPECT_EQ(FramesUntilSounding([&] { m_Managed->Play(44100); }), kRate);
        EXPECT_EQ(log.Count(deprecation), 1);
    }
    m_Managed->Stop();
    {
        LogCapture log;
        EXPECT_EQ(FramesUntilSounding([&] { m_Managed->Play(); }), 0);
        m_Managed->Stop();
        EXPECT_EQ(FramesUntilSounding([&] { m_Managed->PlayDelayed(-1.0f); }), 0);
        EXPECT_EQ(log.Count(deprecation), 0);
    }
    m_Managed->Stop();
    EXPECT_EQ(FramesUntilSounding([&] { m_Managed->PlayDelayed(0.5f); }), kRate / 2);
}

TEST_F(AudioApi, SettingTheSameClipKeepsPlayingAndAnotherStops)
{
    ManagedClip* first = ConstantClip(kRate);
    m_Managed->SetClip(first);
    m_Managed->Play();
    m_Managed->SetClip(first);
    EXPECT_TRUE(m_Managed->GetIsPlaying());
    EXPECT_EQ(m_Managed->GetClip(), first);
    m_Managed->SetClip(ConstantClip(kRate));
    EXPECT_FALSE(m_Managed->GetIsPlaying());
    m_Managed->SetClip(nullptr);
    EXPECT_EQ(m_Managed->GetClip(), nullptr);
}

TEST_F(AudioApi, AOneShotPlaysAtFullScaleAndANullClipDoesNothingEvenOnADestroyedSource)
{
    m_Managed->PlayOneShot(ConstantClip(kRate));
    m_Audio->manager->Update();
    const std::vector<float> mixed = m_Audio->Mix(8);
    EXPECT_FLOAT_EQ(mixed.back(), kLevel * 0.70710678f) << "a one-shot's volume scale is 1";

    DestroyObjectChecked(m_GameObject, false);
    m_GameObject = nullptr;
    m_Managed->PlayOneShot(nullptr);
    EXPECT_EQ(ManagedOutcome(
                  [&]
                  {
                      m_Managed->SetVolume(1.0f);
                      return std::string("set");
                  }),
              "NullReferenceException: ");
}

TEST_F(AudioApi, TheConfigurationChangeReachesEveryCombinedHandlerThroughTheAudioTable)
{
    TessalyEngine::AudioSettings::InvokeOnAudioConfigurationChanged(true);
    std::vector<bool> calls;
    auto* handler =
        TessalyEngine::AudioConfigurationChangedHandler::Create([&calls](bool device) { calls.push_back(device); });
    TessalyEngine::AudioSettings::AddOnAudioConfigurationChanged(handler);
    TessalyEngine::AudioSettings::AddOnAudioConfigurationChanged(handler);
    ASSERT_TRUE(GetAudioManagedTypeTable().invokeOnAudioConfigurationChanged);
    // A new sample rate restarts the engine and tells scripts, without a device change.
    m_Audio->manager->m_SampleRate = 44100;
    m_Audio->manager->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(calls, (std::vector<bool>{false, false}));
    TessalyEngine::AudioSettings::RemoveOnAudioConfigurationChanged(handler);
    TessalyEngine::AudioSettings::RemoveOnAudioConfigurationChanged(handler);
}

TEST_F(AudioApi, TheAudioTableFindsItsMethodsInTheEngineImage)
{
    for (const ManagedTypeTableRow<AudioManagedTypeTable>& row : AudioManagedTypeTableRows())
    {
        if (row.lookup.methodName == nullptr)
            continue;
        EXPECT_TRUE(LookUpManagedTypeTableMethod(row.lookup)) << row.lookup.className << "." << row.lookup.methodName;
    }
}
} // namespace
