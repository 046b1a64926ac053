#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <vector>

#include "Runtime/GfxDevice/VertexDeclarationCache.h"

namespace vertexdeclarationbench
{
// A frame's worth of layouts: a few dozen distinct ones, asked for in a shuffled order from every thread.
constexpr int kLayoutCount = 48;

struct Layouts
{
    std::vector<VertexDeclarationKey> keys;
    std::vector<int> lookups;

    Layouts()
    {
        for (int i = 0; i < kLayoutCount; ++i)
        {
            VertexDeclarationKey key{};
            key.channels[kVertexChannelPosition] = ChannelInfo{0, 0, 0, 3};
            key.channels[kVertexChannelNormal] = ChannelInfo{0, 12, uint8_t(i % 2), uint8_t(i % 4)};
            key.channels[kVertexChannelTexCoord0] = ChannelInfo{uint8_t(i / 8), 24, 0, uint8_t(i % 3)};
            keys.push_back(key);
        }
        std::mt19937 random(4321);
        std::uniform_int_distribution<int> pick(0, kLayoutCount - 1);
        for (int i = 0; i < 4096; ++i)
            lookups.push_back(pick(random));
    }
};

const Layouts& SharedLayouts()
{
    static const Layouts layouts;
    return layouts;
}

struct BenchDeclaration : VertexDeclaration
{
};

class BenchCache : public VertexDeclarationCache
{
public:
    ~BenchCache() override { ReleaseAllDeclarations(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexDeclarationKey&) override { return new BenchDeclaration; }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override { delete declaration; }
};

// The cache as the threaded client has it after its first frame: every layout merged, look-ups lock-free.
BenchCache& MergedCache()
{
    static BenchCache cache;
    static const bool filled = []
    {
        for (const VertexDeclarationKey& key : SharedLayouts().keys)
            cache.GetVertexDeclaration(key);
        cache.MergePendingDeclarations();
        return true;
    }();
    (void)filled;
    return cache;
}

// The reference: one ordered map behind one mutex, every look-up locking.
struct LockedMap
{
    std::mutex mutex;
    std::map<VertexDeclarationKey, VertexDeclaration*> map;
    BenchDeclaration declaration;

    VertexDeclaration* Get(const VertexDeclarationKey& key)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = map.find(key);
        if (found == map.end())
            found = map.emplace(key, &declaration).first;
        return found->second;
    }
};

LockedMap& SharedLockedMap()
{
    static LockedMap map;
    return map;
}

void VertexDeclarationCacheLookup(benchmark::State& state)
{
    const Layouts& layouts = SharedLayouts();
    BenchCache& cache = MergedCache();
    for (auto _ : state)
    {
        for (int index : layouts.lookups)
            benchmark::DoNotOptimize(cache.GetVertexDeclaration(layouts.keys[size_t(index)]));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(layouts.lookups.size()));
}

void MutexMapLookup(benchmark::State& state)
{
    const Layouts& layouts = SharedLayouts();
    LockedMap& map = SharedLockedMap();
    for (auto _ : state)
    {
        for (int index : layouts.lookups)
            benchmark::DoNotOptimize(map.Get(layouts.keys[size_t(index)]));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(layouts.lookups.size()));
}

BENCHMARK(VertexDeclarationCacheLookup)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(MutexMapLookup)->Threads(1)->Threads(8)->UseRealTime();
} // namespace vertexdeclarationbench
