#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Camera/Halos/HaloGeometryJob.h"
#include "Runtime/GfxDevice/GeometryJobs.h"
#include "bench/StreamingCopy.h"

namespace halogeometrybench
{
constexpr int kChunks = 16;
constexpr int kHalos = kChunks * HaloJobChunk::kMaxHalos;
constexpr size_t kVertexBytes = size_t(kHalos) * kHaloVertexCount * sizeof(HaloVertex);

// 1,024 halos in 16 full chunks, a third of them close enough to the camera to fade, with the job set the
// device would hand the geometry job.
struct Run
{
    Run() : chunks(kChunks), jobs(kChunks), vertices(size_t(kHalos) * kHaloVertexCount)
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> across(-50.0f, 50.0f);
        std::uniform_real_distribution<float> depth(-4.0f, -1.0f);
        std::uniform_int_distribution<int> channel(0, 255);
        for (int c = 0; c < kChunks; ++c)
        {
            HaloJobChunk& chunk = chunks[size_t(c)];
            chunk.count = HaloJobChunk::kMaxHalos;
            for (HaloRecord& halo : chunk.halos)
            {
                halo.size = 1.0f;
                halo.viewPosition = Vector3f(across(random), across(random), depth(random));
                halo.color =
                    ColorRGBA32(uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random)), 255);
            }
            jobs[size_t(c)] =
                DynamicGeometryJob{vertices.data() + size_t(c) * HaloJobChunk::kMaxHalos * kHaloVertexCount,
                                   nullptr,
                                   HaloJobChunk::kMaxHalos * kHaloVertexCount,
                                   0,
                                   int32_t(sizeof(HaloVertex)),
                                   0};
        }
        set = DynamicGeometryJobSet{jobs.data(), chunks.data(), 0};
        HaloGeometryJob(&set, 0);
    }
    std::vector<HaloJobChunk> chunks;
    std::vector<DynamicGeometryJob> jobs;
    std::vector<HaloVertex> vertices;
    DynamicGeometryJobSet set{};
};

Run& TheRun()
{
    static Run run;
    return run;
}

void BM_HaloGeometryJob(benchmark::State& state)
{
    Run& run = TheRun();
    for (auto _ : state)
    {
        for (unsigned c = 0; c < unsigned(kChunks); ++c)
            HaloGeometryJob(&run.set, c);
        benchmark::DoNotOptimize(run.vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kVertexBytes));
    state.counters["halos"] = kHalos;
}
BENCHMARK(BM_HaloGeometryJob);

void BM_MemcpyHaloVertexBytes(benchmark::State& state)
{
    RunStreamingCopy(state, kVertexBytes);
}
BENCHMARK(BM_MemcpyHaloVertexBytes);
} // namespace halogeometrybench
