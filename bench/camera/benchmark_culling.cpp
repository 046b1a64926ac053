#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/SceneCulling.h"
#include "Runtime/Camera/tests/PlainRenderer.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "bench/StreamingCopy.h"

namespace cullingbench
{
constexpr size_t kItems = 100000;
constexpr size_t kVisible = 20000;

// Random boxes around a box frustum, about a fifth of them inside.
struct Scene
{
    Scene()
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-50.0f, 50.0f);
        std::uniform_int_distribution<int> layer(0, 31);
        items.resize(kItems);
        bounds.resize(kItems);
        for (size_t i = 0; i < kItems; ++i)
        {
            items[i].renderer = &renderer;
            items[i].layer = static_cast<uint32_t>(layer(random));
            bounds[i] = AABB(Vector3f(across(random), across(random), across(random)), Vector3f(1, 1, 1));
        }
        const Plane planes[6] = {
            Plane(Vector3f(1, 0, 0), 20),  Plane(Vector3f(-1, 0, 0), 20), Plane(Vector3f(0, 1, 0), 20),
            Plane(Vector3f(0, -1, 0), 20), Plane(Vector3f(0, 0, 1), 50),  Plane(Vector3f(0, 0, -1), 50),
        };
        parameters.SetCullingPlanes(planes, 6);
        parameters.cullingMask = 0x7FFFFFFFu;
    }

    PlainRenderer renderer;
    std::vector<RendererSceneItem> items;
    std::vector<AABB> bounds;
    CameraCullingParameters parameters;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

class ScopedWorkers
{
public:
    explicit ScopedWorkers(int workers)
    {
        StopJobSystem();
        CreateWorkerJobQueue("Culling Bench Jobs", "Culling Worker", workers);
    }
    ~ScopedWorkers() { StopJobSystem(); }
    ScopedWorkers(const ScopedWorkers&) = delete;
    ScopedWorkers& operator=(const ScopedWorkers&) = delete;
};

void BM_CameraVisibilityJobs(benchmark::State& state)
{
    Scene& scene = GetScene();
    ScopedWorkers workers(static_cast<int>(state.range(0)));
    size_t visible = 0;
    for (auto _ : state)
    {
        CameraCullingOutput output;
        output.parameters = scene.parameters;
        output.sources[kDynamicSceneRenderers] = RendererSource{scene.bounds.data(), scene.items.data(), kItems};
        ScheduleVisibilityJobs(output);
        output.WaitForJobs();
        visible = output.visibleIndices[kDynamicSceneRenderers].count;
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = static_cast<double>(visible);
}
BENCHMARK(BM_CameraVisibilityJobs)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();

void BM_PlainCullingLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<int32_t> indices(kItems);
    for (auto _ : state)
    {
        size_t kept = 0;
        for (size_t i = 0; i < kItems; ++i)
            if (((1u << scene.items[i].layer) & scene.parameters.cullingMask) != 0 &&
                IntersectAABBPlanes(scene.bounds[i], scene.parameters.cullingPlanes, 6))
                indices[kept++] = static_cast<int32_t>(i);
        benchmark::DoNotOptimize(indices.data());
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_PlainCullingLoop)->UseRealTime();

void BM_MemcpyBounds(benchmark::State& state)
{
    RunStreamingCopy(state, kItems * sizeof(AABB));
}
BENCHMARK(BM_MemcpyBounds)->UseRealTime();

void BM_RenderNodeExtraction(benchmark::State& state)
{
    Scene& scene = GetScene();
    ScopedWorkers workers(4);
    std::vector<int32_t> indices(kVisible);
    for (size_t i = 0; i < kVisible; ++i)
        indices[i] = static_cast<int32_t>(i);
    RendererSource sources[kRendererSourceCount];
    VisibleIndexList lists[kRendererSourceCount];
    sources[kDynamicSceneRenderers] = RendererSource{scene.bounds.data(), scene.items.data(), kItems};
    lists[kDynamicSceneRenderers] = VisibleIndexList{indices.data(), kVisible, kVisible};
    for (auto _ : state)
    {
        RenderNodeQueue queue(kMemTempJobAlloc);
        BuildRenderNodeQueue(queue, sources, lists, kBuildCameraPass);
        benchmark::DoNotOptimize(queue.GetNodes());
    }
}
BENCHMARK(BM_RenderNodeExtraction)->UseRealTime();

void BM_MemcpyNodes(benchmark::State& state)
{
    RunStreamingCopy(state, kVisible * sizeof(RenderNode));
}
BENCHMARK(BM_MemcpyNodes)->UseRealTime();
} // namespace cullingbench
