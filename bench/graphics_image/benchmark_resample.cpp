#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/Image/ImageResampler.h"

namespace resamplebench
{
constexpr int kIn = 1024;
constexpr int kOut = 640;
constexpr int kChannels = 4;

std::vector<uint8_t> RandomPixels()
{
    std::mt19937 random(640);
    std::vector<uint8_t> bytes(size_t(kIn) * kIn * kChannels);
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    return bytes;
}

void BM_ResampleImage(benchmark::State& state)
{
    const std::vector<uint8_t> input = RandomPixels();
    std::vector<uint8_t> output(size_t(kOut) * kOut * kChannels);
    const ResampleAllocator allocator = {[](size_t size, void*) { return std::malloc(size); },
                                         [](void* block, void*) { std::free(block); }, nullptr};
    const ResampleParams params = {input.data(),      kIn,       kIn,  0,
                                   output.data(),     kOut,      kOut, 0,
                                   kResampleUInt8,    kChannels, 3,    kResampleMitchell,
                                   kResampleMitchell, allocator};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ResampleImage(params));
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(BM_ResampleImage)->Unit(benchmark::kMillisecond);

double Mitchell(double a)
{
    if (a < 1)
        return (16 + a * a * (21 * a - 36)) / 18;
    if (a < 2)
        return (32 + a * (-60 + a * (36 - 7 * a))) / 18;
    return 0;
}

// The filter evaluated directly: every output pixel sums its weighted input pixels in doubles.
void BM_ResampleBruteForce(benchmark::State& state)
{
    const std::vector<uint8_t> input = RandomPixels();
    std::vector<uint8_t> output(size_t(kOut) * kOut * kChannels);
    const double s = double(kOut) / kIn;
    struct Tap
    {
        int index;
        double weight;
    };
    std::vector<std::vector<Tap>> taps(kOut);
    for (int o = 0; o < kOut; ++o)
    {
        double total = 0;
        for (int i = int((o + 0.5) / s) - 5; i <= int((o + 0.5) / s) + 5; ++i)
        {
            const double w = Mitchell(std::fabs((o + 0.5) - (i + 0.5) * s)) * s;
            if (w != 0)
            {
                taps[size_t(o)].push_back({std::clamp(i, 0, kIn - 1), w});
                total += w;
            }
        }
        for (Tap& tap : taps[size_t(o)])
            tap.weight /= total;
    }
    for (auto _ : state)
    {
        for (int y = 0; y < kOut; ++y)
            for (int x = 0; x < kOut; ++x)
                for (int c = 0; c < kChannels; ++c)
                {
                    double sum = 0;
                    for (const Tap& ty : taps[size_t(y)])
                        for (const Tap& tx : taps[size_t(x)])
                            sum += ty.weight * tx.weight *
                                   input[(size_t(ty.index) * kIn + size_t(tx.index)) * kChannels + size_t(c)];
                    output[(size_t(y) * kOut + size_t(x)) * kChannels + size_t(c)] =
                        uint8_t(std::clamp(sum, 0.0, 255.0) + 0.5);
                }
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(BM_ResampleBruteForce)->Unit(benchmark::kMillisecond);
} // namespace resamplebench
