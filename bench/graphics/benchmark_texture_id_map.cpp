#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/TextureIdMap.h"

namespace textureidbench
{
// Ids as the device hands them out (consecutive from 11), looked up in a shuffled order the way texture
// binds arrive; a quarter of the look-ups miss.
struct Ids
{
    std::vector<int32_t> stored;
    std::vector<int32_t> lookups;

    explicit Ids(int count)
    {
        for (int i = 0; i < count; ++i)
            stored.push_back(11 + i);
        std::mt19937 random(1234);
        std::uniform_int_distribution<int32_t> pick(11, 11 + count + count / 3);
        for (int i = 0; i < 1 << 16; ++i)
            lookups.push_back(pick(random));
    }
};

int s_Value;

// Both loops sum the pointers they find: handed to the optimiser's barrier one by one, a found pointer may
// reach it as its bucket's address and never be loaded.

void TextureIdMapFind(benchmark::State& state)
{
    const Ids ids(static_cast<int>(state.range(0)));
    CreateTextureIdMap();
    for (int32_t id : ids.stored)
        TextureIdMap::Update(id, &s_Value);
    for (auto _ : state)
    {
        uintptr_t found = 0;
        for (int32_t id : ids.lookups)
            found += reinterpret_cast<uintptr_t>(TextureIdMap::Find(id));
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.lookups.size()));
    DestroyTextureIdMap();
}

void UnorderedMapFind(benchmark::State& state)
{
    const Ids ids(static_cast<int>(state.range(0)));
    std::unordered_map<int32_t, void*> map;
    for (int32_t id : ids.stored)
        map[id] = &s_Value;
    for (auto _ : state)
    {
        uintptr_t found = 0;
        for (int32_t id : ids.lookups)
        {
            auto it = map.find(id);
            found += reinterpret_cast<uintptr_t>(it == map.end() ? nullptr : it->second);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.lookups.size()));
}

BENCHMARK(TextureIdMapFind)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(UnorderedMapFind)->Arg(64)->Arg(1024)->Arg(16384);
} // namespace textureidbench
