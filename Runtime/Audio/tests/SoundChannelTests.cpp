#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Audio/tests/SoundTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace soundtests;
using fmodtests::Ramp;

namespace
{
class SoundChannelTest : public SoundLayer
{
protected:
    // Settings made while the sound opens, then the sound opened.
    SoundChannel BufferedThenOpened(SoundHandle& clip, bool paused, unsigned frames)
    {
        clip = Open(RampFile(frames), FMOD::kModeNonBlocking);
        SoundChannel channel = clip.CreateChannel(paused);
        const FMOD::Vector position{0, 0, 1};
        channel->setMute(true);
        channel->SetLoop(true);
        channel->setPriority(3);
        channel->set3DAttributes(&position, nullptr);
        EXPECT_EQ(channel->GetFMODChannel(), nullptr);
        UpdateUntilLoaded(clip);
        return channel;
    }
};

TEST_F(SoundChannelTest, SettingsMadeBeforeTheOpenReachTheEngineInTheirOrder)
{
    // Each failing call names itself in the log, so the log gives the order they were sent in.
    for (const char* call : {"Channel::setMute", "Channel::setPriority", "Channel::set3DAttributes"})
        FMOD::test::InjectResult(call, FMOD::kErrInvalidHandle);
    LogCapture log;
    SoundHandle clip;
    SoundChannel channel = BufferedThenOpened(clip, false, 100);
    ASSERT_NE(channel->GetFMODChannel(), nullptr);
    std::vector<std::string> sent;
    for (const LogCapture::Entry& entry : log.Entries())
        for (const char* text :
             {"channel->setMute(mute)", "channel->setPriority(priority)", "channel->set3DAttributes(&pos, &vel)"})
            if (entry.message.find(text) != std::string::npos)
                sent.push_back(text);
    EXPECT_EQ(sent, (std::vector<std::string>{"channel->setMute(mute)", "channel->setPriority(priority)",
                                              "channel->set3DAttributes(&pos, &vel)"}));
    EXPECT_TRUE(log.Contains("Runtime/Audio/sound/SoundChannelParameters.cpp("));
    EXPECT_EQ(channel->GetBuffer().pendingOther, 0);
    EXPECT_EQ(channel->GetBuffer().pending3D, 0);
}

TEST_F(SoundChannelTest, AnOpenedChannelStartsWithItsBufferedSettingsAndPauseState)
{
    constexpr unsigned kFrames = 100;
    for (bool paused : {false, true})
    {
        SCOPED_TRACE(paused);
        SoundHandle clip;
        SoundChannel channel = BufferedThenOpened(clip, paused, kFrames);
        ASSERT_NE(channel->GetFMODChannel(), nullptr);
        const std::vector<float> muted = Mix(2);
        for (float sample : muted)
            ASSERT_EQ(sample, 0.0f);
        channel->setMute(false);
        // Looping: the ramp comes round again after its last frame, unless paused.
        const std::vector<float> out = Mix(4);
        const unsigned start = 2 * kBlock;
        for (unsigned i = 0; i < 4 * kBlock; ++i)
        {
            const float expected = paused ? 0.0f : Ramp((start + i) % kFrames) * Centre();
            ASSERT_NEAR(out[2 * i], expected, 1e-5f) << "frame " << i;
        }
        channel->Stop();
    }
}

TEST_F(SoundChannelTest, GetDelayAnswersTheBufferedWords)
{
    SoundHandle clip = Open(RampFile(100));
    SoundChannel channel = clip.CreateChannel(true);
    ASSERT_NE(channel->GetFMODChannel(), nullptr);
    FMOD::test::InjectResult("Channel::setDelay", FMOD::kErrInvalidHandle);
    LogCapture log;
    EXPECT_EQ(channel->setDelay(FMOD::kDelayDSPClockStart, 7, 900), FMOD::kErrInvalidHandle);
    uint32_t high = 0, low = 0;
    channel->getDelay(FMOD::kDelayDSPClockStart, high, low);
    EXPECT_EQ(high, 7u);
    EXPECT_EQ(low, 900u);
    EXPECT_TRUE(log.Contains("Error executing m_FMODChannel->setDelay(type, high, low)"));
}

TEST_F(SoundChannelTest, APositionTheEngineIsNotReadyForIsSentByALaterUpdate)
{
    constexpr unsigned kFrames = 300;
    SoundHandle clip = Open(RampFile(kFrames));
    SoundChannel channel = clip.CreateChannel(false);
    FMOD::test::InjectResult("Channel::setPosition", FMOD::kErrNotReady);
    EXPECT_EQ(channel->SetPositionPCM(200), FMOD::kOk);
    EXPECT_NE(channel->GetBuffer().pendingOther & SoundChannelInstance::kPendingPositionPCM, 0);
    FMOD::test::ClearInjectedResults();
    manager->Update();
    EXPECT_EQ(channel->GetBuffer().pendingOther & SoundChannelInstance::kPendingPositionPCM, 0);
    const std::vector<float> out = Mix(1);
    EXPECT_NEAR(out[0], Ramp(200) * Centre(), 1e-5f);
}

TEST_F(SoundChannelTest, AChannelWithoutAnEngineChannelIsNotPlaying)
{
    SoundHandle clip = Open(RampFile(100), FMOD::kModeNonBlocking);
    SoundChannel channel = clip.CreateChannel(false);
    EXPECT_FALSE(channel->isPlaying());
    channel->setPan(0.5f);
    channel->set3DPanLevel(4);
    EXPECT_EQ(channel->GetBuffer().panLevel, 4) << "kept unclamped";
    UpdateUntilLoaded(clip);
    EXPECT_TRUE(channel->isPlaying());
}
} // namespace
