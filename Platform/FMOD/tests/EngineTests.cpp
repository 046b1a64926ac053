#include <cstdlib>
#include <map>
#include <string>

#include "Platform/FMOD/TestHook.h"
#include "Platform/FMOD/tests/EngineTestSupport.h"

namespace fmodtests
{
namespace
{
TEST(ErrorString, HasATextForEveryCode)
{
    EXPECT_STREQ(FMOD::ErrorString(FMOD::kOk), "No errors.");
    EXPECT_STREQ(FMOD::ErrorString(96), "Unknown error.");
    EXPECT_STREQ(FMOD::ErrorString(-1), "Unknown error.");
    for (int code : {10, 19, 22, 23, 25, 33, 36, 37, 43, 54, 60, 80})
    {
        EXPECT_STRNE(FMOD::ErrorString(code), "Unknown error.") << code;
        EXPECT_STRNE(FMOD::ErrorString(code), FMOD::ErrorString(95)) << code;
    }
}

class InjectedResults : public DrivenSystem
{
protected:
    void TearDown() override
    {
        FMOD::test::ClearInjectedResults();
        DrivenSystem::TearDown();
    }
};

TEST_F(InjectedResults, ANamedCallAnswersTheInjectedCodeUntilCleared)
{
    FMOD::Sound* sound = RampSound(100);
    FMOD::Channel* channel = Play(sound);
    FMOD::test::InjectResult("System::playSound", FMOD::kErrNotReady);
    FMOD::test::InjectResult("Channel::setPan", FMOD::kErrInvalidHandle);
    FMOD::Channel* other = nullptr;
    EXPECT_EQ(m_System->playSound(FMOD::kChannelFree, sound, false, &other), FMOD::kErrNotReady);
    EXPECT_EQ(channel->setPan(1), FMOD::kErrInvalidHandle);
    EXPECT_EQ(channel->setVolume(1), FMOD::kOk);
    FMOD::test::ClearInjectedResults();
    EXPECT_EQ(channel->setPan(1), FMOD::kOk);
}

TEST_F(InjectedResults, SetUpRefusesOnceInitialised)
{
    EXPECT_EQ(m_System->setDSPBufferSize(256, 4), FMOD::kErrInitialized);
    EXPECT_EQ(m_System->setSpeakerMode(FMOD::kSpeakerModeStereo), FMOD::kErrInitialized);
    EXPECT_EQ(m_System->init(8, FMOD::kInitDriven, nullptr), FMOD::kErrInitialized);
}

int s_ClosedEnds = 0;

FMOD::Result CountClosedEnd(FMOD::Channel*, FMOD::ChannelCallbackType, void*, void*)
{
    ++s_ClosedEnds;
    return FMOD::kOk;
}

TEST_F(InjectedResults, AClosedSystemEndsItsPlaybacksAndStartsAgain)
{
    FMOD::Channel* channel = Play(RampSound(100));
    s_ClosedEnds = 0;
    channel->setCallback(CountClosedEnd);
    ASSERT_EQ(m_System->close(), FMOD::kOk);
    EXPECT_EQ(s_ClosedEnds, 1);
    EXPECT_EQ(channel->setPan(0), FMOD::kErrInvalidHandle);
    EXPECT_EQ(m_System->close(), FMOD::kErrUninitialized);

    ASSERT_EQ(m_System->setDSPBufferSize(kBlock, 2), FMOD::kOk);
    ASSERT_EQ(m_System->init(4, FMOD::kInitDriven, nullptr), FMOD::kOk);
    FMOD::Channel* again = Play(RampSound(100), true);
    again->setPan(-1);
    again->setPaused(false);
    unsigned hi = 0, lo = 1;
    ASSERT_EQ(m_System->getDSPClock(&hi, &lo), FMOD::kOk);
    EXPECT_EQ(lo, 0u);
    EXPECT_EQ(Mix(1)[2], Ramp(1));
}

TEST(SystemSetUp, AnswersWhatTheOutputOffers)
{
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD::kOk);
    EXPECT_EQ(system->setSpeakerMode(FMOD::kSpeakerMode5Point1), FMOD::kErrUnsupported);
    EXPECT_EQ(system->setSoftwareFormat(1000, FMOD::kFormatPCM16, 0, 8, FMOD::kResamplerLinear),
              FMOD::kErrInvalidParam);
    int drivers = 0;
    EXPECT_EQ(system->getNumDrivers(&drivers), FMOD::kOk);
    EXPECT_EQ(drivers, 1);
    FMOD::Guid guid{};
    char name[64];
    EXPECT_EQ(system->getDriverInfo(0, name, sizeof name, &guid), FMOD::kOk);
    EXPECT_NE(guid.bytes[0], 0);
    unsigned level = 0;
    EXPECT_EQ(FMOD::Debug_GetLevel(&level), FMOD::kErrUnsupported);
    // A WAV writer without a file cannot start.
    EXPECT_EQ(system->setOutput(FMOD::kOutputWavWriter), FMOD::kOk);
    EXPECT_EQ(system->init(8, FMOD::kInitDriven, nullptr), FMOD::kErrOutputInit);
    EXPECT_EQ(system->getDSPClock(nullptr, nullptr), FMOD::kErrUninitialized);
    EXPECT_EQ(system->release(), FMOD::kOk);
}

std::map<FMOD::MemoryType, size_t> s_Allocated;

void* CountedAlloc(unsigned size, FMOD::MemoryType type, const char*)
{
    s_Allocated[type] += size;
    return std::malloc(size);
}

void* CountedRealloc(void* ptr, unsigned size, FMOD::MemoryType type, const char*)
{
    s_Allocated[type] += size;
    return std::realloc(ptr, size);
}

void CountedFree(void* ptr, FMOD::MemoryType, const char*)
{
    std::free(ptr);
}

TEST(Memory, AllocationsGoThroughTheCallbacksWithTheirTypes)
{
    ASSERT_EQ(FMOD::Memory_Initialize(nullptr, 0, CountedAlloc, CountedRealloc, CountedFree, FMOD::kMemoryAll),
              FMOD::kOk);
    s_Allocated.clear();
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD::kOk);
    EXPECT_EQ(FMOD::Memory_Initialize(nullptr, 0, nullptr, nullptr, nullptr, FMOD::kMemoryAll), FMOD::kErrInitialized);
    ASSERT_EQ(system->init(4, FMOD::kInitDriven, nullptr), FMOD::kOk);
    const std::vector<uint8_t> wav = FloatWav(1, kRate, RampSamples(1000));
    FMOD::CreateSoundExInfo info{sizeof info, uint32_t(wav.size()), 0, FMOD::kSoundTypeUnknown, nullptr};
    const char* data = reinterpret_cast<const char*>(wav.data());
    FMOD::Sound *sample = nullptr, *stream = nullptr;
    ASSERT_EQ(system->createSound(data, FMOD::Mode(FMOD::kModeOpenMemory | FMOD::kModeCreateSample), &info, &sample),
              FMOD::kOk);
    ASSERT_EQ(system->createSound(data, FMOD::Mode(FMOD::kModeOpenMemory | FMOD::kModeCreateStream), &info, &stream),
              FMOD::kOk);
    ASSERT_EQ(system->mixBlocks(nullptr, 1), FMOD::kOk);
    EXPECT_EQ(s_Allocated[FMOD::kMemorySample], 1000 * sizeof(float));
    EXPECT_EQ(s_Allocated[FMOD::kMemoryStreamDecode], 1000 * sizeof(float));
    EXPECT_GT(s_Allocated[FMOD::kMemoryDSPBuffer], 0u);
    EXPECT_GT(s_Allocated[FMOD::kMemoryNormal], 0u);
    EXPECT_EQ(system->release(), FMOD::kOk);
    ASSERT_EQ(FMOD::Memory_Initialize(nullptr, 0, nullptr, nullptr, nullptr, FMOD::kMemoryAll), FMOD::kOk);
}
} // namespace
} // namespace fmodtests
