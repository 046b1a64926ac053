#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/Transform/Transform.h"
#include "bench/transform/TransformBenchSupport.h"

// Unloading 100,000 loaded transforms one by one, as unloading their file does (ascending instance ids,
// which is leaf first here): one chain against one root with every other node its child. Each costs its
// size, so the chain stays within a small factor of the wide tree.
namespace
{
constexpr int kUnloadedCount = 100000;

// Transforms linked as a loader links them, with one tree; their ids ascending.
std::vector<int32_t> LoadHierarchy(bool chain)
{
    std::vector<Transform*> transforms;
    transforms.reserve(kUnloadedCount);
    for (int i = 0; i < kUnloadedCount; i++)
    {
        Transform* t = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        if (i > 0)
        {
            Transform* father = chain ? transforms.back() : transforms.front();
            t->SetParentInternal(father);
            father->GetChildrenInternal().push_back(t);
        }
        transforms.push_back(t);
    }
    transforms.front()->BuildTreeForHierarchy();
    std::vector<int32_t> ids;
    ids.reserve(transforms.size());
    for (Transform* t : transforms)
        ids.push_back(t->GetInstanceID());
    std::sort(ids.begin(), ids.end());
    return ids;
}

void Unload(benchmark::State& state, bool chain)
{
    StartObjectModelOnce();
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::vector<int32_t> ids = LoadHierarchy(chain);
        state.ResumeTiming();
        DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    }
    state.SetItemsProcessed(state.iterations() * kUnloadedCount);
}

void BM_UnloadChain(benchmark::State& state)
{
    Unload(state, true);
}

void BM_UnloadWideTree(benchmark::State& state)
{
    Unload(state, false);
}
} // namespace

BENCHMARK(BM_UnloadChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadWideTree)->Unit(benchmark::kMillisecond);
