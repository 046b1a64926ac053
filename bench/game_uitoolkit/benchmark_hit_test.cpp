#include <benchmark/benchmark.h>

#include "UiToolkitBenchWorld.h"
#include "managed/engine/Physics.h"

namespace uitoolkitbench
{
// The whole hit test: the camera's viewport and ray, the all-hits raycast, each candidate's widget filter
// and depth, the sort by depth and the panel test of the winner.
void HitTest(benchmark::State& state)
{
    const BenchScene& scene = EnsureScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::UICamera::RaycastUnderPointer(scene.screenPoint));
    if (Game::UICamera::rayHitObject.Get() == nullptr)
        state.SkipWithError("the hit test found nothing");
}

// The raycast alone, on the same ray, length and mask.
void BareRaycastAll(benchmark::State& state)
{
    const BenchScene& scene = EnsureScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(TessalyEngine::Physics::RaycastAll(scene.ray, scene.rayLength, scene.mask));
}
} // namespace uitoolkitbench

BENCHMARK(uitoolkitbench::HitTest)->Name("UICamera/HitTest/50");
BENCHMARK(uitoolkitbench::BareRaycastAll)->Name("UICamera/BareRaycastAll/50");
