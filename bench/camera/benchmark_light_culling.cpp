#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Core/Jobs/JobSystem.h"

namespace lightcullingbench
{
constexpr size_t kLights = 4000;

// Point and spot lights scattered around a box view, about a third of them touching it.
struct Scene
{
    Scene()
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> across(-40.0f, 40.0f);
        std::uniform_real_distribution<float> ranges(0.5f, 6.0f);
        for (size_t i = 0; i < kLights; ++i)
        {
            auto light = std::make_unique<SharedLightData>(kMemDefault);
            light->m_Type = i % 3 == 0 ? kLightSpot : kLightPoint;
            light->m_Range = ranges(random);
            light->m_LocalToWorld.Get(0, 3) = across(random);
            light->m_LocalToWorld.Get(1, 3) = across(random);
            light->m_LocalToWorld.Get(2, 3) = across(random);
            const float radius =
                light->m_Type == kLightSpot ? light->m_Range * light->m_SpotInverseCosine : light->m_Range;
            spheres.push_back(LightSphere{light->m_LocalToWorld.GetPosition(), radius});
            pointers.push_back(light.get());
            lights.push_back(std::move(light));
        }
        const Plane planes[6] = {
            Plane(Vector3f(1, 0, 0), 20),  Plane(Vector3f(-1, 0, 0), 20), Plane(Vector3f(0, 1, 0), 20),
            Plane(Vector3f(0, -1, 0), 20), Plane(Vector3f(0, 0, 1), 40),  Plane(Vector3f(0, 0, -1), 40),
        };
        parameters.SetCullingPlanes(planes, 6);
        camera.position = Vector3f(0.0f, 0.0f, -40.0f);
        camera.worldToClip.MakeIdentity();
        camera.worldToClip.Get(0, 0) = 0.05f;
        camera.worldToClip.Get(1, 1) = 0.05f;
    }

    std::vector<std::unique_ptr<SharedLightData>> lights;
    std::vector<SharedLightData*> pointers;
    std::vector<LightSphere> spheres;
    CameraCullingParameters parameters;
    LightCullingCamera camera;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_LightCullingJobs(benchmark::State& state)
{
    Scene& scene = GetScene();
    const int workers = static_cast<int>(state.range(0));
    StopJobSystem();
    CreateWorkerJobQueue("Light Bench Jobs", "Light Worker", workers);
    size_t visible = 0;
    for (auto _ : state)
    {
        LocalLightCullingJob job;
        job.parameters = &scene.parameters;
        job.camera = &scene.camera;
        job.spheres = scene.spheres.data();
        job.lights = scene.pointers.data();
        job.lightCount = kLights;
        JobGroupHandle handle;
        ScheduleParallelJob(
            handle, [](void* data, unsigned index) { static_cast<LocalLightCullingJob*>(data)->CullRange(int(index)); },
            &job, job.ConfigureRanges(workers),
            [](void* data) { static_cast<LocalLightCullingJob*>(data)->Combine(); });
        WaitForJobGroup(handle);
        visible = job.visible.size();
        benchmark::DoNotOptimize(visible);
    }
    StopJobSystem();
    state.counters["visible"] = static_cast<double>(visible);
}
BENCHMARK(BM_LightCullingJobs)->Arg(1)->Arg(4)->Arg(8)->UseRealTime();

// The same sphere test and screen rectangles in one plain loop on the calling thread.
void BM_PlainLightCullingLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<int> visible(kLights);
    std::vector<Rectf> rects(kLights * 2);
    for (auto _ : state)
    {
        size_t kept = 0;
        for (size_t i = 0; i < kLights; ++i)
        {
            const LightSphere& sphere = scene.spheres[i];
            float outside = 0.0f;
            for (int p = 0; p < 6; ++p)
            {
                const float distance = scene.parameters.cullingPlanes[p].GetDistanceToPoint(sphere.center);
                if (distance < 0.0f && (outside == 0.0f || -distance < outside))
                    outside = -distance;
            }
            if (outside < sphere.radius)
            {
                Rectf eyeRects[2];
                ComputeLightScreenRects(scene.camera, *scene.pointers[i], eyeRects);
                rects[i * 2] = eyeRects[0];
                visible[kept++] = int(i);
            }
        }
        benchmark::DoNotOptimize(visible.data());
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_PlainLightCullingLoop)->UseRealTime();
} // namespace lightcullingbench
