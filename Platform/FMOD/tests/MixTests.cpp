#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "Platform/FMOD/tests/EngineTestSupport.h"

namespace fmodtests
{
namespace
{
const float kCentre = std::cos(0.78539816f);

struct Frame
{
    float left, right;
};

// Linear interpolation of the ramp at a position, silent past its last frame.
float RampAt(double position, unsigned frames)
{
    const unsigned index = unsigned(position);
    const float fraction = float(position - index);
    const float next = index + 1 < frames ? Ramp(index + 1) : 0.0f;
    return Ramp(index) + fraction * (next - Ramp(index));
}

float s_RolloffAnswer = 0.25f;
std::atomic<std::thread::id> s_RolloffThread;

float Rolloff(FMOD::Channel*, float)
{
    s_RolloffThread = std::this_thread::get_id();
    return s_RolloffAnswer;
}

struct MixCase
{
    const char* name;
    std::function<void(FMOD::System*, FMOD::Channel*, FMOD::Sound*)> setUp;
    std::function<Frame(unsigned)> expected;
    FMOD::Mode mode = FMOD::kMode2D;
};

class Mixing : public DrivenSystem
{
};

constexpr unsigned kFrames = 1000;
// The pan angle of a channel half way between the centre and the listener's right.
const float kPanAngle = 1.5f * 0.78539816f;

// Each case sets one channel up and gives every frame of its mix.
const MixCase kMixCases[] = {
    {"volume 0.5", [](auto*, FMOD::Channel* c, auto*) { c->setVolume(0.5f); },
     [](unsigned i) {
         return Frame{0.5f * Ramp(i) * kCentre, 0.5f * Ramp(i) * kCentre};
     }},
    {"pan -1", [](auto*, FMOD::Channel* c, auto*) { c->setPan(-1); },
     [](unsigned i) {
         return Frame{Ramp(i), 0};
     }},
    {"pan 0", [](auto*, FMOD::Channel* c, auto*) { c->setPan(0); },
     [](unsigned i) {
         return Frame{Ramp(i) * kCentre, Ramp(i) * kCentre};
     }},
    {"pan 1", [](auto*, FMOD::Channel* c, auto*) { c->setPan(1); },
     [](unsigned i) {
         return Frame{0, Ramp(i)};
     }},
    {"channel, group and parent volumes",
     [](FMOD::System* s, FMOD::Channel* c, auto*)
     {
         FMOD::ChannelGroup *parent = nullptr, *group = nullptr;
         s->createChannelGroup("parent", &parent);
         s->createChannelGroup("group", &group);
         parent->addGroup(group);
         parent->setVolume(0.5f);
         group->setVolume(0.25f);
         c->setChannelGroup(group);
         c->setVolume(0.5f);
         c->setPan(-1);
     },
     [](unsigned i) {
         return Frame{0.0625f * Ramp(i), 0};
     }},
    {"3D at pan level 1 takes the roll-off's gain and the listener's right",
     [](FMOD::System* s, FMOD::Channel* c, auto*)
     {
         s->set3DRolloffCallback(Rolloff);
         const FMOD::Vector position{10, 0, 0};
         c->set3DAttributes(&position, nullptr);
         c->set3DPanLevel(1);
     },
     [](unsigned i) {
         return Frame{0.25f * Ramp(i) * std::cos(2 * 0.78539816f), 0.25f * Ramp(i)};
     },
     FMOD::kMode3D},
    {"3D to the left of a listener facing along x",
     [](FMOD::System* s, FMOD::Channel* c, auto*)
     {
         s->set3DRolloffCallback(Rolloff);
         const FMOD::Vector position{0, 0, 5}, forward{1, 0, 0}, up{0, 1, 0};
         s->set3DListenerAttributes(0, nullptr, nullptr, &forward, &up);
         c->set3DAttributes(&position, nullptr);
     },
     [](unsigned i) {
         return Frame{0.25f * Ramp(i), 0};
     },
     FMOD::kMode3D},
    {"pan level 0.5 blends pan and gain",
     [](FMOD::System* s, FMOD::Channel* c, auto*)
     {
         s->set3DRolloffCallback(Rolloff);
         const FMOD::Vector position{10, 0, 0};
         c->set3DAttributes(&position, nullptr);
         c->set3DPanLevel(0.5f);
     },
     [](unsigned i) {
         return Frame{0.625f * Ramp(i) * std::cos(kPanAngle), 0.625f * Ramp(i) * std::sin(kPanAngle)};
     },
     FMOD::kMode3D},
    {"spread 180 halves the 3D pan",
     [](FMOD::System* s, FMOD::Channel* c, auto*)
     {
         s->set3DRolloffCallback(Rolloff);
         const FMOD::Vector position{10, 0, 0};
         c->set3DAttributes(&position, nullptr);
         c->set3DSpread(180);
     },
     [](unsigned i) {
         return Frame{0.25f * Ramp(i) * std::cos(kPanAngle), 0.25f * Ramp(i) * std::sin(kPanAngle)};
     },
     FMOD::kMode3D},
    {"the engine's own roll-off between the distances",
     [](auto*, FMOD::Channel* c, auto*)
     {
         const FMOD::Vector position{0, 0, 8};
         c->set3DAttributes(&position, nullptr);
         c->set3DMinMaxDistance(2, 20);
     },
     [](unsigned i) {
         return Frame{0.25f * Ramp(i) * kCentre, 0.25f * Ramp(i) * kCentre};
     },
     FMOD::kMode3D},
    {"the engine's own roll-off stops at the maximum distance",
     [](auto*, FMOD::Channel* c, auto*)
     {
         const FMOD::Vector position{0, 0, 40};
         c->set3DAttributes(&position, nullptr);
         c->set3DMinMaxDistance(2, 20);
     },
     [](unsigned i) {
         return Frame{0.1f * Ramp(i) * kCentre, 0.1f * Ramp(i) * kCentre};
     },
     FMOD::kMode3D},
    {"a listener outside the cone hears its outside volume",
     [](FMOD::System* s, FMOD::Channel* c, auto*)
     {
         s->set3DRolloffCallback(Rolloff);
         const FMOD::Vector position{0, 0, 8}, away{0, 0, 1};
         c->set3DAttributes(&position, nullptr);
         c->set3DConeOrientation(&away);
         c->set3DConeSettings(45, 90, 0.5f);
     },
     [](unsigned i) {
         return Frame{0.125f * Ramp(i) * kCentre, 0.125f * Ramp(i) * kCentre};
     },
     FMOD::kMode3D},
    {"a listener moving towards the channel hears it higher",
     [](FMOD::System* s, FMOD::Channel* c, auto*)
     {
         s->set3DRolloffCallback(Rolloff);
         s->set3DSettings(1, 1, 1);
         const FMOD::Vector position{0, 0, 8}, velocity{0, 0, 34};
         s->set3DListenerAttributes(0, nullptr, &velocity, nullptr, nullptr);
         c->set3DAttributes(&position, nullptr);
     },
     [](unsigned i)
     {
         const float value = 0.25f * RampAt(i * double(374.0f / 340.0f), kFrames) * kCentre;
         return Frame{value, value};
     },
     FMOD::kMode3D},
    {"frequency twice the base takes every second frame",
     [](auto*, FMOD::Channel* c, auto*)
     {
         c->setPan(-1);
         c->setFrequency(2.0f * kRate);
     },
     [](unsigned i) {
         return Frame{Ramp(2 * i), 0};
     }},
    {"frequency 1.1 times the base interpolates at k * 1.1",
     [](auto*, FMOD::Channel* c, auto*)
     {
         c->setPan(-1);
         c->setFrequency(1.1f * kRate);
     },
     [](unsigned i) {
         return Frame{RampAt(i * double(1.1f * kRate) / kRate, kFrames), 0};
     }},
    {"a negative frequency plays backward",
     [](auto*, FMOD::Channel* c, auto*)
     {
         c->setPan(-1);
         c->setPosition(200, FMOD::kTimeUnitPCM);
         c->setFrequency(-float(kRate));
     },
     [](unsigned i) {
         return Frame{i <= 200 ? Ramp(200 - i) : 0, 0};
     }},
    {"mute is silent", [](auto*, FMOD::Channel* c, auto*) { c->setMute(true); },
     [](unsigned) {
         return Frame{0, 0};
     }},
    {"pause is silent", [](auto*, FMOD::Channel* c, auto*) { c->setPaused(true); },
     [](unsigned) {
         return Frame{0, 0};
     }},
};

TEST_F(Mixing, OneChannelMatchesItsAnalyticSum)
{
    for (const MixCase& test : kMixCases)
    {
        SCOPED_TRACE(test.name);
        TearDown();
        SetUp();
        FMOD::Sound* sound = RampSound(kFrames, test.mode);
        FMOD::Channel* channel = Play(sound, true);
        test.setUp(m_System, channel, sound);
        if (std::string(test.name) != "pause is silent")
            channel->setPaused(false);
        const std::vector<float> out = Mix(4);
        for (unsigned i = 0; i < 4 * kBlock; ++i)
        {
            const Frame expected = test.expected(i);
            ASSERT_NEAR(out[2 * i], expected.left, 1e-6f) << "frame " << i;
            ASSERT_NEAR(out[2 * i + 1], expected.right, 1e-6f) << "frame " << i;
        }
    }
}

TEST_F(Mixing, TwoChannelsSum)
{
    FMOD::Channel* first = Play(RampSound(500), true);
    FMOD::Channel* second = Play(RampSound(500, FMOD::kMode2D, 0.5f), true);
    first->setPan(-1);
    second->setPan(-1);
    second->setPosition(7, FMOD::kTimeUnitPCM);
    first->setPaused(false);
    second->setPaused(false);
    const std::vector<float> out = Mix(2);
    for (unsigned i = 0; i < 2 * kBlock; ++i)
        ASSERT_NEAR(out[2 * i], Ramp(i) + 0.5f * Ramp(i + 7), 1e-6f) << "frame " << i;
}

TEST_F(Mixing, SoundsOfSeveralChannelsAreBalanced)
{
    struct Case
    {
        const char* name;
        int channels;
        float pan;
        // Weights of the source's channels in the left and the right output.
        std::vector<float> left, right;
    };
    const Case cases[] = {
        {"stereo at the centre", 2, 0, {1, 0}, {0, 1}},
        {"stereo panned right", 2, 0.5f, {0.5f, 0}, {0, 1}},
        {"stereo panned left", 2, -0.25f, {1, 0}, {0, 0.75f}},
        {"three channels fold to two", 3, 0, {0.5f, 0, 0.5f}, {0, 0.5f, 0}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        TearDown();
        SetUp();
        std::vector<float> samples;
        for (unsigned k = 0; k < kBlock; ++k)
            for (int c = 0; c < test.channels; ++c)
                samples.push_back(Ramp(k + 31 * c));
        FMOD::Channel* channel = Play(SoundOf(FloatWav(test.channels, kRate, samples)), true);
        channel->setPan(test.pan);
        channel->setPaused(false);
        const std::vector<float> out = Mix(1);
        for (unsigned k = 0; k < kBlock; ++k)
        {
            float left = 0, right = 0;
            for (int c = 0; c < test.channels; ++c)
            {
                left += test.left[c] * Ramp(k + 31 * c);
                right += test.right[c] * Ramp(k + 31 * c);
            }
            ASSERT_NEAR(out[2 * k], left, 1e-6f) << "frame " << k;
            ASSERT_NEAR(out[2 * k + 1], right, 1e-6f) << "frame " << k;
        }
    }
}

TEST(MonoOutput, TakesTheMeanOfASoundsChannels)
{
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD::kOk);
    ASSERT_EQ(system->setSpeakerMode(FMOD::kSpeakerModeMono), FMOD::kOk);
    ASSERT_EQ(system->setDSPBufferSize(kBlock, 2), FMOD::kOk);
    ASSERT_EQ(system->init(2, FMOD::kInitDriven, nullptr), FMOD::kOk);
    const std::vector<uint8_t> wav = FloatWav(2, kRate, RampSamples(2 * kBlock));
    FMOD::CreateSoundExInfo info{sizeof info, uint32_t(wav.size()), 0, FMOD::kSoundTypeUnknown, nullptr};
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(wav.data()), FMOD::kModeOpenMemory, &info, &sound),
              FMOD::kOk);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(FMOD::kChannelFree, sound, false, &channel), FMOD::kOk);
    channel->setPan(1);
    std::vector<float> out(kBlock);
    ASSERT_EQ(system->mixBlocks(out.data(), 1), FMOD::kOk);
    for (unsigned k = 0; k < kBlock; ++k)
        ASSERT_NEAR(out[k], (Ramp(2 * k) + Ramp(2 * k + 1)) / 2, 1e-6f) << "frame " << k;
    EXPECT_EQ(system->release(), FMOD::kOk);
}

TEST_F(Mixing, APausedChannelKeepsItsPosition)
{
    FMOD::Channel* channel = Play(RampSound(1000), true);
    channel->setPan(-1);
    channel->setPaused(false);
    Mix(1);
    channel->setPaused(true);
    EXPECT_EQ(Mix(2), std::vector<float>(2 * kBlock * 2, 0.0f));
    channel->setPaused(false);
    const std::vector<float> out = Mix(1);
    for (unsigned i = 0; i < kBlock; ++i)
        ASSERT_FLOAT_EQ(out[2 * i], Ramp(kBlock + i));
}

TEST_F(Mixing, TheRolloffCallbackRunsOnTheMixerThread)
{
    // A paced system of its own: its mixer thread calls the roll-off callback.
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD::kOk);
    ASSERT_EQ(system->set3DRolloffCallback(Rolloff), FMOD::kOk);
    ASSERT_EQ(system->init(4, FMOD::kInitNormal, nullptr), FMOD::kOk);
    const std::vector<uint8_t> bytes = FloatWav(1, kRate, RampSamples(kRate));
    FMOD::CreateSoundExInfo info{sizeof info, uint32_t(bytes.size()), 0, FMOD::kSoundTypeUnknown, nullptr};
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(bytes.data()),
                                  FMOD::Mode(FMOD::kModeOpenMemory | FMOD::kMode3D | FMOD::kModeLoopNormal), &info,
                                  &sound),
              FMOD::kOk);
    s_RolloffThread = std::this_thread::get_id();
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(FMOD::kChannelFree, sound, false, &channel), FMOD::kOk);
    unsigned hi = 0, started = 0, lo = 0;
    system->getDSPClock(&hi, &started);
    for (int i = 0; i < 2000 && lo < started + 2048; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        system->getDSPClock(&hi, &lo);
    }
    ASSERT_GE(lo, started + 2048);
    EXPECT_NE(s_RolloffThread.load(), std::this_thread::get_id());
    EXPECT_EQ(system->release(), FMOD::kOk);
}
} // namespace
} // namespace fmodtests
