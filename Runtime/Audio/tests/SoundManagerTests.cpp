#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <zlib.h>

#include "Runtime/Audio/tests/SoundTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace soundtests;
using fmodtests::Ramp;

namespace
{
class SoundManagerTest : public SoundLayer
{
protected:
    // The left channel of a mix of the given blocks.
    std::vector<float> MixLeft(unsigned blocks)
    {
        const std::vector<float> out = Mix(blocks);
        std::vector<float> left(out.size() / 2);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = out[2 * i];
        return left;
    }
    static void ExpectRamp(const std::vector<float>& left, float times, unsigned frames)
    {
        for (unsigned i = 0; i < left.size(); ++i)
        {
            const float expected = i < frames ? times * Ramp(i) * Centre() : 0.0f;
            ASSERT_NEAR(left[i], expected, 1e-5f) << "frame " << i;
        }
    }
    static void ExpectSilent(const std::vector<float>& left)
    {
        for (unsigned i = 0; i < left.size(); ++i)
            ASSERT_EQ(left[i], 0.0f) << "frame " << i;
    }
};

TEST_F(SoundManagerTest, TwoClipsOnOneResourceGetTwoEngineSounds)
{
    const StreamedResource resource = RampFile(100);
    SoundHandle first = Open(resource);
    SoundHandle second = Open(resource);
    ASSERT_TRUE(first.IsValid());
    ASSERT_TRUE(second.IsValid());
    EXPECT_EQ(first.GetLoadState(), SoundHandleAPI::kLoadStateLoaded);
    EXPECT_NE(first.GetInstance(), second.GetInstance());
    EXPECT_NE(first.GetInstance()->GetSound(), second.GetInstance()->GetSound());
}

TEST_F(SoundManagerTest, AStreamPlayingTwicePlaysAClonedInstanceThatTheCallersHandleFollows)
{
    constexpr unsigned kFrames = 200;
    SoundHandle clip = Open(RampFile(kFrames), FMOD::kModeDefault, kSoundFlagSingleChannel);
    SoundHandle::Instance* original = clip.GetInstance();
    SoundChannel first = clip.CreateChannel(false);
    SoundChannel second = clip.CreateChannel(false);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    ASSERT_NE(clip.GetInstance(), original);
    EXPECT_EQ(original->GetNextClone(), clip.GetInstance());
    EXPECT_EQ(clip.GetInstance()->GetNextClone(), original);
    ExpectRamp(MixLeft(4), 2, kFrames);
}

TEST_F(SoundManagerTest, PlayThenStopBeforeANonBlockingSoundOpensPlaysNothingAndDisposesIt)
{
    SoundHandle clip = Open(RampFile(100), FMOD::kModeNonBlocking);
    ASSERT_EQ(clip.GetLoadState(), SoundHandleAPI::kLoadStateContainerOpening);
    SoundChannel channel = clip.CreateChannel(false);
    ASSERT_TRUE(channel);
    EXPECT_FALSE(channel->isPlaying());
    channel->Stop();
    UpdateUntilLoaded(clip);
    EXPECT_FALSE(clip.IsValid());
    EXPECT_FALSE(channel);
    EXPECT_FALSE(manager->HasDisposedSounds());
    ExpectSilent(MixLeft(4));
}

TEST_F(SoundManagerTest, ASoundThatFailsToOpenIsDisposedByTheNextUpdateAndPlaysNothing)
{
    SoundHandle clip = Open(WriteFile({'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}), FMOD::kModeNonBlocking);
    ASSERT_TRUE(clip.IsValid());
    SoundChannel waiting = clip.CreateChannel(false);
    for (int i = 0; i < 1000 && clip.IsValid() && clip.GetLoadState() != SoundHandleAPI::kLoadStateFailed; ++i)
    {
        clip.GetInstance()->UpdateLoadState();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(clip.GetLoadState(), SoundHandleAPI::kLoadStateFailed);
    EXPECT_FALSE(clip.CreateChannel(false));
    manager->Update();
    EXPECT_FALSE(clip.IsValid());
    EXPECT_FALSE(waiting);
    ExpectSilent(MixLeft(2));
}

TEST_F(SoundManagerTest, APlaybackTheEngineDefersStartsOnALaterUpdate)
{
    constexpr unsigned kFrames = 150;
    SoundHandle clip = Open(RampFile(kFrames));
    LogCapture log;
    FMOD::test::InjectResult("System::playSound", FMOD::kErrNotReady);
    SoundChannel channel = clip.CreateChannel(false);
    ASSERT_TRUE(channel);
    EXPECT_TRUE(log.Contains("Streaming system overload -- deferring playback. FMOD Error: "));
    manager->Update();
    EXPECT_EQ(channel->GetFMODChannel(), nullptr);
    FMOD::test::ClearInjectedResults();
    manager->Update();
    ASSERT_NE(channel->GetFMODChannel(), nullptr);
    ExpectRamp(MixLeft(4), 1, kFrames);
}

TEST_F(SoundManagerTest, FailedPlaysGiveNoChannelWithTheirMessage)
{
    const struct
    {
        FMOD::Result result;
        const char* message;
    } cases[] = {
        {FMOD::kErrChannelAlloc, "Ran out of virtual channels. Sound will not be played."},
        {FMOD::kErrInvalidParam, "Sound could not be played. FMOD Error: "},
    };
    SoundHandle clip = Open(RampFile(10));
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.message);
        LogCapture log;
        FMOD::test::InjectResult("System::playSound", entry.result);
        EXPECT_FALSE(clip.CreateChannel(false));
        EXPECT_TRUE(log.Contains(entry.message));
    }
}

TEST_F(SoundManagerTest, DisposedSoundsRefusePlayback)
{
    SoundHandle clip = Open(RampFile(10));
    SoundHandle::Instance* instance = clip.GetInstance();
    SoundHandle kept(instance);
    LogCapture log;
    SoundChannel channel = clip.CreateChannel(false);
    instance->Dispose();
    EXPECT_FALSE(channel);
    EXPECT_FALSE(kept.IsValid());
    EXPECT_TRUE(manager->HasDisposedSounds());
    manager->FlushDisposedSounds();
    EXPECT_FALSE(manager->HasDisposedSounds());
}

TEST_F(SoundManagerTest, TheLastHandleOfALoadedSoundDisposesIt)
{
    SoundHandle clip = Open(RampFile(10));
    SoundChannel channel = clip.CreateChannel(false);
    clip.Release();
    EXPECT_FALSE(manager->HasDisposedSounds()) << "the channel still holds the sound";
    channel->Stop();
    EXPECT_TRUE(manager->HasDisposedSounds());
    manager->Update();
    EXPECT_FALSE(manager->HasDisposedSounds());
}

TEST_F(SoundManagerTest, FlushingGivesUpOnALoadThatNeverEndsAndKeepsTheInstanceListed)
{
    SoundHandle clip = Open(RampFile(10), FMOD::kModeNonBlocking);
    // The open-state query failing keeps the load from ever ending.
    FMOD::test::InjectResult("Sound::getOpenState", FMOD::kErrInvalidHandle);
    clip.GetInstance()->Dispose();
    LogCapture log;
    manager->FlushDisposedSounds();
    EXPECT_TRUE(log.Contains("Gave up waiting for 1 disposed sounds to finish loading"));
    EXPECT_TRUE(manager->HasDisposedSounds());
    FMOD::test::ClearInjectedResults();
    manager->FlushDisposedSounds();
    EXPECT_FALSE(manager->HasDisposedSounds());
}

TEST_F(SoundManagerTest, OperationsOffTheMainThreadAreRefused)
{
    constexpr unsigned kFrames = 100;
    SoundHandle clip = Open(RampFile(kFrames));
    SoundChannel channel = clip.CreateChannel(false);
    LogCapture log;
    std::thread(
        [&]
        {
            channel->Stop();
            EXPECT_FALSE(clip.CreateChannel(false));
        })
        .join();
    EXPECT_TRUE(log.Contains("Function void SoundChannelInstance::Stop() may only be called from main thread!"));
    EXPECT_TRUE(log.Contains("may only be called from main thread!"));
    ASSERT_TRUE(channel);
    ExpectRamp(MixLeft(2), 1, kFrames);
}

TEST(SoundUserData, TagsAreTheCRC32OfTheirTypeNames)
{
    const char* channelText = SoundUserDataTypeName<SoundChannelInstance>::kText;
    const char* soundText = SoundUserDataTypeName<SoundHandle::Instance>::kText;
    EXPECT_EQ(std::strlen(channelText), 87u);
    EXPECT_EQ(SoundUserDataGeneric::TagOf<SoundChannelInstance>(),
              crc32(0, reinterpret_cast<const Bytef*>(channelText), uInt(std::strlen(channelText))));
    EXPECT_EQ(SoundUserDataGeneric::TagOf<SoundHandle::Instance>(),
              crc32(0, reinterpret_cast<const Bytef*>(soundText), uInt(std::strlen(soundText))));
}

TEST_F(SoundManagerTest, TheEndCallbackIgnoresUserDataOfAnotherType)
{
    FMOD::Channel* raw = Play(RampSound(50));
    int object = 0;
    SoundUserDataGeneric foreign{SoundUserDataGeneric::TagOf<SoundHandle::Instance>(), &object, "other"};
    ASSERT_EQ(raw->setUserData(&foreign), FMOD::kOk);
    EXPECT_EQ(SoundChannelInstance::FMODChannelCallback(raw, FMOD::kChannelCallbackEnd, nullptr, nullptr), FMOD::kOk);
    void* userData = nullptr;
    ASSERT_EQ(raw->getUserData(&userData), FMOD::kOk);
    EXPECT_EQ(userData, &foreign);
}
} // namespace
