// Small-block allocate and free through the engine heap, glibc's malloc (the reference, called
// directly: the engine replaces only operator new), the labelled entry points and the engine's global
// operator new. Each
// iteration builds a working set of live blocks (16 to 256 bytes) and frees it in a shuffled order,
// so that frees do not simply undo the allocations in reverse.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace allocatorbench
{
constexpr int kWorkingSet = 1024;
constexpr size_t kPoolSize = 1024 * 1024;

struct Workload
{
    std::vector<size_t> sizes;
    std::vector<int> freeOrder;
    std::vector<void*> blocks;
};

Workload MakeWorkload(int threadIndex)
{
    Workload workload;
    std::mt19937 random(1000 + threadIndex);
    std::uniform_int_distribution<size_t> size(16, 256);
    for (int i = 0; i < kWorkingSet; ++i)
    {
        workload.sizes.push_back(size(random));
        workload.freeOrder.push_back(i);
    }
    std::shuffle(workload.freeOrder.begin(), workload.freeOrder.end(), random);
    workload.blocks.resize(kWorkingSet);
    return workload;
}

template <class Allocate, class Free> void RunWorkload(benchmark::State& state, Allocate allocate, Free free)
{
    Workload workload = MakeWorkload(state.thread_index());
    for (auto _ : state)
    {
        for (int i = 0; i < kWorkingSet; ++i)
        {
            workload.blocks[i] = allocate(workload.sizes[i]);
            // Touch the block as a caller would.
            *static_cast<char*>(workload.blocks[i]) = static_cast<char>(i);
        }
        benchmark::DoNotOptimize(workload.blocks.data());
        for (int index : workload.freeOrder)
            free(workload.blocks[index]);
    }
    state.SetItemsProcessed(state.iterations() * kWorkingSet);
}

// Built like the memory manager's fallback heap: locking, with per-thread pools for small blocks.
DynamicHeapAllocator<LowLevelAllocator>& SharedHeap()
{
    static DynamicHeapAllocator<LowLevelAllocator> heap(kPoolSize, 0, true, "BenchHeap", true);
    return heap;
}

void BM_DynamicHeapAllocator(benchmark::State& state)
{
    DynamicHeapAllocator<LowLevelAllocator>& heap = SharedHeap();
    RunWorkload(
        state, [&heap](size_t size) { return heap.Allocate(size, 16); }, [&heap](void* p) { heap.Deallocate(p); });
}

void BM_GlibcMalloc(benchmark::State& state)
{
    RunWorkload(
        state, [](size_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
}

// The path engine code takes: a real label, routed by the memory manager to the allocator that
// serves it after set-up. A run where the label still lands on the fallback heap measures nothing
// of that and says so.
void BM_AllocateWithLabel(benchmark::State& state)
{
    const MemLabel label = static_cast<MemLabel>(state.range(0));
    AllocatorRegistry& registry = AllocatorRegistryInstance();
    BaseAllocator* served = registry.GetAllocator(label);
    if (!registry.IsActive() || served == nullptr || served == registry.GetFallbackAllocator())
    {
        state.SkipWithError("the memory manager is not set up: the label is served by the fallback heap");
        return;
    }
    state.SetLabel(served->GetName());
    RunWorkload(
        state, [label](size_t size) { return AllocateWithLabel(size, 16, label, 0, __FILE__, __LINE__); },
        [label](void* p) { FreeWithLabel(p, label); });
}

// What every standard container of the engine pays: the replaced global operator new and delete.
void BM_OperatorNew(benchmark::State& state)
{
    RunWorkload(
        state, [](size_t size) { return ::operator new(size); }, [](void* p) { ::operator delete(p); });
}
} // namespace allocatorbench

BENCHMARK(allocatorbench::BM_DynamicHeapAllocator)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(allocatorbench::BM_GlibcMalloc)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(allocatorbench::BM_OperatorNew)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(allocatorbench::BM_AllocateWithLabel)
    ->Arg(kMemDefault)
    ->Arg(kMemString)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();
