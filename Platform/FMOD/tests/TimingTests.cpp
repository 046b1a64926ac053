#include <vector>

#include "Platform/FMOD/tests/EngineTestSupport.h"

namespace fmodtests
{
namespace
{
struct Ended
{
    std::vector<FMOD::Channel*> channels;
    std::vector<void*> userdata;
};

Ended s_Ended;

FMOD::Result RecordEnd(FMOD::Channel* channel, FMOD::ChannelCallbackType type, void*, void*)
{
    EXPECT_EQ(type, FMOD::kChannelCallbackEnd);
    void* userdata = nullptr;
    // The playback is still there while its end callback runs.
    EXPECT_EQ(channel->getUserData(&userdata), FMOD::kOk);
    s_Ended.channels.push_back(channel);
    s_Ended.userdata.push_back(userdata);
    return FMOD::kOk;
}

class Timing : public DrivenSystem
{
protected:
    void SetUp() override
    {
        DrivenSystem::SetUp();
        s_Ended = {};
    }

    FMOD::Channel* PlayLeft(FMOD::Sound* sound)
    {
        FMOD::Channel* channel = Play(sound, true);
        channel->setPan(-1);
        channel->setCallback(RecordEnd);
        return channel;
    }

    static unsigned FirstSound(const std::vector<float>& out)
    {
        for (unsigned i = 0; i < out.size() / 2; ++i)
            if (out[2 * i] != 0)
                return i;
        return unsigned(out.size() / 2);
    }
};

TEST_F(Timing, TheDSPClockCountsTheSamplesMixed)
{
    unsigned hi = 1, lo = 1;
    ASSERT_EQ(m_System->getDSPClock(&hi, &lo), FMOD::kOk);
    EXPECT_EQ(hi, 0u);
    EXPECT_EQ(lo, 0u);
    Mix(3);
    ASSERT_EQ(m_System->getDSPClock(&hi, &lo), FMOD::kOk);
    EXPECT_EQ(lo, 3 * kBlock);
}

TEST_F(Timing, DelaysAreSampleExact)
{
    struct Case
    {
        const char* name;
        FMOD::DelayType type;
        unsigned tick;
        unsigned firstSound;
        unsigned lastSound;
    };
    const Case cases[] = {
        {"start", FMOD::kDelayDSPClockStart, 100, 100, 4 * kBlock},
        {"start inside the first block", FMOD::kDelayDSPClockStart, 5, 5, 4 * kBlock},
        {"end", FMOD::kDelayDSPClockEnd, 150, 0, 150},
        {"pause", FMOD::kDelayDSPClockPause, 130, 0, 130},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        TearDown();
        SetUp();
        FMOD::Channel* channel = PlayLeft(RampSound(1000));
        ASSERT_EQ(channel->setDelay(test.type, 0, test.tick), FMOD::kOk);
        channel->setPaused(false);
        const std::vector<float> out = Mix(4);
        for (unsigned i = 0; i < 4 * kBlock; ++i)
        {
            const bool sounds = i >= test.firstSound && i < test.lastSound;
            ASSERT_EQ(out[2 * i], sounds ? Ramp(i - test.firstSound) : 0.0f) << "frame " << i;
        }
    }
}

TEST_F(Timing, APauseDelayHoldsThePosition)
{
    FMOD::Channel* channel = PlayLeft(RampSound(1000));
    channel->setDelay(FMOD::kDelayDSPClockPause, 0, 40);
    channel->setPaused(false);
    Mix(2);
    channel->setPaused(false);
    const std::vector<float> out = Mix(1);
    for (unsigned i = 0; i < kBlock; ++i)
        ASSERT_EQ(out[2 * i], Ramp(40 + i));
}

TEST_F(Timing, AnEndDelayEndsThePlayback)
{
    FMOD::Channel* channel = PlayLeft(RampSound(1000));
    channel->setDelay(FMOD::kDelayDSPClockEnd, 0, 10);
    channel->setPaused(false);
    Mix(1);
    bool playing = true;
    ASSERT_EQ(channel->isPlaying(&playing), FMOD::kOk);
    EXPECT_FALSE(playing);
    ASSERT_EQ(m_System->update(), FMOD::kOk);
    EXPECT_EQ(s_Ended.channels, std::vector<FMOD::Channel*>{channel});
}

TEST_F(Timing, LoopPointsContinueFromTheirStart)
{
    FMOD::Sound* sound = RampSound(1000);
    ASSERT_EQ(sound->setLoopPoints(10, FMOD::kTimeUnitPCM, 29, FMOD::kTimeUnitPCM), FMOD::kOk);
    FMOD::Channel* channel = PlayLeft(sound);
    ASSERT_EQ(channel->setMode(FMOD::kModeLoopNormal), FMOD::kOk);
    channel->setPaused(false);
    const std::vector<float> out = Mix(2);
    for (unsigned i = 0; i < 2 * kBlock; ++i)
        ASSERT_EQ(out[2 * i], Ramp(i < 30 ? i : 10 + (i - 30) % 20)) << "frame " << i;

    EXPECT_EQ(sound->setLoopPoints(20, FMOD::kTimeUnitPCM, 10, FMOD::kTimeUnitPCM), FMOD::kErrInvalidParam);
    EXPECT_EQ(sound->setLoopPoints(0, FMOD::kTimeUnitPCM, 1000, FMOD::kTimeUnitPCM), FMOD::kErrInvalidParam);
}

TEST_F(Timing, LoopingBackwardWrapsToTheLoopEnd)
{
    FMOD::Channel* channel = PlayLeft(RampSound(50));
    channel->setMode(FMOD::kModeLoopNormal);
    channel->setPosition(3, FMOD::kTimeUnitPCM);
    channel->setFrequency(-float(kRate));
    channel->setPaused(false);
    const std::vector<float> out = Mix(1);
    for (unsigned i = 0; i < kBlock; ++i)
        ASSERT_EQ(out[2 * i], Ramp(i <= 3 ? 3 - i : 49 - (i - 4) % 50)) << "frame " << i;
}

TEST_F(Timing, ANaturalEndIsReportedByUpdateOnTheCallersThread)
{
    FMOD::Channel* channel = PlayLeft(RampSound(100));
    int tag = 0;
    channel->setUserData(&tag);
    channel->setPaused(false);
    const std::vector<float> out = Mix(2);
    EXPECT_EQ(FirstSound(std::vector<float>(out.begin() + 200, out.end())), (out.size() - 200) / 2);
    bool playing = true;
    ASSERT_EQ(channel->isPlaying(&playing), FMOD::kOk);
    EXPECT_FALSE(playing);
    EXPECT_TRUE(s_Ended.channels.empty());

    ASSERT_EQ(m_System->update(), FMOD::kOk);
    EXPECT_EQ(s_Ended.channels, std::vector<FMOD::Channel*>{channel});
    EXPECT_EQ(s_Ended.userdata, std::vector<void*>{&tag});
    EXPECT_EQ(channel->isPlaying(&playing), FMOD::kErrInvalidHandle);
    EXPECT_EQ(channel->setVolume(1), FMOD::kErrInvalidHandle);
}

TEST_F(Timing, StopRunsTheEndCallbackBeforeItReturns)
{
    FMOD::Channel* channel = PlayLeft(RampSound(1000));
    ASSERT_EQ(channel->stop(), FMOD::kOk);
    EXPECT_EQ(s_Ended.channels, std::vector<FMOD::Channel*>{channel});
    EXPECT_EQ(channel->stop(), FMOD::kErrInvalidHandle);
    m_System->update();
    EXPECT_EQ(s_Ended.channels.size(), 1u);
}

TEST_F(Timing, ReleasingASoundEndsItsChannels)
{
    FMOD::Sound* sound = RampSound(1000);
    FMOD::Channel* channel = PlayLeft(sound);
    ASSERT_EQ(sound->release(), FMOD::kOk);
    EXPECT_EQ(s_Ended.channels, std::vector<FMOD::Channel*>{channel});
}

TEST_F(Timing, BeyondTheVirtualVoicesPlaySoundAnswersNoChannel)
{
    TearDown();
    Start(2, 2);
    FMOD::Sound* sound = RampSound(1000);
    Play(sound);
    Play(sound);
    FMOD::Channel* third = nullptr;
    EXPECT_EQ(m_System->playSound(FMOD::kChannelFree, sound, false, &third), FMOD::kErrChannelAlloc);
    EXPECT_EQ(third, nullptr);
}

TEST_F(Timing, BeyondTheRealVoicesChannelsRunSilentWithTheirPositionsMoving)
{
    TearDown();
    Start(4, 1);
    FMOD::Channel* important = PlayLeft(RampSound(1000, FMOD::kMode2D, 0.5f));
    FMOD::Channel* silent = PlayLeft(RampSound(1000));
    important->setPriority(0);
    silent->setPriority(200);
    important->setPaused(false);
    silent->setPaused(false);
    std::vector<float> out = Mix(2);
    for (unsigned i = 0; i < 2 * kBlock; ++i)
        ASSERT_EQ(out[2 * i], 0.5f * Ramp(i)) << "frame " << i;

    important->stop();
    out = Mix(1);
    for (unsigned i = 0; i < kBlock; ++i)
        ASSERT_EQ(out[2 * i], Ramp(2 * kBlock + i)) << "frame " << i;
}
} // namespace
} // namespace fmodtests
