#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameGenericList.h"

namespace listbench
{
using IntList = Game::GameGenericList<int32_t>;

// The same scrambled values for both sides: keys 0..n/4 so that the sorts have equal runs to keep.
std::vector<int32_t> Values(int64_t n)
{
    std::vector<int32_t> values(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; i++)
        values[static_cast<size_t>(i)] = static_cast<int32_t>((i * 7919) % (n / 4 + 1));
    return values;
}

void ListAppend(benchmark::State& state)
{
    pravix::InitializeRuntime();
    const std::vector<int32_t> values = Values(state.range(0));
    for (auto _ : state)
    {
        pravix::Ref<IntList> list = pravix::New<IntList>();
        for (int32_t v : values)
            list->Add(v);
        benchmark::DoNotOptimize(list.Get());
    }
}

void VectorAppend(benchmark::State& state)
{
    const std::vector<int32_t> values = Values(state.range(0));
    for (auto _ : state)
    {
        std::vector<int32_t> vector;
        for (int32_t v : values)
            vector.push_back(v);
        benchmark::DoNotOptimize(vector.data());
    }
}

void ListRefill(benchmark::State& state)
{
    pravix::InitializeRuntime();
    const std::vector<int32_t> values = Values(state.range(0));
    pravix::Ref<IntList> list = pravix::New<IntList>();
    for (auto _ : state)
    {
        list->Clear();
        for (int32_t v : values)
            list->Add(v);
        benchmark::DoNotOptimize(list->items.Get());
    }
}

void VectorRefill(benchmark::State& state)
{
    const std::vector<int32_t> values = Values(state.range(0));
    std::vector<int32_t> vector;
    for (auto _ : state)
    {
        vector.clear();
        for (int32_t v : values)
            vector.push_back(v);
        benchmark::DoNotOptimize(vector.data());
    }
}

// Each iteration sorts the same scrambled values afresh, refilled outside the timing.
void ListSort(benchmark::State& state)
{
    pravix::InitializeRuntime();
    const std::vector<int32_t> values = Values(state.range(0));
    pravix::Ref<IntList> list = pravix::New<IntList>();
    pravix::Ref<Game::GameGenericListComparison<int32_t>> ascending =
        Game::GameGenericListComparison<int32_t>::Create([](int32_t left, int32_t right) { return left - right; });
    for (auto _ : state)
    {
        state.PauseTiming();
        list->Clear();
        for (int32_t v : values)
            list->Add(v);
        state.ResumeTiming();
        list->Sort(ascending);
        benchmark::DoNotOptimize(list->items.Get());
    }
}

void StdStableSort(benchmark::State& state)
{
    const std::vector<int32_t> values = Values(state.range(0));
    std::vector<int32_t> vector;
    for (auto _ : state)
    {
        state.PauseTiming();
        vector = values;
        state.ResumeTiming();
        std::stable_sort(vector.begin(), vector.end());
        benchmark::DoNotOptimize(vector.data());
    }
}

BENCHMARK(ListAppend)->Name("GenericList/Append")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(VectorAppend)->Name("GenericList/StdVectorAppend")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(ListRefill)->Name("GenericList/Refill")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(VectorRefill)->Name("GenericList/StdVectorRefill")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(ListSort)->Name("GenericList/Sort")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(StdStableSort)->Name("GenericList/StdStableSort")->Arg(10)->Arg(100)->Arg(1000);
} // namespace listbench
