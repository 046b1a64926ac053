#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Heap.h"

namespace heapbench
{
// A typical small managed object: header plus two references and two numbers (48 bytes).
class Small : public pravix::Object
{
    PRAVIX_OBJECT(Small, pravix::Object)
public:
    Small() = default;
    pravix::Ref<Small> next;
    pravix::Ref<pravix::Object> payload;
    int64_t a = 0;
    int64_t b = 0;
};

void EnsureRuntime()
{
    pravix::InitializeRuntime();
}
}

PRAVIX_DEFINE_CLASS(heapbench::Small, pravix::Object, "Bench.dll", "Bench", "Small")
{
    c.Field("next", &heapbench::Small::next);
}

namespace
{
void BM_ManagedNewSmallObject(benchmark::State& state)
{
    heapbench::EnsureRuntime();
    for (auto _ : state)
    {
        heapbench::Small* object = pravix::NewObject<heapbench::Small>();
        benchmark::DoNotOptimize(object);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sizeof(heapbench::Small));
}
BENCHMARK(BM_ManagedNewSmallObject);

// The reference: malloc and free of the same size, zeroed as the managed heap hands memory out.
void BM_MallocSameSize(benchmark::State& state)
{
    for (auto _ : state)
    {
        void* memory = std::calloc(1, sizeof(heapbench::Small));
        benchmark::DoNotOptimize(memory);
        std::free(memory);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sizeof(heapbench::Small));
}
BENCHMARK(BM_MallocSameSize);

// malloc without the matching free until a batch is full, closer to a collected heap's pattern.
void BM_MallocBatchedFree(benchmark::State& state)
{
    std::vector<void*> batch;
    batch.reserve(4096);
    for (auto _ : state)
    {
        batch.push_back(std::calloc(1, sizeof(heapbench::Small)));
        if (batch.size() == batch.capacity())
        {
            for (void* memory : batch)
                std::free(memory);
            batch.clear();
        }
    }
    for (void* memory : batch)
        std::free(memory);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sizeof(heapbench::Small));
}
BENCHMARK(BM_MallocBatchedFree);

// A full collection of a heap of 10^6 reachable objects (a linked list held by one handle).
void BM_FullCollectionOfAMillionObjects(benchmark::State& state)
{
    heapbench::EnsureRuntime();
    heapbench::Small* head = pravix::NewObject<heapbench::Small>();
    const pravix::GCHandle handle = pravix::NewHandle(head, pravix::HandleKind::kStrong);
    heapbench::Small* tail = head;
    for (int i = 1; i < 1000000; i++)
    {
        tail->next = pravix::NewObject<heapbench::Small>();
        tail = tail->next;
    }
    tail = nullptr;
    head = nullptr;
    for (auto _ : state)
        pravix::CollectGarbage();
    state.counters["heap_MB"] = static_cast<double>(pravix::HeapSize()) / (1024.0 * 1024.0);
    pravix::FreeHandle(handle);
}
BENCHMARK(BM_FullCollectionOfAMillionObjects)->Unit(benchmark::kMillisecond)->Iterations(10);
}
