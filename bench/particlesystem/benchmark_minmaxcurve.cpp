// A three-key curve property evaluated for 100,000 particles at their own normalized ages, through its
// optimized form against the keyed curve that form caches: what the cache buys per particle.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"

namespace minmaxcurvebench
{
constexpr size_t kParticleCount = 100000;

MinMaxCurve MakeCurve()
{
    MinMaxCurve value;
    value.minMaxState = kMinMaxCurveCurve;
    value.scalar = 2;
    const Keyframe keys[3] = {Keyframe(0, 0, 0, 3), Keyframe(0.4f, 1, 0.5f, -1), Keyframe(1, 0.2f, 0, 0)};
    value.maxCurve.Assign(keys, keys + 3);
    value.BuildOptimized();
    return value;
}

std::vector<float> Ages()
{
    std::vector<float> ages(kParticleCount);
    for (size_t i = 0; i < kParticleCount; ++i)
        ages[i] = float((i * 7919) % kParticleCount) / float(kParticleCount);
    return ages;
}

void BM_OptimizedCurveEvaluate(benchmark::State& state)
{
    const MinMaxCurve value = MakeCurve();
    const std::vector<float> ages = Ages();
    std::vector<float> out(kParticleCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticleCount; ++i)
            out[i] = value.Evaluate(ages[i], 0.5f);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_OptimizedCurveEvaluate);

void BM_KeyedCurveEvaluate(benchmark::State& state)
{
    MinMaxCurve value = MakeCurve();
    const std::vector<float> ages = Ages();
    std::vector<float> out(kParticleCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticleCount; ++i)
            out[i] = value.maxCurve.EvaluateUncached(ages[i]) * value.scalar;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticleCount));
}
BENCHMARK(BM_KeyedCurveEvaluate);
} // namespace minmaxcurvebench
