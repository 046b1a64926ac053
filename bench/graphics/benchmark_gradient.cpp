#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/tests/GradientOneTimeRule.h"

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

// The benchmark's reference is the same rule one time at a time, in plain scalar code.
void CheckSame(const Batch& batch)
{
    for (size_t i = 0; i < batch.times.size(); ++i)
    {
        if (batch.colors[i] == EvaluateGradientOneTime(batch.gradient, batch.times[i]))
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
            batch.colors[i] = EvaluateGradientOneTime(batch.gradient, batch.times[i]);
        benchmark::DoNotOptimize(batch.colors.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch.times.size()));
}

BENCHMARK(GradientEvaluate4);
BENCHMARK(GradientScalarLoop);
} // namespace gradientbench
