#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Camera/LightProbes/FindTetrahedron.h"
#include "Runtime/Camera/tests/ProbeTetrahedralizationBuilder.h"

namespace lightprobesbench
{
constexpr int kGrid = 12;
constexpr int kRenderers = 1000;

// A 12 x 12 x 12 probe grid (10,368 inner tetrahedra) and 1,000 renderers drifting through it, each keeping
// the tetrahedron it was found in last frame as its next start.
struct Scene
{
    Scene() : probes(BuildProbeGrid(kGrid))
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> inside(1.0f, float(kGrid) - 1.0f);
        std::uniform_real_distribution<float> step(-0.05f, 0.05f);
        for (int i = 0; i < kRenderers; ++i)
        {
            start.push_back(Vector3f(inside(random), inside(random), inside(random)));
            drift.push_back(Vector3f(step(random), step(random), step(random)));
        }
        for (const Tetrahedron& cell : probes.tetrahedra)
            innerCount += cell.IsOuterCell() ? 0 : 1;
    }

    Vector3f Position(int renderer, int frame) const
    {
        return start[size_t(renderer)] + drift[size_t(renderer)] * float(frame % 16);
    }

    LightProbeTetrahedralization probes;
    std::vector<Vector3f> start;
    std::vector<Vector3f> drift;
    size_t innerCount = 0;
};

const Scene& GetScene()
{
    static const Scene scene;
    return scene;
}

bool Contains(const LightProbeTetrahedralization& probes, const Tetrahedron& cell, const Vector3f& point)
{
    const Vector3f d = point - probes.positions[size_t(cell.indices[3])];
    const float* M = cell.matrix;
    const float w0 = M[0] * d.x + M[3] * d.y + M[6] * d.z;
    const float w1 = M[1] * d.x + M[4] * d.y + M[7] * d.z;
    const float w2 = M[2] * d.x + M[5] * d.y + M[8] * d.z;
    return w0 >= 0.0f && w1 >= 0.0f && w2 >= 0.0f && 1.0f - w0 - w1 - w2 >= 0.0f;
}

int32_t BruteForce(const LightProbeTetrahedralization& probes, size_t innerCount, const Vector3f& point)
{
    for (size_t i = 0; i < innerCount; ++i)
    {
        if (Contains(probes, probes.tetrahedra[i], point))
            return int32_t(i);
    }
    return -1;
}
} // namespace lightprobesbench

namespace lpb = lightprobesbench;

static void BM_HintedTetrahedronSearch(benchmark::State& state)
{
    const lpb::Scene& scene = lpb::GetScene();
    std::vector<int32_t> hints(lpb::kRenderers, -1);
    int frame = 0;
    for (auto _ : state)
    {
        for (int r = 0; r < lpb::kRenderers; ++r)
        {
            float weights[4];
            float t;
            FindTetrahedron(scene.probes, scene.Position(r, frame), hints[size_t(r)], weights, t);
            benchmark::DoNotOptimize(weights);
        }
        ++frame;
    }
    for (int r = 0; r < lpb::kRenderers; ++r)
    {
        const Tetrahedron& found = scene.probes.tetrahedra[size_t(hints[size_t(r)])];
        if (found.IsOuterCell() || !lpb::Contains(scene.probes, found, scene.Position(r, frame - 1)))
            state.SkipWithError("the walk ended outside the renderer's tetrahedron");
    }
    state.SetItemsProcessed(state.iterations() * lpb::kRenderers);
}
BENCHMARK(BM_HintedTetrahedronSearch);

static void BM_BruteForceTetrahedronSearch(benchmark::State& state)
{
    const lpb::Scene& scene = lpb::GetScene();
    int frame = 0;
    for (auto _ : state)
    {
        for (int r = 0; r < lpb::kRenderers; ++r)
            benchmark::DoNotOptimize(lpb::BruteForce(scene.probes, scene.innerCount, scene.Position(r, frame)));
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * lpb::kRenderers);
}
BENCHMARK(BM_BruteForceTetrahedronSearch);
