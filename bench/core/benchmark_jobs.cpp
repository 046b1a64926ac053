#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include "Platform/iOS/Device.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Services/SystemInfoService.h"

namespace jobbench
{
constexpr int kWorkItems = 1 << 20;

int HardwareProcessors()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The platform layer registers the processor count in the player (the processors the process may run on,
// which oneTBB keeps its workers to by itself); the benchmark registers the same.
class ScopedJobSystem
{
public:
    ScopedJobSystem()
    {
        SetSystemProcessorCountProvider(&ios::Device::ProcessorCount);
        StartJobSystem();
    }
    ~ScopedJobSystem() { StopJobSystem(); }
};

void EmptyJob(void*) {}

// oneTBB's arena asks for a thread for each processor of the machine (two at least, as the job system
// keeps a worker beside the waiting thread on one); oneTBB itself keeps to those the benchmark may run
// on, as the job system does. The arena's threads are started before the timed loop.
template <class Body> void InTbbArena(benchmark::State& state, Body body)
{
    const int threads = std::max(HardwareProcessors(), 2);
    tbb::task_arena arena(threads);
    arena.execute(
        [&]
        {
            tbb::parallel_for(
                0, threads, [](int) {}, tbb::simple_partitioner());
            for (auto _ : state)
                body();
        });
}

// The fixed work both fan-outs share: a sum over a slice of the items.
struct Work
{
    std::vector<float> input = std::vector<float>(kWorkItems, 2.0f);
    std::vector<double> partial = std::vector<double>(kMaxJobRanges, 0.0);
    JobRange ranges[kMaxJobRanges];

    void RunSlice(unsigned slice)
    {
        double sum = 0.0;
        const JobRange& range = ranges[slice];
        for (int64_t i = range.startIndex; i < range.startIndex + range.itemCount; i++)
            sum += std::sqrt(input[i]);
        partial[slice] = sum;
    }
    static void Slice(void* self, unsigned slice) { static_cast<Work*>(self)->RunSlice(slice); }
};

void BM_JobSystemScheduleAndCompleteEmptyJob(benchmark::State& state)
{
    ScopedJobSystem jobs;
    for (auto _ : state)
    {
        JobGroupHandle handle;
        ScheduleJob(handle, &EmptyJob, nullptr, kJobFlagImmediate);
        WaitForJobGroup(handle);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_JobSystemEmptyJobsInOneGroup(benchmark::State& state)
{
    ScopedJobSystem jobs;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        JobGroupHandle handle;
        ScheduleParallelJob(
            handle, [](void*, unsigned) {}, nullptr, count, nullptr, kJobFlagImmediate);
        WaitForJobGroup(handle);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_TbbRunAndWaitEmptyTask(benchmark::State& state)
{
    tbb::task_group group;
    InTbbArena(state,
               [&]
               {
                   group.run([] {});
                   group.wait();
               });
    state.SetItemsProcessed(state.iterations());
}

// One task per iteration, as the job system makes one job per iteration.
void BM_TbbEmptyTasksInOneParallelFor(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    InTbbArena(state,
               [count]
               {
                   tbb::parallel_for(
                       0, count, [](int) {}, tbb::simple_partitioner());
               });
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_StdThreadStartAndJoinEmptyTask(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::thread thread(&EmptyJob, nullptr);
        thread.join();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_JobSystemParallelFor(benchmark::State& state)
{
    ScopedJobSystem jobs;
    Work work;
    const int slices = SplitJobRanges(work.ranges, kWorkItems, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        JobGroupHandle handle;
        ScheduleParallelJob(handle, &Work::Slice, &work, slices, nullptr, kJobFlagImmediate);
        WaitForJobGroup(handle);
        benchmark::DoNotOptimize(work.partial.data());
    }
    state.SetItemsProcessed(state.iterations() * kWorkItems);
}

// The same slices, one task each.
void BM_TbbParallelFor(benchmark::State& state)
{
    Work work;
    const int slices = SplitJobRanges(work.ranges, kWorkItems, static_cast<int>(state.range(0)));
    InTbbArena(state,
               [&]
               {
                   tbb::parallel_for(
                       0, slices, [&work](int slice) { work.RunSlice(static_cast<unsigned>(slice)); },
                       tbb::simple_partitioner());
                   benchmark::DoNotOptimize(work.partial.data());
               });
    state.SetItemsProcessed(state.iterations() * kWorkItems);
}

void BM_StdThreadParallelFor(benchmark::State& state)
{
    Work work;
    const int slices = SplitJobRanges(work.ranges, kWorkItems, static_cast<int>(state.range(0)));
    std::vector<std::thread> threads;
    for (auto _ : state)
    {
        for (int i = 0; i < slices; i++)
            threads.emplace_back(&Work::Slice, &work, static_cast<unsigned>(i));
        for (std::thread& thread : threads)
            thread.join();
        threads.clear();
        benchmark::DoNotOptimize(work.partial.data());
    }
    state.SetItemsProcessed(state.iterations() * kWorkItems);
}
} // namespace jobbench

BENCHMARK(jobbench::BM_JobSystemScheduleAndCompleteEmptyJob)->UseRealTime();
BENCHMARK(jobbench::BM_JobSystemEmptyJobsInOneGroup)->Arg(64)->Arg(1024)->UseRealTime();
BENCHMARK(jobbench::BM_TbbRunAndWaitEmptyTask)->UseRealTime();
BENCHMARK(jobbench::BM_TbbEmptyTasksInOneParallelFor)->Arg(64)->Arg(1024)->UseRealTime();
BENCHMARK(jobbench::BM_StdThreadStartAndJoinEmptyTask)->UseRealTime();
BENCHMARK(jobbench::BM_JobSystemParallelFor)->RangeMultiplier(2)->Range(1, 16)->UseRealTime();
BENCHMARK(jobbench::BM_TbbParallelFor)->RangeMultiplier(2)->Range(1, 16)->UseRealTime();
BENCHMARK(jobbench::BM_StdThreadParallelFor)->RangeMultiplier(2)->Range(1, 16)->UseRealTime();
