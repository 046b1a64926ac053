// Streamed sampling of 200 curves at 10,000 rising times against a plain scalar evaluator of the same
// cubics, each curve walking its own segment list: the stream's cost over evaluating the segments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"

namespace streamedsamplingbench
{
constexpr uint32_t kCurveCount = 200;
constexpr uint32_t kFrameCount = 300;
constexpr int kTimeCount = 10000;
constexpr float kFrameStep = 1.0f / 30.0f;
constexpr float kTimeStep = kFrameCount * kFrameStep / kTimeCount;

struct Segment
{
    float time, c0, c1, c2, c3;
};

// Curve c has a key in frame f when f + c is a multiple of 3, and in the first and the closing frame.
struct Curves
{
    Curves() : segments(kCurveCount)
    {
        const auto push = [this](float value)
        {
            uint32_t word;
            std::memcpy(&word, &value, 4);
            words.push_back(word);
        };
        for (uint32_t f = 0; f <= kFrameCount; ++f)
        {
            const float time = f == kFrameCount ? 1e9f : float(f) * kFrameStep;
            push(time);
            const size_t countAt = words.size();
            words.push_back(0);
            for (uint32_t c = 0; c < kCurveCount; ++c)
            {
                if (f != 0 && f != kFrameCount && (f + c) % 3 != 0)
                    continue;
                const Segment s{time, 0.01f * float(c % 7), -0.2f, 1.0f + float(c) * 0.001f, std::sin(time + c)};
                words.push_back(c);
                for (float v : {s.c0, s.c1, s.c2, s.c3})
                    push(v);
                segments[c].push_back(s);
                ++words[countAt];
            }
        }
        clip.m_StreamedClip.curveCount = kCurveCount;
        clip.m_StreamedClip.data.Assign(words.data(), static_cast<uint32_t>(words.size()));
    }
    std::vector<uint32_t> words;
    std::vector<std::vector<Segment>> segments;
    kinetra::Clip clip;
};

const Curves& Shared()
{
    static const Curves s_Curves;
    return s_Curves;
}

void BM_KinetraStreamedSampling(benchmark::State& state)
{
    const Curves& curves = Shared();
    kinetra::memory::KinetraAllocator allocator(kMemAnimation);
    kinetra::ClipMemory* memory = kinetra::CreateClipMemory(curves.clip, kCurveCount, allocator);
    std::vector<float> output(kCurveCount);
    for (auto _ : state)
    {
        memory->m_CacheTime = -std::numeric_limits<float>::infinity();
        memory->m_StreamCursor = 0;
        for (int i = 0; i < kTimeCount; ++i)
        {
            kinetra::SampleStreamed(curves.clip.m_StreamedClip, *memory, output.data(), float(i) * kTimeStep);
            benchmark::DoNotOptimize(output.data());
        }
    }
    kinetra::DestroyClipMemory(memory, allocator);
    state.SetItemsProcessed(int64_t(state.iterations()) * kTimeCount * kCurveCount);
}
BENCHMARK(BM_KinetraStreamedSampling);

void BM_PlainCubicSegments(benchmark::State& state)
{
    const Curves& curves = Shared();
    std::vector<size_t> at(kCurveCount);
    std::vector<float> output(kCurveCount);
    for (auto _ : state)
    {
        std::fill(at.begin(), at.end(), 0);
        for (int i = 0; i < kTimeCount; ++i)
        {
            const float t = float(i) * kTimeStep;
            for (uint32_t c = 0; c < kCurveCount; ++c)
            {
                const std::vector<Segment>& list = curves.segments[c];
                size_t& k = at[c];
                while (k + 1 < list.size() && list[k + 1].time <= t)
                    ++k;
                const Segment& s = list[k];
                const float x = t - s.time;
                output[c] = ((s.c0 * x + s.c1) * x + s.c2) * x + s.c3;
            }
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTimeCount * kCurveCount);
}
BENCHMARK(BM_PlainCubicSegments);
} // namespace streamedsamplingbench
