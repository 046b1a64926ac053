#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "bench/StreamingCopy.h"

namespace mipchainbench
{
constexpr int kSide = 2048;

// A random 2048x2048 RGBA32 level 0 in memory sized for its whole chain.
struct ChainImage
{
    std::vector<uint8_t> bytes;
    size_t levelZero = size_t(kSide) * kSide * 4;
    ChainImage() : bytes(size_t(ComputeFullMipChainSize(kSide, kSide, kTexFormatRGBA32)))
    {
        std::mt19937 random(2048);
        for (size_t i = 0; i < levelZero; ++i)
            bytes[i] = uint8_t(random());
    }
};

void BM_BuildMipChainRGBA32(benchmark::State& state)
{
    ChainImage image;
    for (auto _ : state)
    {
        BuildMipChain(image.bytes.data(), kSide, kSide, 1, kTexFormatRGBA32);
        benchmark::DoNotOptimize(image.bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.levelZero));
}
BENCHMARK(BM_BuildMipChainRGBA32)->Unit(benchmark::kMicrosecond);

void BM_MemcpyMipChainImageBytes(benchmark::State& state)
{
    RunStreamingCopy(state, ChainImage().levelZero);
}
BENCHMARK(BM_MemcpyMipChainImageBytes)->Unit(benchmark::kMicrosecond);
} // namespace mipchainbench
