#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/Core/Math/Gradient.h"

namespace gradientbench
{
// A particle batch's worth of times, in random order, over a blended gradient of eight colour keys and
// eight alpha keys.
struct Batch
{
    Gradient gradient;
    std::vector<float> times;
    std::vector<ColorRGBA32> colors;

    Batch() : times(4096), colors(4096)
    {
        std::mt19937 random(77);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
        {
            gradient.m_Keys[i] = ColorRGBA32(static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                             static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)));
            gradient.m_ColorTimes[i] = static_cast<uint16_t>(i * 65535 / 7);
            gradient.m_AlphaTimes[i] = static_cast<uint16_t>(1000 + i * 9000);
        }
        gradient.m_NumColorKeys = Gradient::kMaxKeys;
        gradient.m_NumAlphaKeys = Gradient::kMaxKeys;
        std::uniform_real_distribution<float> time(0.0f, 1.0f);
        for (float& t : times)
            t = time(random);
    }
};

// The same rule one time at a time, in plain scalar code: find the segment, truncate the factor to
// 255ths, blend every byte.
ColorRGBA32 ScalarPart(const Gradient& g, const uint16_t* keyTimes, int count, float scaled)
{
    const float t =
        std::min(std::max(scaled, static_cast<float>(keyTimes[0])), static_cast<float>(keyTimes[count - 1]));
    int j = 1;
    while (j < count - 1 && static_cast<float>(keyTimes[j]) < t)
        ++j;
    const float previous = keyTimes[j - 1];
    const float span = std::max(static_cast<float>(keyTimes[j]) - previous, 0.00001f);
    const int factor = static_cast<int>(std::min((t - previous) / span, 1.0f) * 255.0f);
    const uint8_t* c0 = &g.m_Keys[j - 1].r;
    const uint8_t* c1 = &g.m_Keys[j].r;
    uint8_t out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(c0[i] + (((c1[i] - c0[i]) * factor + 128) >> 8));
    return ColorRGBA32(out[0], out[1], out[2], out[3]);
}

ColorRGBA32 ScalarEvaluate(const Gradient& g, float time)
{
    const float scaled = time * 65535.0f + 0.5f;
    ColorRGBA32 color = ScalarPart(g, g.m_ColorTimes, g.m_NumColorKeys, scaled);
    color.a = ScalarPart(g, g.m_AlphaTimes, g.m_NumAlphaKeys, scaled).a;
    return color;
}

void CheckSame(const Batch& batch)
{
    for (size_t i = 0; i < batch.times.size(); ++i)
    {
        if (batch.colors[i] == ScalarEvaluate(batch.gradient, batch.times[i]))
            continue;
        std::fprintf(stderr, "four-way and scalar gradient evaluation differ at time %.9g\n", batch.times[i]);
        std::abort();
    }
}

void GradientEvaluate4(benchmark::State& state)
{
    Batch batch;
    for (size_t i = 0; i < batch.times.size(); i += 4)
        EvaluateGradient4(batch.gradient, &batch.times[i], &batch.colors[i]);
    CheckSame(batch);
    for (auto _ : state)
    {
        for (size_t i = 0; i < batch.times.size(); i += 4)
            EvaluateGradient4(batch.gradient, &batch.times[i], &batch.colors[i]);
        benchmark::DoNotOptimize(batch.colors.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch.times.size()));
}

void GradientScalarLoop(benchmark::State& state)
{
    Batch batch;
    for (auto _ : state)
    {
        for (size_t i = 0; i < batch.times.size(); ++i)
            batch.colors[i] = ScalarEvaluate(batch.gradient, batch.times[i]);
        benchmark::DoNotOptimize(batch.colors.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch.times.size()));
}

BENCHMARK(GradientEvaluate4);
BENCHMARK(GradientScalarLoop);
} // namespace gradientbench
