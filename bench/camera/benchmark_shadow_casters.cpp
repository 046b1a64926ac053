#include <benchmark/benchmark.h>

#include <memory>
#include <new>
#include <random>
#include <vector>

#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/FrustumPlanes.h"
#include "Runtime/Camera/Culling/SceneCulling.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"
#include "Runtime/Camera/Shadows/ShadowCasterFilter.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"

namespace shadowcasterbench
{
constexpr size_t kRenderers = 100000;

class BoxRenderer : public BaseRenderer
{
public:
    BoxRenderer() : BaseRenderer(9) {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    int32_t GetMaterialID(int) const override { return 0; }
    void UpdateTransformInfo() override {}
};

// Renderers scattered around a perspective view along -z, and one directional light from above that
// throws the shadows of about a quarter of them into the view.
struct Scene
{
    Scene()
    {
        std::mt19937 random(9);
        std::uniform_real_distribution<float> across(-100.0f, 100.0f);
        std::uniform_real_distribution<float> extent(0.2f, 3.0f);
        for (size_t i = 0; i < kRenderers; ++i)
        {
            renderers.push_back(std::make_unique<BoxRenderer>());
            RendererSceneItem item;
            item.renderer = renderers.back().get();
            item.layer = static_cast<uint32_t>(i % 8);
            items.push_back(item);
            bounds.push_back(AABB(Vector3f(across(random), across(random), across(random) - 60.0f),
                                  Vector3f(extent(random), extent(random), extent(random))));
        }
        Matrix4x4f worldToClip;
        worldToClip.MakePerspective(60.0f, 1.5f, 0.3f, 100.0f);
        Plane planes[6];
        ExtractFrustumPlanes(worldToClip, planes);
        output.parameters.SetCullingPlanes(planes, 6);
        output.sources[kStaticSceneRenderers] = RendererSource{bounds.data(), items.data(), kRenderers};
        output.parameters.rendererSources = output.sources;
        ShadowCullingData& data = output.shadowCullData;
        std::copy(std::begin(planes), std::end(planes), data.shadowPlanes);
        data.worldToClip = data.shadowWorldToClip = worldToClip;
        Matrix4x4f::InvertGeneral(worldToClip, data.shadowClipToWorld);
        data.projectionFar = 100.0f;
        data.shadowDistance = 100.0f;
        data.sceneCullingData = &output.parameters;

        void* memory = TESSALY_MALLOC(kMemDefault, sizeof(SharedLightData));
        light = new (memory) SharedLightData(kMemDefault);
        light->m_Type = kLightDirectional;
        light->m_Shadows.m_Type = 1;
        light->m_LocalToWorld.MakeFromAxes(Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0));
        VisibleLight record;
        record.light = light;
        record.isVisible = record.castsShadows = true;
        output.visibleLights.lights.push_back(record);
        output.visibleLights.directionalCount = 1;
        AssignShadowIndices(output, 0, 1);
    }

    std::vector<std::unique_ptr<BoxRenderer>> renderers;
    std::vector<RendererSceneItem> items;
    std::vector<AABB> bounds;
    CameraCullingOutput output;
    SharedLightData* light = nullptr;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

// The same tests as the jobs, one renderer after another on the calling thread.
size_t PlainCasterLoop(const Scene& scene, const CameraCullingParameters& casterParameters, int32_t* out)
{
    const ShadowCasterFilter filter{&scene.output.shadowCullData, false, ~0u};
    size_t kept = 0;
    for (size_t i = 0; i < kRenderers; ++i)
    {
        const RendererSceneItem& item = scene.items[i];
        const AABB& box = scene.bounds[i];
        if (IntersectAABBPlanes(box, casterParameters.cullingPlanes, casterParameters.cullingPlaneCount) &&
            IsEntryCullable(item, scene.output.parameters) &&
            IsWithinLayerCullDistance(item, box, scene.output.parameters) && IsShadowCasterCandidate(filter, item, box))
            out[kept++] = static_cast<int32_t>(i);
    }
    return kept;
}

void BM_ShadowCasterCullingJobs(benchmark::State& state)
{
    Scene& scene = GetScene();
    StopJobSystem();
    CreateWorkerJobQueue("Caster Bench Jobs", "Caster Worker", static_cast<int>(state.range(0)));
    ShadowedLightRecord& record = scene.output.shadowedLights[0];
    ScheduleShadowCasterCulling(1, scene.output);
    WaitForJobGroup(record.casterCullingFence);
    std::vector<int32_t> plain(kRenderers);
    const size_t expected = PlainCasterLoop(scene, record.casterParameters, plain.data());
    if (record.casters[kStaticSceneRenderers].count != expected)
        state.SkipWithError("the jobs and the plain loop disagree");
    for (auto _ : state)
    {
        ScheduleShadowCasterCulling(1, scene.output);
        WaitForJobGroup(record.casterCullingFence);
        benchmark::DoNotOptimize(record.casters[kStaticSceneRenderers].count);
    }
    StopJobSystem();
    state.counters["casters"] = static_cast<double>(expected);
}
BENCHMARK(BM_ShadowCasterCullingJobs)->Arg(1)->Arg(4)->Arg(8)->UseRealTime();

void BM_PlainShadowCasterLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    ScheduleShadowCasterCulling(1, scene.output);
    WaitForJobGroup(scene.output.shadowedLights[0].casterCullingFence);
    const CameraCullingParameters casterParameters = scene.output.shadowedLights[0].casterParameters;
    std::vector<int32_t> out(kRenderers);
    for (auto _ : state)
    {
        size_t kept = PlainCasterLoop(scene, casterParameters, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_PlainShadowCasterLoop)->UseRealTime();
} // namespace shadowcasterbench
