#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

namespace forwardsortbench
{
constexpr int32_t kObjects = 10000;
constexpr int32_t kMaterials = 10;

// 10,000 objects in 10 materials at random distances, each with one pass, in creation order; and the
// same objects as 64-bit keys of material and distance, the least a sort by them can compare.
struct Run
{
    Run()
    {
        std::mt19937 random(11);
        std::uniform_int_distribution<int32_t> material(1, kMaterials);
        std::uniform_real_distribution<float> distance(-10000.0f, -1.0f);
        for (int32_t i = 0; i < kObjects; ++i)
        {
            RenderNode node{};
            nodes.nodes.push_back(node);
            RenderObjectRecord record{};
            record.nodeIndex = i;
            record.renderQueue = 2000;
            record.materialKey = material(random);
            record.sortDistance = distance(random);
            objects.push_back(record);
            entries.push_back(ForwardPassEntry{nullptr, i, ForwardPassEntry::kFirstPass});
            keys.push_back((uint64_t(uint32_t(record.materialKey)) << 32) |
                           std::bit_cast<uint32_t>(-record.sortDistance));
        }
    }
    RenderNodeQueue nodes{kMemTempAlloc};
    std::vector<RenderObjectRecord> objects;
    std::vector<ForwardPassEntry> entries;
    std::vector<uint64_t> keys;
};

const Run& TheRun()
{
    static const Run run;
    return run;
}

template <bool Opaque> void BM_ForwardSort(benchmark::State& state)
{
    const Run& run = TheRun();
    const ForwardSortInputs inputs{run.objects.data(), &run.nodes, true};
    std::vector<ForwardPassEntry> entries;
    for (auto _ : state)
    {
        entries = run.entries;
        dynamic_array<uint64_t> scratch(kMemTempJobAlloc);
        SortForwardEntries(entries.data(), entries.size(), inputs, Opaque, scratch);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_ForwardOpaqueSort(benchmark::State& state)
{
    BM_ForwardSort<true>(state);
}

void BM_ForwardTransparentSort(benchmark::State& state)
{
    BM_ForwardSort<false>(state);
}

void BM_StdSortKeys(benchmark::State& state)
{
    std::vector<uint64_t> keys;
    for (auto _ : state)
    {
        keys = TheRun().keys;
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_ForwardOpaqueSort);
BENCHMARK(BM_ForwardTransparentSort);
BENCHMARK(BM_StdSortKeys);
} // namespace forwardsortbench
