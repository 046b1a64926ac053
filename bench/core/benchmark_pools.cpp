// Fixed-block pool and page bump allocation against glibc malloc on the same sizes and patterns: a
// working set of 1,024 live 32-byte blocks allocated, then freed in a shuffled order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/Core/Allocator/FixedBlockPool.h"
#include "Runtime/Core/Allocator/PageAllocator.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"

namespace poolbench
{
constexpr int kWorkingSet = 1024;
constexpr size_t kBlockSize = 32;

std::vector<int> ShuffledOrder()
{
    std::vector<int> order(kWorkingSet);
    for (int i = 0; i < kWorkingSet; i++)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    return order;
}

void FixedBlockPoolWorkingSet(benchmark::State& state)
{
    FixedBlockPool pool(kBlockSize, 64 * 1024, kMemDefault, 16);
    const std::vector<int> order = ShuffledOrder();
    std::vector<void*> blocks(kWorkingSet);
    for (auto _ : state)
    {
        for (int i = 0; i < kWorkingSet; i++)
            blocks[i] = pool.Allocate();
        benchmark::DoNotOptimize(blocks.data());
        for (int i : order)
            pool.Deallocate(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kWorkingSet);
}
BENCHMARK(FixedBlockPoolWorkingSet);

void MallocWorkingSet(benchmark::State& state)
{
    const std::vector<int> order = ShuffledOrder();
    std::vector<void*> blocks(kWorkingSet);
    for (auto _ : state)
    {
        for (int i = 0; i < kWorkingSet; i++)
            blocks[i] = std::malloc(kBlockSize);
        benchmark::DoNotOptimize(blocks.data());
        for (int i : order)
            std::free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kWorkingSet);
}
BENCHMARK(MallocWorkingSet);

// Bump allocation has no single free: each iteration empties the page allocator, as its users do.
void PageBumpWorkingSet(benchmark::State& state)
{
    PageAllocator pages("Bench", kMemDefault);
    for (auto _ : state)
    {
        PageBumpAllocator bump(pages);
        for (int i = 0; i < kWorkingSet; i++)
            benchmark::DoNotOptimize(bump.Allocate(kBlockSize));
        pages.FreeAllPages();
    }
    state.SetItemsProcessed(state.iterations() * kWorkingSet);
}
BENCHMARK(PageBumpWorkingSet);
} // namespace poolbench
