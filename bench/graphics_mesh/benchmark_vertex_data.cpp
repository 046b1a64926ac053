// Channel copies between Float32 and Float16 positions of the largest mesh against memcpy of the
// Float32 bytes, and the two kinds of re-layout a mesh edit makes. Nothing in a timed loop allocates per
// vertex: a conversion writes into blocks made before it, a re-layout makes at most one block.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Mesh/VertexData.h"
#include "bench/StreamingCopy.h"

namespace meshbench
{
constexpr uint32_t kVertexCount = 65535;
constexpr uint32_t kPositionBit = 1u << kVertexChannelPosition;
constexpr uint32_t kOneStream[kVertexStreamCount] = {kAllVertexChannelsMask, 0, 0, 0};
constexpr uint32_t kSplitStreams[kVertexStreamCount] = {kSkinnedStreamChannelsMask, kUnskinnedStreamChannelsMask, 0, 0};

std::vector<float> Positions()
{
    std::vector<float> positions(size_t(kVertexCount) * 3);
    for (size_t i = 0; i < positions.size(); i++)
        positions[i] = float(i % 977) * 0.125f - 50.0f;
    return positions;
}

enum Direction
{
    kFloatToHalf = 0,
    kHalfToFloat = 1,
};

void BM_MeshCopyChannels(benchmark::State& state)
{
    std::vector<float> floats = Positions();
    std::vector<uint16_t> halves(floats.size());
    VertexData floatData, halfData;
    floatData.InitSingleChannel(floats.data(), kVertexCount, kVertexChannelPosition, kVertexFormatFloat, 3);
    halfData.InitSingleChannel(halves.data(), kVertexCount, kVertexChannelPosition, kVertexFormatFloat16, 3);
    floatData.CopyChannelsTo(halfData, kPositionBit, kVertexCount);
    const bool toHalf = state.range(0) == kFloatToHalf;
    const VertexData& from = toHalf ? floatData : halfData;
    VertexData& to = toHalf ? halfData : floatData;
    for (auto _ : state)
    {
        from.CopyChannelsTo(to, kPositionBit, kVertexCount);
        benchmark::DoNotOptimize(to.GetDataPtr());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * floats.size() * sizeof(float));
}
BENCHMARK(BM_MeshCopyChannels)->Arg(kFloatToHalf)->Arg(kHalfToFloat);

void BM_MeshMemcpyPositions(benchmark::State& state)
{
    RunStreamingCopy(state, Positions().size() * sizeof(float));
}
BENCHMARK(BM_MeshMemcpyPositions);

// Positions, normals, colours and a uv set, as a lit textured mesh has them.
constexpr uint32_t kLitChannels =
    kPositionBit | (1u << kVertexChannelNormal) | (1u << kVertexChannelColor) | (1u << kVertexChannelTexCoord0);

// Only the vertex count moves by one each time: the block is reallocated where it is.
void BM_VertexDataResizeInPlace(benchmark::State& state)
{
    VertexData data;
    data.Resize(kVertexCount, kLitChannels, 0, kOneStream, DefaultChannelFormats());
    uint32_t count = kVertexCount;
    for (auto _ : state)
    {
        count = count == kVertexCount ? kVertexCount - 1 : kVertexCount;
        data.Resize(count, 0, 0, kOneStream, DefaultChannelFormats());
        benchmark::DoNotOptimize(data.GetDataPtr());
    }
}
BENCHMARK(BM_VertexDataResizeInPlace);

// The streams change each time, as when a skin is added or removed: every channel is copied anew.
void BM_VertexDataResizeChangingLayout(benchmark::State& state)
{
    VertexData data;
    data.Resize(kVertexCount, kLitChannels, 0, kOneStream, DefaultChannelFormats());
    bool split = false;
    for (auto _ : state)
    {
        split = !split;
        data.Resize(kVertexCount, 0, 0, split ? kSplitStreams : kOneStream, DefaultChannelFormats());
        benchmark::DoNotOptimize(data.GetDataPtr());
    }
}
BENCHMARK(BM_VertexDataResizeChangingLayout);
} // namespace meshbench
