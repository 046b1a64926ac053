#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/ForwardLightLists.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/RenderNode.h"

namespace lightlistsbench
{
constexpr size_t kNodes = 5000;
constexpr size_t kLights = 64;

// Unit boxes and point lights in the same 60-unit cube.
struct Scene
{
    Scene()
    {
        std::mt19937 random(9);
        std::uniform_real_distribution<float> across(-30.0f, 30.0f);
        std::uniform_real_distribution<float> ranges(2.0f, 10.0f);
        for (size_t i = 0; i < kLights; ++i)
        {
            data.push_back(std::make_unique<SharedLightData>(kMemDefault));
            VisibleLight record;
            record.light = data.back().get();
            record.lightType = kLightPoint;
            record.position = Vector3f(across(random), across(random), across(random));
            record.range = ranges(random);
            record.cullingMask = ~0u;
            record.luminance = 1.0f;
            list.lights.push_back(record);
        }
        list.pointCount = kLights;
        nodes.resize(kNodes);
        for (RenderNode& node : nodes)
        {
            const Vector3f center(across(random), across(random), across(random));
            node = RenderNode{};
            node.worldMatrix.MakeIdentity();
            node.worldMatrix.Get(0, 3) = center.x;
            node.worldMatrix.Get(1, 3) = center.y;
            node.worldMatrix.Get(2, 3) = center.z;
            node.localAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f));
            node.worldAABB = AABB(center, Vector3f(0.5f, 0.5f, 0.5f));
            node.lightmapIndex = 0xFFFF;
        }
    }
    ~Scene() { list.lights.clear(); }

    std::vector<std::unique_ptr<SharedLightData>> data;
    VisibleLightList list;
    std::vector<RenderNode> nodes;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_ForwardLightListJobs(benchmark::State& state)
{
    Scene& scene = GetScene();
    const int workers = static_cast<int>(state.range(0));
    StopJobSystem();
    CreateWorkerJobQueue("Light List Bench Jobs", "Light Worker", workers);
    size_t entries = 0;
    for (auto _ : state)
    {
        ForwardLightLists lists;
        ForwardLightListsJob job;
        job.nodes = scene.nodes.data();
        job.nodeCount = kNodes;
        job.lights = &scene.list;
        job.output = &lists;
        JobGroupHandle handle;
        ScheduleForwardLightLists(job, handle, workers);
        WaitForJobGroup(handle);
        entries = lists.lightIndices.size();
        benchmark::DoNotOptimize(entries);
    }
    StopJobSystem();
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_ForwardLightListJobs)->Arg(1)->Arg(4)->Arg(8)->UseRealTime();

// The sphere-box test, the falloff and a sort per node in one plain loop.
void BM_PlainLightListLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<LightImportance> entries;
    entries.reserve(kNodes * 8);
    for (auto _ : state)
    {
        entries.clear();
        for (const RenderNode& node : scene.nodes)
        {
            const size_t first = entries.size();
            for (size_t l = 0; l < kLights; ++l)
            {
                const VisibleLight& light = scene.list.lights[l];
                const float r2 = light.range * light.range;
                if (SqrDistancePointAABB(light.position, node.worldAABB) >= r2)
                    continue;
                const float d2 = SqrMagnitude(light.position - node.worldAABB.m_Center);
                entries.push_back({uint32_t(l), 1.0f / (1.0f + 25.0f * d2 / r2)});
            }
            std::sort(entries.begin() + long(first), entries.end(),
                      [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
        }
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_PlainLightListLoop)->UseRealTime();
} // namespace lightlistsbench
