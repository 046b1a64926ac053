// The audio engine's mixer in driven mode, one audio second (50 blocks of 960 frames at 48 kHz stereo)
// an iteration: 32 looping 48 kHz stereo voices at their own frequency, and one voice at 1.1 times it.
// The references do the same arithmetic on the same samples in plain loops: each voice's two gains
// times its samples added into the output, then a memcpy of the output as the engine copies it out;
// for resampling, linear interpolation at k × 1.1. Sounds, channels and buffers are made before the
// timed loops.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/FMOD/AudioEngine.h"

namespace fmodmixerbench
{
constexpr int kRate = 48000;
constexpr unsigned kBlock = 960;
constexpr unsigned kBlocks = kRate / kBlock;
constexpr unsigned kSoundFrames = 2 * kRate;
constexpr int kVoices = 32;

std::vector<float> Samples(int seed)
{
    std::vector<float> samples(size_t(kSoundFrames) * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(std::sin(0.001 * double(i) * (seed + 1)) * 0.5);
    return samples;
}

std::vector<uint8_t> FloatWav(const std::vector<float>& samples)
{
    std::vector<uint8_t> bytes(44 + samples.size() * 4);
    auto put = [&](size_t at, uint32_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = uint8_t(value >> (8 * i));
    };
    std::memcpy(bytes.data(), "RIFF", 4);
    put(4, uint32_t(bytes.size() - 8), 4);
    std::memcpy(bytes.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 3, 2);
    put(22, 2, 2);
    put(24, kRate, 4);
    put(28, kRate * 8, 4);
    put(32, 8, 2);
    put(34, 32, 2);
    std::memcpy(bytes.data() + 36, "data", 4);
    put(40, uint32_t(samples.size() * 4), 4);
    std::memcpy(bytes.data() + 44, samples.data(), samples.size() * 4);
    return bytes;
}

struct Engine
{
    explicit Engine(int voices, float frequencyScale)
    {
        FMOD::System_Create(&system);
        system->setDSPBufferSize(kBlock, 2);
        system->setSoftwareFormat(kRate, FMOD::kFormatPCMFloat, 2, 2, FMOD::kResamplerLinear);
        system->setSoftwareChannels(voices);
        system->init(voices, FMOD::kInitDriven, nullptr);
        for (int v = 0; v < voices; ++v)
        {
            const std::vector<uint8_t> wav = FloatWav(Samples(v));
            FMOD::CreateSoundExInfo info{sizeof info, uint32_t(wav.size()), 0, FMOD::kSoundTypeUnknown, nullptr};
            FMOD::Sound* sound = nullptr;
            system->createSound(reinterpret_cast<const char*>(wav.data()),
                                FMOD::Mode(FMOD::kModeOpenMemory | FMOD::kModeLoopNormal), &info, &sound);
            FMOD::Channel* channel = nullptr;
            system->playSound(FMOD::kChannelFree, sound, false, &channel);
            channel->setVolume(0.5f);
            channel->setPan(float(v % 5) * 0.5f - 1);
            channel->setFrequency(kRate * frequencyScale);
        }
    }
    ~Engine() { system->release(); }

    FMOD::System* system = nullptr;
    std::vector<float> out = std::vector<float>(size_t(kBlock) * 2 * kBlocks);
};

void BM_EngineMix32Voices(benchmark::State& state)
{
    Engine engine(kVoices, 1.0f);
    for (auto _ : state)
    {
        engine.system->mixBlocks(engine.out.data(), kBlocks);
        benchmark::DoNotOptimize(engine.out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRate);
}
BENCHMARK(BM_EngineMix32Voices);

void BM_PlainMix32Voices(benchmark::State& state)
{
    std::vector<std::vector<float>> sounds;
    for (int v = 0; v < kVoices; ++v)
        sounds.push_back(Samples(v));
    std::vector<float> block(size_t(kBlock) * 2), out(size_t(kBlock) * 2 * kBlocks);
    size_t position = 0;
    for (auto _ : state)
    {
        for (unsigned b = 0; b < kBlocks; ++b)
        {
            std::memset(block.data(), 0, block.size() * sizeof(float));
            for (int v = 0; v < kVoices; ++v)
            {
                const float left = 0.5f * (float(v % 5) * 0.5f > 1 ? 2 - float(v % 5) * 0.5f : 1);
                const float right = 0.5f * (float(v % 5) * 0.5f < 1 ? float(v % 5) * 0.5f : 1);
                const float* source = sounds[v].data() + 2 * ((position + size_t(b) * kBlock) % kSoundFrames);
                for (unsigned i = 0; i < kBlock; ++i)
                {
                    block[2 * i] += left * source[2 * i];
                    block[2 * i + 1] += right * source[2 * i + 1];
                }
            }
            std::memcpy(out.data() + size_t(b) * block.size(), block.data(), block.size() * sizeof(float));
        }
        position = (position + kRate) % (kSoundFrames - kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRate);
}
BENCHMARK(BM_PlainMix32Voices);

void BM_EngineResample(benchmark::State& state)
{
    Engine engine(1, 1.1f);
    for (auto _ : state)
    {
        engine.system->mixBlocks(engine.out.data(), kBlocks);
        benchmark::DoNotOptimize(engine.out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRate);
}
BENCHMARK(BM_EngineResample);

void BM_PlainResample(benchmark::State& state)
{
    const std::vector<float> sound = Samples(0);
    std::vector<float> out(size_t(kBlock) * 2 * kBlocks);
    double position = 0;
    for (auto _ : state)
    {
        for (size_t i = 0; i < size_t(kBlock) * kBlocks; ++i)
        {
            const size_t index = size_t(position);
            const float fraction = float(position - double(index));
            const size_t next = index + 1 < kSoundFrames ? index + 1 : 0;
            for (int c = 0; c < 2; ++c)
            {
                const float here = sound[2 * index + c];
                out[2 * i + c] = 0.5f * (here + fraction * (sound[2 * next + c] - here));
            }
            position += 1.1;
            if (position >= kSoundFrames)
                position -= kSoundFrames;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRate);
}
BENCHMARK(BM_PlainResample);
} // namespace fmodmixerbench
