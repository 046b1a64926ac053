// The unused-asset collection over 100,000 registered objects: 25,000 asset game objects kept by their
// hide flags, each with its transform (50,000 objects reached), and 50,000 preload tables nothing
// holds, destroyed by each collection and made anew outside the timing. The reference is a plain walk
// over the same registry that copies every object pointer. Counters: each phase in milliseconds per
// 100,000 objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "SceneBenchEngine.h"

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/ScenesModule.h"
#include "Runtime/Scenes/UnusedAssetCollection.h"
#include "Runtime/Serialize/SerializeModule.h"
#include "Runtime/Settings/PreloadData.h"
#include "Runtime/Settings/SettingsModule.h"
#include "Runtime/Transform/TransformModule.h"

namespace unusedassetsbench
{
constexpr int kKeptGameObjects = 25000;
constexpr int kUnreachedObjects = 50000;
constexpr double kPerHundredThousand = 100000.0;

void StartEngine()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    StartSceneBenchEngine();
    for (int i = 0; i < kKeptGameObjects; i++)
    {
        GameObject* gameObject = CreateGameObjectWithComponents("Kept", "Transform", nullptr);
        Object::SetIsPersistent(gameObject, true);
        Object::SetIsPersistent(&gameObject->GetComponentAtIndex(0), true);
        gameObject->SetHideFlags(32);
    }
}

void MakeUnreachedObjects()
{
    for (int i = 0; i < kUnreachedObjects; i++)
    {
        Object* table = Object::Produce(PreloadData::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        Object::SetIsPersistent(table, true);
    }
}

void BM_CollectUnusedAssets(benchmark::State& state)
{
    StartEngine();
    UnusedAssetPhaseTimes sum;
    double objects = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        MakeUnreachedObjects();
        {
            ObjectRegistryLock lock;
            objects += static_cast<double>(GetInstanceIDMapLocked()->size());
        }
        state.ResumeTiming();
        const UnusedAssetPhaseTimes times = CollectUnusedAssetsTimed(false);
        sum.findLiveObjects += times.findLiveObjects;
        sum.createObjectMapping += times.createObjectMapping;
        sum.markObjects += times.markObjects;
        sum.deleteObjects += times.deleteObjects;
        sum.total += times.total;
    }
    const double scale = kPerHundredThousand / objects;
    state.counters["find_live_ms"] = sum.findLiveObjects * scale;
    state.counters["object_mapping_ms"] = sum.createObjectMapping * scale;
    state.counters["mark_ms"] = sum.markObjects * scale;
    state.counters["delete_ms"] = sum.deleteObjects * scale;
    state.counters["total_ms"] = sum.total * scale;
}

void BM_PlainRegistryWalk(benchmark::State& state)
{
    StartEngine();
    // The same 100,000 objects as one collection starts with; the benchmark calls this more than once.
    static bool made = false;
    if (!made)
        MakeUnreachedObjects();
    made = true;
    std::vector<Object*> objects;
    for (auto _ : state)
    {
        objects.clear();
        ObjectRegistryLock lock;
        GetInstanceIDMapLocked()->ForEach([&](int32_t, Object* object) { objects.push_back(object); });
        benchmark::DoNotOptimize(objects.data());
    }
    state.counters["objects"] = static_cast<double>(objects.size());
}

BENCHMARK(BM_CollectUnusedAssets)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlainRegistryWalk)->Unit(benchmark::kMillisecond);
} // namespace unusedassetsbench
