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

constexpr int kLiveObjects = 1000000;

// 10^6 small objects reachable from one strong handle, in one of two shapes: a chain, which the
// collector can only follow one link at a time, or one array holding them all.
enum class LiveShape
{
    kChain,
    kArray
};

struct LiveHeap
{
    pravix::GCHandle handle = 0;

    explicit LiveHeap(LiveShape shape)
    {
        if (shape == LiveShape::kChain)
        {
            pravix::Ref<Small> head = pravix::New<Small>();
            handle = pravix::NewHandle(head, pravix::HandleKind::kStrong);
            Small* tail = head;
            for (int i = 1; i < kLiveObjects; i++)
            {
                tail->next = pravix::New<Small>();
                tail = tail->next;
            }
        }
        else
        {
            auto* all = pravix::Array<pravix::Ref<Small>>::New(kLiveObjects);
            handle = pravix::NewHandle(all, pravix::HandleKind::kStrong);
            for (pravix::Ref<Small>& slot : *all)
                slot = pravix::New<Small>();
        }
    }
    ~LiveHeap() { pravix::FreeHandle(handle); }

    // Walks what the handle still reaches, so a collection that freed live objects is caught.
    int Count(LiveShape shape) const
    {
        pravix::Object* root = pravix::HandleTarget(handle);
        int count = 0;
        if (shape == LiveShape::kChain)
        {
            for (Small* object = static_cast<Small*>(root); object != nullptr; object = object->next)
                count++;
        }
        else
        {
            for (pravix::Ref<Small>& slot : *static_cast<pravix::Array<pravix::Ref<Small>>*>(root))
                count += slot ? 1 : 0;
        }
        return count;
    }
};
} // namespace heapbench

PRAVIX_DEFINE_CLASS(heapbench::Small, pravix::Object, "Bench.dll", "Bench", "Small")
{
    c.Field("next", &heapbench::Small::next);
    c.Field("payload", &heapbench::Small::payload);
}

namespace
{
// pravix::New of the small object; the garbage it leaves is collected as it goes, which is part of
// what a managed allocation costs.
void BM_ManagedNewSmallObject(benchmark::State& state)
{
    heapbench::EnsureRuntime();
    for (auto _ : state)
    {
        pravix::Ref<heapbench::Small> object = pravix::New<heapbench::Small>();
        benchmark::DoNotOptimize(object.Get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sizeof(heapbench::Small));
}
BENCHMARK(BM_ManagedNewSmallObject);

// The reference: glibc malloc and free of the same size, zeroed (calloc) as the managed heap hands
// memory out.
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

// The pause of one forced full collection while 10^6 managed objects stay reachable.
template <heapbench::LiveShape Shape> void BM_FullCollectionPause(benchmark::State& state)
{
    heapbench::EnsureRuntime();
    const heapbench::LiveHeap live(Shape);
    pravix::CollectGarbage();
    for (auto _ : state)
        pravix::CollectGarbage();
    if (live.Count(Shape) != heapbench::kLiveObjects)
        state.SkipWithError("the collection freed reachable objects");
    state.counters["live_objects"] = heapbench::kLiveObjects;
    state.counters["heap_MB"] = static_cast<double>(pravix::HeapSize()) / (1024.0 * 1024.0);
}
BENCHMARK_TEMPLATE(BM_FullCollectionPause, heapbench::LiveShape::kChain)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_FullCollectionPause, heapbench::LiveShape::kArray)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
