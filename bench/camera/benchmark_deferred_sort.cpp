#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

namespace deferredsortbench
{
constexpr int32_t kObjects = 10000;
constexpr int32_t kMaterials = 10;
constexpr int32_t kLightmaps = 4;

// 10,000 opaque objects in 10 materials and 4 lightmaps at random distances, in creation order; and the
// same objects as 64-bit keys of lightmap, material and distance, the least a sort by them can compare.
struct Run
{
    Run()
    {
        std::mt19937 random(13);
        std::uniform_int_distribution<int32_t> material(1, kMaterials);
        std::uniform_int_distribution<int32_t> lightmap(0, kLightmaps - 1);
        std::uniform_real_distribution<float> distance(1.0f, 10000.0f);
        for (int32_t i = 0; i < kObjects; ++i)
        {
            RenderNode node{};
            node.lightmapIndex = uint16_t(lightmap(random));
            node.dynamicLightmapIndex = RendererData::kNoLightmap;
            nodes.nodes.push_back(node);
            RenderObjectRecord record{};
            record.nodeIndex = i;
            record.renderQueue = 2000;
            record.materialKey = material(random);
            record.sortDistance = distance(random);
            objects.push_back(record);
            order.push_back(i);
            keys.push_back((uint64_t(node.lightmapIndex) << 56) | (uint64_t(uint32_t(record.materialKey)) << 32) |
                           std::bit_cast<uint32_t>(record.sortDistance));
        }
    }
    RenderNodeQueue nodes{kMemTempAlloc};
    std::vector<RenderObjectRecord> objects;
    std::vector<int32_t> order;
    std::vector<uint64_t> keys;
};

const Run& TheRun()
{
    static const Run run;
    return run;
}

void BM_DeferredGBufferSort(benchmark::State& state)
{
    const Run& run = TheRun();
    const DeferredSortInputs inputs{run.objects.data(), &run.nodes, state.range(0) != 0};
    std::vector<int32_t> order;
    for (auto _ : state)
    {
        order = run.order;
        SortDeferredOrder(order.data(), order.size(), inputs);
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_DeferredStdSortKeys(benchmark::State& state)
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

BENCHMARK(BM_DeferredGBufferSort)->Arg(0)->Arg(1);
BENCHMARK(BM_DeferredStdSortKeys);
} // namespace deferredsortbench
