// One dilation pass and one halving of a 2048 x 2048 capture, as the albedo update asks for, against
// memcpy of the same bytes. A quarter of the texels are covered, in a chequer of 2 x 2 blocks, so the
// dilation's neighbourhood loop does its full work on the rest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GI/GIImageDilation.h"

namespace gibench
{
constexpr int32_t kSide = 2048;

const std::vector<uint8_t>& Capture()
{
    static const std::vector<uint8_t> capture = []
    {
        std::vector<uint8_t> bytes(size_t(kSide) * kSide * 4, 0);
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x)
                if ((x / 2 + y / 2) % 4 == 0)
                {
                    uint8_t* texel = &bytes[(size_t(y) * kSide + size_t(x)) * 4];
                    texel[0] = uint8_t(x);
                    texel[1] = uint8_t(y);
                    texel[2] = 128;
                    texel[3] = 255;
                }
        return bytes;
    }();
    return capture;
}

void BM_DilateAndHalveCapture(benchmark::State& state)
{
    const std::vector<uint8_t>& capture = Capture();
    std::vector<uint8_t> output(capture.size() / 4);
    for (auto _ : state)
    {
        if (!DilateAndDownsample(capture.data(), kSide, kSide, 1, 1, output.data(), nullptr))
            state.SkipWithError("no scratch memory");
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(capture.size()));
}
BENCHMARK(BM_DilateAndHalveCapture)->Unit(benchmark::kMillisecond);

void BM_MemcpyCapture(benchmark::State& state)
{
    const std::vector<uint8_t>& capture = Capture();
    std::vector<uint8_t> copy(capture.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), capture.data(), capture.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(capture.size()));
}
BENCHMARK(BM_MemcpyCapture)->Unit(benchmark::kMillisecond);
} // namespace gibench
