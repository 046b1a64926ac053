#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/ShaderPropertySheet.h"

#include "Runtime/Core/Threads/ReadWriteSpinLock.h"

namespace shaderpropertiesbench
{
// A registry's worth of names, looked up in a shuffled order from every thread, as shaders loading on
// several threads resolve their property and keyword names.
constexpr int kNameCount = 512;

struct ByteLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

struct Names
{
    std::vector<std::string> texts;
    std::vector<int> lookups;
    std::map<const char*, int32_t, ByteLess> map;

    Names()
    {
        for (int i = 0; i < kNameCount; ++i)
            texts.push_back("_BenchProperty" + std::to_string(i));
        for (int i = 0; i < kNameCount; ++i)
            map.emplace(texts[size_t(i)].c_str(), i);
        std::mt19937 random(97);
        std::uniform_int_distribution<int> pick(0, kNameCount - 1);
        for (int i = 0; i < 1024; ++i)
            lookups.push_back(pick(random));
    }
};

const Names& SharedNames()
{
    static const Names names;
    return names;
}

ReadWriteSpinLock s_SpinLock;
std::shared_mutex s_SharedMutex;

void SpinLockSharedLookup(benchmark::State& state)
{
    const Names& names = SharedNames();
    for (auto _ : state)
    {
        for (int index : names.lookups)
        {
            ScopedSpinReadLock hold(s_SpinLock);
            benchmark::DoNotOptimize(names.map.find(names.texts[size_t(index)].c_str())->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.lookups.size()));
}

void SharedMutexLookup(benchmark::State& state)
{
    const Names& names = SharedNames();
    for (auto _ : state)
    {
        for (int index : names.lookups)
        {
            std::shared_lock<std::shared_mutex> hold(s_SharedMutex);
            benchmark::DoNotOptimize(names.map.find(names.texts[size_t(index)].c_str())->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.lookups.size()));
}

BENCHMARK(SpinLockSharedLookup)->Threads(8)->UseRealTime();
BENCHMARK(SharedMutexLookup)->Threads(8)->UseRealTime();

// A material's sheet: twenty properties of mixed kinds, each looked up by its id the way programs read
// their parameters.
constexpr int kSheetProperties = 20;

struct Sheet
{
    ShaderPropertySheet sheet;
    std::unordered_map<int32_t, int32_t> offsets;
    std::vector<int32_t> lookups;

    Sheet()
    {
        const float value[16] = {};
        for (int32_t name = 0; name < kSheetProperties; ++name)
        {
            if (name % 4 == 3)
                sheet.SetFloatValue(name, 1.0f);
            else
                sheet.SetVectorValue(name, value);
        }
        for (int32_t name = 0; name < kSheetProperties; ++name)
            offsets.emplace(name, name % 4 == 3 ? sheet.IndexOfFloat(name) : sheet.IndexOfVector(name));
        std::mt19937 random(11);
        std::uniform_int_distribution<int32_t> pick(0, kSheetProperties - 1);
        for (int i = 0; i < 1024; ++i)
        {
            const int32_t name = pick(random);
            // Floats are asked for as floats only: both sides then find every name.
            lookups.push_back(name % 4 == 3 ? name - 1 : name);
        }
    }
};

const Sheet& SharedSheet()
{
    static const Sheet sheet;
    return sheet;
}

void SheetVectorLookup(benchmark::State& state)
{
    const Sheet& sheet = SharedSheet();
    for (auto _ : state)
        for (int32_t name : sheet.lookups)
            benchmark::DoNotOptimize(sheet.sheet.IndexOfVector(name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sheet.lookups.size()));
}

void UnorderedMapPropertyLookup(benchmark::State& state)
{
    const Sheet& sheet = SharedSheet();
    for (auto _ : state)
        for (int32_t name : sheet.lookups)
            benchmark::DoNotOptimize(sheet.offsets.find(name)->second);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sheet.lookups.size()));
}

BENCHMARK(SheetVectorLookup);
BENCHMARK(UnorderedMapPropertyLookup);
} // namespace shaderpropertiesbench
