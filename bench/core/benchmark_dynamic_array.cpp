// Appending to dynamic_array against std::vector over the same element counts: growth by doubling
// with block copies should keep the per-element cost flat as the count grows. The reference is a
// std::vector on glibc's malloc, which does not run on the engine's operator new; the std::vector on
// operator new beside it shows what the engine's containers pay for their allocator.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"

namespace dynamicarraybench
{
template <class T> struct MallocAllocator
{
    using value_type = T;
    MallocAllocator() = default;
    template <class U> MallocAllocator(const MallocAllocator<U>&) {}
    T* allocate(size_t count)
    {
        if (void* p = std::malloc(count * sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U> bool operator==(const MallocAllocator<U>&) const { return true; }
};

template <class Array> void PushBack(benchmark::State& state, Array make())
{
    const int64_t count = state.range(0);
    for (auto _ : state)
    {
        Array values = make();
        for (int64_t i = 0; i < count; ++i)
            values.push_back(static_cast<uint32_t>(i));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void DynamicArrayPushBack(benchmark::State& state)
{
    PushBack<dynamic_array<uint32_t>>(state, [] { return dynamic_array<uint32_t>(kMemDynamicArray); });
}

void VectorOnMallocPushBack(benchmark::State& state)
{
    using Vector = std::vector<uint32_t, MallocAllocator<uint32_t>>;
    PushBack<Vector>(state, [] { return Vector(); });
}

void VectorPushBack(benchmark::State& state)
{
    PushBack<std::vector<uint32_t>>(state, [] { return std::vector<uint32_t>(); });
}
} // namespace dynamicarraybench

BENCHMARK(dynamicarraybench::DynamicArrayPushBack)->Range(64, 1 << 20);
BENCHMARK(dynamicarraybench::VectorOnMallocPushBack)->Range(64, 1 << 20);
BENCHMARK(dynamicarraybench::VectorPushBack)->Range(64, 1 << 20);
