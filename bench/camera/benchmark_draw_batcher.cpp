#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

namespace batcherbench
{
constexpr uint32_t kNodes = 1000;
constexpr uint32_t kMaterials = 10;

// Counts what reaches the device and the nodes' callbacks.
struct Counts
{
    int64_t draws = 0;
    int64_t deviceStateCalls = 0;
};
Counts s_Counts;

class CountingDevice : public NullGfxDevice
{
public:
    CountingDevice() : NullGfxDevice(kGfxRendererOpenGLES3x) {}
    void SetWorldMatrixWithCullFlip(const Matrix4x4f&, uint32_t) override { ++s_Counts.deviceStateCalls; }
    void ApplyShaderPropertiesCopy(const ShaderPropertySheet&) override { ++s_Counts.deviceStateCalls; }
    void ApplyShaderPropertiesShared(const ShaderPropertySheet*) override { ++s_Counts.deviceStateCalls; }
};

void DrawOne(const RenderNode*, uint32_t, const void*, uint32_t)
{
    ++s_Counts.draws;
}

void DrawMany(const RenderNode*, const RenderNodeBatch& batch, const void*)
{
    benchmark::DoNotOptimize(batch.items);
    ++s_Counts.draws;
}

// 1,000 like nodes over 10 materials in random order, and their order sorted by material as the loops
// sort their objects.
struct Frame
{
    Frame()
    {
        std::mt19937 random(5);
        std::uniform_int_distribution<uint32_t> pick(0, kMaterials - 1);
        for (uint32_t i = 0; i < kNodes; ++i)
        {
            RenderNode node{};
            node.renderCallback = &DrawOne;
            node.renderBatchCallback = &DrawMany;
            node.batchFlags = RenderNode::kMayJoinGroup;
            queue.nodes.push_back(node);
            material.push_back(pick(random));
            order.push_back({i, 0});
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](const BatchEntry& a, const BatchEntry& b)
                         { return material[a.nodeIndex] < material[b.nodeIndex]; });
    }

    RenderNodeQueue queue{kMemTempAlloc};
    std::vector<uint32_t> material;
    std::vector<BatchEntry> order;
    int passes[kMaterials] = {};
};

Frame& GetFrame()
{
    static Frame frame;
    return frame;
}

void ReportPerFrame(benchmark::State& state, int64_t passChanges)
{
    const double frames = double(state.iterations());
    state.counters["pass_changes"] = double(passChanges) / frames;
    state.counters["draw_calls"] = double(s_Counts.draws) / frames;
    state.counters["device_state_calls"] = double(s_Counts.deviceStateCalls) / frames;
    state.counters["distinct_materials"] = kMaterials;
}

// The loops' use of the batcher: a new pass where the material changes, a flush where a node cannot join.
void BM_DrawBatcherFrame(benchmark::State& state)
{
    Frame& frame = GetFrame();
    CountingDevice device;
    s_Counts = Counts{};
    int64_t passChanges = 0;
    for (auto _ : state)
    {
        DrawBatcher batcher(nullptr, frame.queue, true, false);
        batcher.binding = {&device.GetBuiltinParamValues(), &device};
        uint32_t current = kMaterials;
        for (const BatchEntry& entry : frame.order)
        {
            const uint32_t m = frame.material[entry.nodeIndex];
            if (m != current)
            {
                batcher.Flush();
                batcher.pass = &frame.passes[m];
                batcher.passBits = DrawBatcher::kPassMayBatch;
                current = m;
                ++passChanges;
            }
            const RenderNode& node = frame.queue.GetNode(entry.nodeIndex);
            if (!CanJoinBatch(batcher, node, node.batchFlags))
                batcher.Flush();
            batcher.AddNode(entry);
        }
        batcher.Flush();
    }
    ReportPerFrame(state, passChanges);
}
BENCHMARK(BM_DrawBatcherFrame)->UseRealTime();

// The least any loop can do: one pass and one batch call per distinct material over the sorted order.
void BM_DistinctMaterialMinimum(benchmark::State& state)
{
    Frame& frame = GetFrame();
    s_Counts = Counts{};
    int64_t passChanges = 0;
    for (auto _ : state)
    {
        size_t begin = 0;
        while (begin < frame.order.size())
        {
            const uint32_t m = frame.material[frame.order[begin].nodeIndex];
            size_t end = begin + 1;
            while (end < frame.order.size() && frame.material[frame.order[end].nodeIndex] == m)
                ++end;
            const RenderNodeBatch batch{frame.order.data() + begin, uint32_t(end - begin), nullptr, true};
            const void* pass = &frame.passes[m];
            benchmark::DoNotOptimize(pass);
            ++passChanges;
            DrawMany(frame.queue.GetNodes(), batch, pass);
            begin = end;
        }
    }
    ReportPerFrame(state, passChanges);
}
BENCHMARK(BM_DistinctMaterialMinimum)->UseRealTime();
} // namespace batcherbench
