#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FMOD/Decoded.h"
#include "Platform/FMOD/tests/EngineTestSupport.h"

namespace fmodtests
{
namespace
{
std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("fmod-") + std::to_string(::getpid()) + "-" + name))
        .string();
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

FMOD::Sound* MemorySound(FMOD::System* system, const std::vector<uint8_t>& bytes, FMOD::Mode mode)
{
    FMOD::CreateSoundExInfo info{sizeof info, uint32_t(bytes.size()), 0, FMOD::kSoundTypeUnknown, nullptr};
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(bytes.data()), FMOD::Mode(mode | FMOD::kModeOpenMemory),
                                  &info, &sound),
              FMOD::kOk);
    return sound;
}

// Waits for a condition the mixer or the opener thread brings about, for at most five seconds.
template <class Condition> bool Eventually(Condition condition)
{
    for (int i = 0; i < 5000; ++i)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

std::vector<uint8_t> DrivenRun(const std::string& path)
{
    FMOD::System* system = nullptr;
    EXPECT_EQ(FMOD::System_Create(&system), FMOD::kOk);
    system->setOutput(FMOD::kOutputWavWriter);
    system->setOutputPath(path.c_str());
    system->setDSPBufferSize(kBlock, 2);
    EXPECT_EQ(system->init(8, FMOD::kInitDriven, nullptr), FMOD::kOk);
    FMOD::Sound* sound = MemorySound(system, FloatWav(1, kRate, RampSamples(300)), FMOD::kMode3D);
    FMOD::Channel* channel = nullptr;
    EXPECT_EQ(system->playSound(FMOD::kChannelFree, sound, false, &channel), FMOD::kOk);
    const FMOD::Vector position{3, 0, 4};
    channel->set3DAttributes(&position, nullptr);
    channel->setFrequency(1.3f * kRate);
    channel->setMode(FMOD::kModeLoopNormal);
    EXPECT_EQ(system->mixBlocks(nullptr, 20), FMOD::kOk);
    EXPECT_EQ(system->release(), FMOD::kOk);
    const std::vector<uint8_t> bytes = ReadAll(path);
    std::filesystem::remove(path);
    return bytes;
}

TEST(Output, ADrivenRunWritesTheSameWavBytesTwice)
{
    const std::string path = TempPath("driven.wav");
    const std::vector<uint8_t> first = DrivenRun(path);
    EXPECT_EQ(DrivenRun(path), first);

    FMOD::FloatBuffer samples(FMOD::kMemorySample);
    FMOD::Decoded decoded;
    ASSERT_EQ(FMOD::ReadWav(first.data(), first.size(), 8, samples, decoded), FMOD::kOk);
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.frames, 20 * kBlock);
    // 16-bit output of the first frame: the ramp's first value, rolled off at distance 5.
    EXPECT_NEAR(samples.Data()[0], Ramp(0) * 0.2f * std::cos(0.78539816f + 0.6f * 0.78539816f), 1.0f / 32768);
}

struct Gate
{
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
};
Gate s_Gate;

FMOD::Result GatedOpen(const char* name, unsigned* filesize, void** handle, void**)
{
    std::unique_lock<std::mutex> lock(s_Gate.lock);
    s_Gate.opened.wait(lock, [] { return s_Gate.open; });
    FILE* file = std::fopen(name, "rb");
    if (!file)
        return FMOD::kErrFileNotFound;
    std::fseek(file, 0, SEEK_END);
    *filesize = unsigned(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    *handle = file;
    return FMOD::kOk;
}

FMOD::Result PlainClose(void* handle, void*)
{
    std::fclose(static_cast<FILE*>(handle));
    return FMOD::kOk;
}

FMOD::Result PlainRead(void* handle, void* buffer, unsigned size, unsigned* read, void*)
{
    *read = unsigned(std::fread(buffer, 1, size, static_cast<FILE*>(handle)));
    return *read == size ? FMOD::kOk : FMOD::kErrFileEof;
}

FMOD::Result PlainSeek(void* handle, unsigned pos, void*)
{
    return std::fseek(static_cast<FILE*>(handle), long(pos), SEEK_SET) == 0 ? FMOD::kOk : FMOD::kErrFileBad;
}

TEST(Output, ANonBlockingSoundOpensOnTheOpenerThread)
{
    const std::string path = TempPath("nonblocking.wav");
    {
        const std::vector<uint8_t> wav = FloatWav(1, kRate, RampSamples(100));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        std::ofstream(path + ".cut", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size() / 2));
    }
    s_Gate.open = false;
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD::kOk);
    ASSERT_EQ(system->setFileSystem(GatedOpen, PlainClose, PlainRead, PlainSeek), FMOD::kOk);
    ASSERT_EQ(system->init(4, FMOD::kInitDriven, nullptr), FMOD::kOk);
    FMOD::Sound *sound = nullptr, *missing = nullptr, *cut = nullptr;
    ASSERT_EQ(system->createSound(path.c_str(), FMOD::Mode(FMOD::kModeNonBlocking | FMOD::kModeCreateStream), nullptr,
                                  &sound),
              FMOD::kOk);
    ASSERT_EQ(system->createSound((path + ".missing").c_str(), FMOD::kModeNonBlocking, nullptr, &missing), FMOD::kOk);
    ASSERT_EQ(system->createSound((path + ".cut").c_str(), FMOD::kModeNonBlocking, nullptr, &cut), FMOD::kOk);
    FMOD::OpenState state = FMOD::kOpenStateReady;
    ASSERT_EQ(sound->getOpenState(&state), FMOD::kOk);
    EXPECT_EQ(state, FMOD::kOpenStateLoading);
    FMOD::Channel* channel = nullptr;
    EXPECT_EQ(system->playSound(FMOD::kChannelFree, sound, true, &channel), FMOD::kErrNotReady);

    {
        std::lock_guard<std::mutex> lock(s_Gate.lock);
        s_Gate.open = true;
    }
    s_Gate.opened.notify_all();
    auto stateOf = [](FMOD::Sound* s)
    {
        FMOD::OpenState now = FMOD::kOpenStateLoading;
        s->getOpenState(&now);
        return now;
    };
    EXPECT_TRUE(Eventually([&] { return stateOf(sound) == FMOD::kOpenStateReady; }));
    EXPECT_TRUE(Eventually([&] { return stateOf(missing) == FMOD::kOpenStateError; }));
    EXPECT_TRUE(Eventually([&] { return stateOf(cut) == FMOD::kOpenStateError; }));
    EXPECT_EQ(system->playSound(FMOD::kChannelFree, sound, true, &channel), FMOD::kOk);
    EXPECT_EQ(system->playSound(FMOD::kChannelFree, missing, true, &channel), FMOD::kErrFileNotFound);
    EXPECT_EQ(system->playSound(FMOD::kChannelFree, cut, true, &channel), FMOD::kErrFormat);
    EXPECT_EQ(missing->release(), FMOD::kOk);
    EXPECT_EQ(system->release(), FMOD::kOk);
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".cut");
}

std::atomic<int> s_Ends{0};
std::atomic<int> s_EndsOffTheMainThread{0};
std::thread::id s_MainThread;

FMOD::Result CountEnd(FMOD::Channel*, FMOD::ChannelCallbackType, void*, void*)
{
    ++s_Ends;
    if (std::this_thread::get_id() != s_MainThread)
        ++s_EndsOffTheMainThread;
    return FMOD::kOk;
}

float HalfRolloff(FMOD::Channel* channel, float)
{
    void* userdata = nullptr;
    channel->getUserData(&userdata);
    return 0.5f;
}

FMOD::Result Halve(FMOD::DSPState*, float* in, float* out, unsigned length, int, int outchannels)
{
    for (unsigned i = 0; i < length * unsigned(outchannels); ++i)
        out[i] = 0.5f * in[i];
    return FMOD::kOk;
}

// Run under ThreadSanitizer too: the main thread plays, changes and stops channels while the mixer
// thread mixes them, calling the roll-off and a group unit's read callback.
TEST(Output, TheMainThreadChangesChannelsWhileTheMixerMixes)
{
    const std::string path = TempPath("threaded.wav");
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD::kOk);
    system->setOutput(FMOD::kOutputWavWriter);
    system->setOutputPath(path.c_str());
    system->setDSPBufferSize(256, 2);
    system->set3DRolloffCallback(HalfRolloff);
    ASSERT_EQ(system->init(16, FMOD::kInitNormal, nullptr), FMOD::kOk);
    float buffer[256 * 2];
    EXPECT_EQ(system->mixBlocks(buffer, 1), FMOD::kErrUnsupported);

    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(system->createChannelGroup("sources", &group), FMOD::kOk);
    FMOD::DSPDescription description{};
    description.read = Halve;
    FMOD::DSP* halve = nullptr;
    ASSERT_EQ(system->createDSP(&description, &halve), FMOD::kOk);
    ASSERT_EQ(group->addDSP(halve), FMOD::kOk);
    FMOD::Sound* sound = MemorySound(system, FloatWav(1, kRate, RampSamples(2000)), FMOD::kMode3D);
    s_Ends = 0;
    s_EndsOffTheMainThread = 0;
    s_MainThread = std::this_thread::get_id();
    int played = 0;
    unsigned hi = 0, start = 0, now = 0;
    system->getDSPClock(&hi, &start);
    for (int i = 0; i < 300; ++i)
    {
        FMOD::Channel* channel = nullptr;
        if (system->playSound(FMOD::kChannelFree, sound, false, &channel) == FMOD::kOk)
        {
            ++played;
            channel->setCallback(CountEnd);
            channel->setChannelGroup(group);
            channel->setVolume(0.1f * (i % 10));
            channel->setPan(float(i % 3) - 1);
            const FMOD::Vector position{float(i % 7), 0, 2};
            channel->set3DAttributes(&position, nullptr);
            channel->setFrequency(float(kRate) * (0.5f + (i % 4) * 0.5f));
            if (i % 5 == 0)
                channel->stop();
        }
        group->setVolume(i % 2 ? 1.0f : 0.5f);
        system->update();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    EXPECT_TRUE(Eventually(
        [&]
        {
            system->update();
            return s_Ends.load() == played;
        }));
    // Playbacks that ran to their end on the mixer were reported by update, on this thread.
    EXPECT_EQ(s_EndsOffTheMainThread.load(), 0);
    system->getDSPClock(&hi, &now);
    EXPECT_GT(now, start);
    EXPECT_EQ(system->release(), FMOD::kOk);
    FMOD::FloatBuffer samples(FMOD::kMemorySample);
    FMOD::Decoded decoded;
    const std::vector<uint8_t> written = ReadAll(path);
    ASSERT_EQ(FMOD::ReadWav(written.data(), written.size(), 8, samples, decoded), FMOD::kOk);
    EXPECT_GE(decoded.frames, now - start);
    std::filesystem::remove(path);
}
} // namespace
} // namespace fmodtests
