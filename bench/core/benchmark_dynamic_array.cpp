// Appending to dynamic_array against std::vector over the same element counts: growth by doubling
// with block copies should keep the per-element cost flat as the count grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"

namespace dynamicarraybench
{
void DynamicArrayPushBack(benchmark::State& state)
{
    const int64_t count = state.range(0);
    for (auto _ : state)
    {
        dynamic_array<uint32_t> values(kMemDynamicArray);
        for (int64_t i = 0; i < count; ++i)
            values.push_back(static_cast<uint32_t>(i));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void VectorPushBack(benchmark::State& state)
{
    const int64_t count = state.range(0);
    for (auto _ : state)
    {
        std::vector<uint32_t> values;
        for (int64_t i = 0; i < count; ++i)
            values.push_back(static_cast<uint32_t>(i));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace dynamicarraybench

BENCHMARK(dynamicarraybench::DynamicArrayPushBack)->Range(64, 1 << 20);
BENCHMARK(dynamicarraybench::VectorPushBack)->Range(64, 1 << 20);
