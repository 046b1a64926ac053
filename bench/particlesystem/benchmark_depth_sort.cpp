// The draw order of 100,000 particles by camera depth: the engine's sort over (index, key) entries
// against std::sort with the same order, both from the same unsorted entries restored before every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include "Runtime/ParticleSystem/Renderer/ParticleSortOrder.h"

namespace depthsortbench
{
constexpr size_t kParticleCount = 100000;

const std::vector<ParticleSortEntry>& GetUnsorted()
{
    static const std::vector<ParticleSortEntry> entries = []
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> depth(-100.0f, -0.1f);
        std::vector<ParticleSortEntry> result(kParticleCount);
        for (size_t i = 0; i < kParticleCount; ++i)
            result[i] = {static_cast<uint32_t>(i), std::bit_cast<uint32_t>(depth(random))};
        return result;
    }();
    return entries;
}

void BM_ParticleDepthSort(benchmark::State& state)
{
    std::vector<ParticleSortEntry> entries(kParticleCount);
    for (auto _ : state)
    {
        std::copy(GetUnsorted().begin(), GetUnsorted().end(), entries.begin());
        SortParticleEntries(entries.data(), entries.size());
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticleCount);
}
BENCHMARK(BM_ParticleDepthSort);

void BM_StdSortDepth(benchmark::State& state)
{
    std::vector<ParticleSortEntry> entries(kParticleCount);
    for (auto _ : state)
    {
        std::copy(GetUnsorted().begin(), GetUnsorted().end(), entries.begin());
        std::sort(entries.begin(), entries.end(),
                  [](const ParticleSortEntry& a, const ParticleSortEntry& b) { return a.key > b.key; });
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticleCount);
}
BENCHMARK(BM_StdSortDepth);
} // namespace depthsortbench
