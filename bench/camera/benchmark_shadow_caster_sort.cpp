#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Shadows/ShadowMapJobHeader.h"
#include "Runtime/Camera/Shadows/ShadowMapRendering.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace shadowcastersortbench
{
constexpr int32_t kCasters = 10000;

// 10,000 casters of one split over 16 meshes at random depths, one draw item each, as a shadow map's job
// holds them; and their draw keys as plain 64-bit numbers.
struct Casters
{
    Casters() : header(ShadowMapJobHeader::Create(light, bounds, camera))
    {
        camera.shadowWorldToClip.MakePerspective(60.0f, 1.5f, 0.3f, 100.0f);
        header->cameraShadowData = camera;
        std::mt19937 random(5);
        std::uniform_real_distribution<float> depth(-100.0f, -0.3f);
        std::uniform_int_distribution<uint32_t> mesh(0, 15);
        for (int32_t i = 0; i < kCasters; ++i)
        {
            RenderNode node{};
            node.worldAABB = AABB(Vector3f(0.0f, 0.0f, depth(random)), Vector3f(1.0f, 1.0f, 1.0f));
            node.meshId = mesh(random);
            node.rendererFlags = 1 << RendererData::kCastShadowsShift;
            header->casterNodes.nodes.push_back(node);
            header->drawItems.push_back(ShadowDrawItem{0, 0, nullptr, nullptr, nullptr});
            header->casterRecords.push_back(ShadowCasterRecord{nullptr, i, 1u, i, i + 1});
        }
        for (int32_t i = 0; i < kCasters; ++i)
            keys.push_back(ShadowDrawKey(header->casterNodes.GetNode(uint32_t(i)), header->drawItems[size_t(i)],
                                         header->cameraShadowData));
    }
    ~Casters() { header->DropReference(kMemTempJobAlloc); }

    SharedLightData light{kMemDefault};
    MinMaxAABB bounds;
    ShadowCullingData camera;
    ShadowMapJobHeader* header;
    std::vector<uint64_t> keys;
};

Casters& TheCasters()
{
    static Casters casters;
    return casters;
}

void BM_ShadowCasterSort(benchmark::State& state)
{
    Casters& casters = TheCasters();
    for (auto _ : state)
    {
        dynamic_array<ShadowDrawEntry> entries(kMemRenderer);
        SortShadowDrawEntries(0, *casters.header, casters.header->casterRecords, entries);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_ShadowCasterSort);

void BM_StdSortShadowKeys(benchmark::State& state)
{
    Casters& casters = TheCasters();
    for (auto _ : state)
    {
        std::vector<uint64_t> keys = casters.keys;
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_StdSortShadowKeys);
} // namespace shadowcastersortbench
