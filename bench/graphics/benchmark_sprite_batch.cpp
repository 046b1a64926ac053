#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Renderer/SpriteBatch.h"
#include "Runtime/Graphics/Renderer/SpriteRenderNode.h"
#include "Runtime/Graphics/SharedSpriteRenderData.h"

namespace spritebatchbench
{
constexpr int kSprites = 2000;
constexpr uint32_t kShaderChannels = 0x0D; // positions, colours, texture coordinates

// A dynamic buffer over fixed storage that records each draw: big enough for every sprite of a frame, so
// neither form waits on anything but its own work.
class RecordingBuffer : public DynamicVBO
{
public:
    RecordingBuffer() : m_Vertices(size_t(kSprites) * 4 * 64), m_Indices(size_t(kSprites) * 6)
    {
        draws.reserve(kSprites);
    }

    struct Draw
    {
        uint32_t vertices;
        uint32_t indices;
    };

    bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType,
                  DynamicVBOChunkHandle& chunk) override
    {
        if (!IsHandleCurrent(chunk))
            chunk = IssueChunkHandle();
        if (size_t(stride) * maxVertices > m_Vertices.size() || maxIndices > m_Indices.size())
            return false;
        chunk.vertices = m_Vertices.data();
        chunk.indices = m_Indices.data();
        m_Requested = {maxVertices, maxIndices};
        return true;
    }
    void ReleaseChunk(DynamicVBOChunkHandle&, uint32_t vertexCount, uint32_t indexCount) override
    {
        m_Requested = {vertexCount, indexCount};
    }
    void DrawChunk(const DynamicVBOChunkHandle&, const uint32_t*, uint32_t, VertexDeclaration*,
                   const ChunkDrawRange* ranges, int32_t rangeCount) override
    {
        draws.push_back(rangeCount > 0 ? Draw{ranges[0].vertexCount, ranges[0].indexCount} : m_Requested);
    }
    void* GetVertexSpace(uint32_t, DynamicVBOChunkHandle&) override { return nullptr; }
    uint16_t* GetIndexSpace(uint32_t, DynamicVBOChunkHandle&) override { return nullptr; }
    void DrawChunkRanges(const DynamicVBOChunkHandle&, const uint32_t*, uint32_t, VertexDeclaration*, DrawBuffersRange*,
                         int32_t, uint32_t) override
    {
    }
    void CommitChunk(const DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}

    std::vector<Draw> draws;

private:
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    Draw m_Requested{0, 0};
};

class RecordingDevice : public TestGfxDevice
{
public:
    DynamicVBO* CreateDynamicVertexBuffer() override { return new RecordingBuffer; }
    RecordingBuffer& Buffer() { return *static_cast<RecordingBuffer*>(AcquireDynamicVertexBuffer(*this)); }
};

// kSprites quads scattered over a 1000-unit square, every third mirrored, tinted differently.
struct Scene
{
    Scene() : nodes(kSprites), data(kSprites)
    {
        const Vector3f corners[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        for (const Vector3f& corner : corners)
            geometry.vertices.push_back(SpriteVertex{corner, Vector2f(corner.x * 0.5f + 0.5f, corner.y * 0.5f + 0.5f)});
        for (uint16_t index : {0, 1, 2, 0, 2, 3})
            geometry.indices.push_back(index);
        std::mt19937 random(68);
        std::uniform_real_distribution<float> place(0.0f, 1000.0f);
        for (int i = 0; i < kSprites; ++i)
        {
            nodes[i].worldMatrix.MakeTranslation(Vector3f(place(random), place(random), 0.0f));
            data[i] = SpriteNodeData{&geometry, uint8_t(i % 3 == 0), 0, ColorRGBAf(1.0f, float(i % 7) / 6, 0.5f, 1.0f)};
            nodes[i].customData = &data[i];
            entries.push_back(BatchEntry{uint32_t(i), 0});
        }
    }
    SharedSpriteRenderData geometry;
    std::vector<RenderNode> nodes;
    std::vector<SpriteNodeData> data;
    std::vector<BatchEntry> entries;
};

void SetRate(benchmark::State& state)
{
    state.counters["sprites_per_ms"] =
        benchmark::Counter(double(state.iterations()) * kSprites / 1000.0, benchmark::Counter::kIsRate);
}

// The batch callback: geometry jobs write the world-space vertices of every sprite into one chunk.
void BM_SpriteNodesBatched(benchmark::State& state)
{
    Scene scene;
    RecordingDevice device;
    for (auto _ : state)
    {
        device.Buffer().draws.clear();
        DrawSpriteNodeBatch(device, scene.nodes.data(), scene.entries.data(), uint32_t(kSprites), &kShaderChannels);
        benchmark::DoNotOptimize(device.Buffer().draws.data());
    }
    SetRate(state);
}

// Each node drawn by itself, with its world matrix set, as the loop draws a node that joins no batch.
void BM_SpriteNodesOneByOne(benchmark::State& state)
{
    Scene scene;
    RecordingDevice device;
    for (auto _ : state)
    {
        device.Buffer().draws.clear();
        for (const RenderNode& node : scene.nodes)
        {
            device.SetWorldMatrixWithCullFlip(node.worldMatrix, node.transformType);
            DrawSpriteNode(device, node, &kShaderChannels);
        }
        benchmark::DoNotOptimize(device.Buffer().draws.data());
    }
    SetRate(state);
}
} // namespace spritebatchbench

BENCHMARK(spritebatchbench::BM_SpriteNodesBatched)->Name("SpriteNodes/Batched")->Unit(benchmark::kMicrosecond);
BENCHMARK(spritebatchbench::BM_SpriteNodesOneByOne)->Name("SpriteNodes/OneByOne")->Unit(benchmark::kMicrosecond);
