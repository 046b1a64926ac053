#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/PixelAccess.h"
#include "bench/StreamingCopy.h"

namespace imageblitbench
{
std::vector<uint8_t> RandomBytes(size_t count)
{
    std::mt19937 random(2048);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    return bytes;
}

constexpr int kConvertSide = 1024;

struct ConvertImages
{
    std::vector<uint8_t> source = RandomBytes(size_t(kConvertSide) * kConvertSide * 2);
    std::vector<uint8_t> destination = std::vector<uint8_t>(size_t(kConvertSide) * kConvertSide * 4);
    ImageView from, to;
    ConvertImages()
    {
        from.Init(kTexFormatRGB565, kConvertSide, kConvertSide, kConvertSide * 2, source.data());
        to.Init(kTexFormatARGB32, kConvertSide, kConvertSide, kConvertSide * 4, destination.data());
    }
};

void BM_ConvertRGB565ToARGB32(benchmark::State& state)
{
    ConvertImages images;
    for (auto _ : state)
    {
        BlitImagePixels(images.from, images.to, kBlitFilterNone);
        benchmark::DoNotOptimize(images.destination.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(images.destination.size()));
}
BENCHMARK(BM_ConvertRGB565ToARGB32)->Unit(benchmark::kMicrosecond);

void BM_MemcpyConvertedBytes(benchmark::State& state)
{
    RunStreamingCopy(state, ConvertImages().destination.size());
}
BENCHMARK(BM_MemcpyConvertedBytes)->Unit(benchmark::kMicrosecond);

// The path before the row kernels: every pixel read into a colour and stored again.
void BM_PerPixelRGB565ToARGB32(benchmark::State& state)
{
    ConvertImages images;
    for (auto _ : state)
    {
        const uint8_t* from = images.source.data();
        uint8_t* to = images.destination.data();
        for (int i = 0; i < kConvertSide * kConvertSide; ++i, from += 2, to += 4)
            SetPixelFromColor32(to, GetPixelAsColor32(from, kTexFormatRGB565), kTexFormatARGB32);
        benchmark::DoNotOptimize(images.destination.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(images.destination.size()));
}
BENCHMARK(BM_PerPixelRGB565ToARGB32)->Unit(benchmark::kMicrosecond);

constexpr int kBlitSource = 2048;
constexpr int kBlitDestination = 1024;

struct BlitImages
{
    std::vector<uint8_t> source = RandomBytes(size_t(kBlitSource) * kBlitSource * 4);
    std::vector<uint8_t> destination = std::vector<uint8_t>(size_t(kBlitDestination) * kBlitDestination * 4);
    ImageView from, to;
    BlitImages()
    {
        from.Init(kTexFormatARGB32, kBlitSource, kBlitSource, kBlitSource * 4, source.data());
        to.Init(kTexFormatARGB32, kBlitDestination, kBlitDestination, kBlitDestination * 4, destination.data());
    }
};

void BM_BilinearBlitARGB32(benchmark::State& state)
{
    BlitImages images;
    for (auto _ : state)
    {
        BlitImagePixels(images.from, images.to, kBlitFilterBilinear);
        benchmark::DoNotOptimize(images.destination.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(images.destination.size()));
}
BENCHMARK(BM_BilinearBlitARGB32)->Unit(benchmark::kMicrosecond);

void BM_MemcpyBlitBytes(benchmark::State& state)
{
    RunStreamingCopy(state, BlitImages().destination.size());
}
BENCHMARK(BM_MemcpyBlitBytes)->Unit(benchmark::kMicrosecond);

// The same sampling positions, every pixel read through the accessors and blended channel by channel.
void BM_PerPixelBilinearARGB32(benchmark::State& state)
{
    BlitImages images;
    const uint32_t step = uint32_t(kBlitSource * 65536 / kBlitDestination);
    const uint32_t start = step / 2 - 32768;
    for (auto _ : state)
    {
        for (int y = 0; y < kBlitDestination; ++y)
        {
            const uint32_t fy = ((start + uint32_t(y) * step) >> 8) & 255;
            const int r0 = int((start + uint32_t(y) * step) >> 16);
            const uint8_t* row0 = images.source.data() + size_t(r0) * kBlitSource * 4;
            const uint8_t* row1 = row0 + kBlitSource * 4;
            uint8_t* out = images.destination.data() + size_t(y) * kBlitDestination * 4;
            for (int x = 0; x < kBlitDestination; ++x, out += 4)
            {
                const uint32_t position = start + uint32_t(x) * step;
                const uint32_t fx = (position >> 8) & 255;
                const size_t c0 = size_t(position >> 16) * 4;
                const ColorRGBA32 p[4] = {
                    GetPixelAsColor32(row0 + c0, kTexFormatARGB32), GetPixelAsColor32(row0 + c0 + 4, kTexFormatARGB32),
                    GetPixelAsColor32(row1 + c0, kTexFormatARGB32), GetPixelAsColor32(row1 + c0 + 4, kTexFormatARGB32)};
                const auto blend = [&](uint8_t ColorRGBA32::*channel)
                {
                    const uint32_t h0 = (uint32_t(p[0].*channel) * (256 - fx) + uint32_t(p[1].*channel) * fx) >> 8;
                    const uint32_t h1 = (uint32_t(p[2].*channel) * (256 - fx) + uint32_t(p[3].*channel) * fx) >> 8;
                    return uint8_t((h0 * (256 - fy) + h1 * fy) >> 8);
                };
                ColorRGBA32 color;
                color.r = blend(&ColorRGBA32::r);
                color.g = blend(&ColorRGBA32::g);
                color.b = blend(&ColorRGBA32::b);
                color.a = blend(&ColorRGBA32::a);
                SetPixelFromColor32(out, color, kTexFormatARGB32);
            }
        }
        benchmark::DoNotOptimize(images.destination.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(images.destination.size()));
}
BENCHMARK(BM_PerPixelBilinearARGB32)->Unit(benchmark::kMicrosecond);
} // namespace imageblitbench
