// 10,000 script instances with mixed fields (numbers, a bool, a string, an int array and a vector)
// written into one buffer, then read back through the class's cached read list into the same
// instances; the reference copies the same bytes with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/Serialization/ScriptFieldTransfers.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/ReadTransfer.h"
#include "Runtime/Transfer/WriteTransfer.h"
#include "bench/StreamingCopy.h"

namespace scriptfieldbench
{
struct Vector3
{
    PRAVIX_VALUE_TYPE(Vector3)
    float x, y, z;
};

class Stats : public pravix::Object
{
    PRAVIX_OBJECT(Stats, pravix::Object)
public:
    Stats() = default;
    int32_t health = 0;
    float speed = 0;
    bool alive = false;
    double experience = 0;
    pravix::Ref<pravix::String> title;
    pravix::Ref<pravix::Array<int32_t>> inventory;
    Vector3 position{};
};
} // namespace scriptfieldbench

PRAVIX_DEFINE_VALUE_TYPE(scriptfieldbench::Vector3, "TessalyEngine.dll", "TessalyEngine", "Vector3") {}
PRAVIX_DEFINE_CLASS(scriptfieldbench::Stats, pravix::Object, "Game.dll", "Game", "Stats")
{
    c.Field("health", &scriptfieldbench::Stats::health);
    c.Field("speed", &scriptfieldbench::Stats::speed);
    c.Field("alive", &scriptfieldbench::Stats::alive);
    c.Field("experience", &scriptfieldbench::Stats::experience);
    c.Field("title", &scriptfieldbench::Stats::title);
    c.Field("inventory", &scriptfieldbench::Stats::inventory);
    c.Field("position", &scriptfieldbench::Stats::position);
}

namespace scriptfieldbench
{
constexpr int kInstances = 10000;

struct Scene
{
    std::vector<pravix::GCHandle> handles;
    std::vector<Stats*> instances;
    PravixScriptCache* record = nullptr;
    dynamic_array<uint8_t> bytes{kMemTempAlloc};

    Scene()
    {
        pravix::InitializeRuntime();
        Vector3::StaticClass();
        BuildEngineManagedTypeTable();
        record = GetOrBuildScriptCache(Stats::StaticClass(), nullptr, 0);
        MemoryCacheWriter writer(bytes);
        WriteTransfer transfer;
        transfer.InitWrite(writer);
        for (int i = 0; i < kInstances; i++)
        {
            pravix::Ref<Stats> stats = pravix::New<Stats>();
            handles.push_back(pravix::NewHandle(stats, pravix::HandleKind::kStrong));
            stats->health = i;
            stats->speed = 0.5f * static_cast<float>(i);
            stats->alive = (i & 1) != 0;
            stats->experience = i * 3.0;
            stats->title = static_cast<pravix::String*>(ManagedStringNew("wanderer"));
            stats->inventory = pravix::Array<int32_t>::New(8);
            stats->position = {1.0f, 2.0f, static_cast<float>(i)};
            instances.push_back(stats.Get());
            TransferScriptFieldsWrite(transfer, stats.Get(), Stats::StaticClass(), record);
        }
        transfer.CompleteWriting();
    }
};

Scene& GetScene()
{
    static Scene s_Scene;
    return s_Scene;
}

void BM_ReadScriptInstances(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        MemoryCacheReader reader(scene.bytes);
        ReadTransfer transfer;
        transfer.GetCachedReader().InitRead(reader, 0, scene.bytes.size());
        for (Stats* stats : scene.instances)
            TransferScriptFieldsRead(transfer, stats, Stats::StaticClass(), scene.record);
        benchmark::DoNotOptimize(transfer.GetCachedReader().End());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(scene.bytes.size()));
}

void BM_MemcpySameBytes(benchmark::State& state)
{
    RunStreamingCopy(state, GetScene().bytes.size());
}
} // namespace scriptfieldbench

BENCHMARK(scriptfieldbench::BM_ReadScriptInstances)->Unit(benchmark::kMillisecond);
BENCHMARK(scriptfieldbench::BM_MemcpySameBytes)->Unit(benchmark::kMicrosecond);
