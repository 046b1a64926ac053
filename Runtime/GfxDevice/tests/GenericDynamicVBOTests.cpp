#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

namespace
{
// Buffers that hold their bytes and refuse sizes beyond a limit, as a device out of memory does; every
// closed write and every draw is kept.
class StorageDevice : public TestGfxDevice
{
public:
    struct Draw
    {
        const Buffer* indexBuffer;
        const Buffer* vertexBuffer;
        uint32_t stride;
        std::vector<DrawBuffersRange> ranges;
        uint32_t channelMask;
        // The device's default streams after the chunk's own.
        std::vector<VertexStreamSource> defaults;
    };

    void UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                          uint32_t) override
    {
        if (size > sizeLimit)
            return;
        auto* own = static_cast<Buffer*>(buffer);
        own->usage = usage;
        own->option = option;
        own->size = size;
        own->data.assign(size_t(size), 0);
        if (data != nullptr)
            std::memcpy(own->data.data(), data, size_t(size));
        ++respecified;
    }
    void* BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t size) override
    {
        auto* own = static_cast<Buffer*>(buffer);
        return offset + size <= own->size ? own->data.data() + offset : nullptr;
    }
    void EndBufferWrite(GfxBuffer*, int64_t bytes) override
    {
        if (recording)
            endedWrites.push_back(bytes);
    }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration*, uint32_t channelMask) override
    {
        ASSERT_GE(streamCount, 1);
        ++drawCalls;
        if (!recording)
            return;
        draws.push_back(Draw{static_cast<Buffer*>(indexBuffer), static_cast<Buffer*>(streams[0].buffer),
                             streams[0].stride, std::vector<DrawBuffersRange>(ranges, ranges + rangeCount), channelMask,
                             std::vector<VertexStreamSource>(streams + 1, streams + streamCount)});
    }

    int64_t sizeLimit = int64_t(1) << 30;
    int respecified = 0;
    // Off, calls are only counted: the device itself then allocates nothing.
    bool recording = true;
    int drawCalls = 0;
    std::vector<int64_t> endedWrites;
    std::vector<Draw> draws;
};

const uint32_t kShaderChannels = 0x5;

std::vector<uint16_t> DrawnIndices(const StorageDevice::Draw& draw)
{
    const DrawBuffersRange& range = draw.ranges[0];
    std::vector<uint16_t> indices(range.indexCount);
    std::memcpy(indices.data(), draw.indexBuffer->data.data() + range.firstIndexByte, indices.size() * 2);
    return indices;
}

class GenericDynamicVBOTest : public testing::Test
{
protected:
    void TearDown() override { *GraphicsCapsInstance() = GraphicsCaps(); }
    StorageDevice device;
};
} // namespace

TEST_F(GenericDynamicVBOTest, SubAllocatedChunksShareABufferAtStrideAlignedOffsets)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocatedMode, 1000, 64);
    DynamicVBOChunkHandle first;
    ASSERT_TRUE(vbo.GetChunk(12, 3, 3, kPrimitiveTriangles, first));
    std::memset(first.vertices, 1, 36);
    const uint16_t triangle[3] = {0, 1, 2};
    std::memcpy(first.indices, triangle, sizeof(triangle));
    vbo.ReleaseChunk(first, 3, 3);
    // 36 bytes written: the next chunk of stride 16 starts at 48, its indices at 8 (6 rounded up to 4).
    DynamicVBOChunkHandle second;
    ASSERT_TRUE(vbo.GetChunk(16, 2, 3, kPrimitiveTriangles, second));
    std::memset(second.vertices, 2, 32);
    std::memcpy(second.indices, triangle, sizeof(triangle));
    vbo.ReleaseChunk(second, 2, 3);
    vbo.DrawChunk(first, &kShaderChannels, 0x7, nullptr, nullptr, 0);
    vbo.DrawChunk(second, &kShaderChannels, 0x7, nullptr, nullptr, 0);

    ASSERT_EQ(vbo.VertexBufferCount(), 1u);
    ASSERT_EQ(device.draws.size(), 2u);
    const StorageDevice::Draw& a = device.draws[0];
    const StorageDevice::Draw& b = device.draws[1];
    // The first buffer is grown to the power of two above the chunk size.
    EXPECT_EQ(a.vertexBuffer->size, 1024);
    EXPECT_EQ(a.vertexBuffer, b.vertexBuffer);
    EXPECT_EQ(a.channelMask, kShaderChannels);
    EXPECT_EQ(a.stride, 12u);
    EXPECT_EQ(b.stride, 16u);
    EXPECT_EQ(a.ranges[0].baseVertex, 0u);
    EXPECT_EQ(a.ranges[0].firstIndexByte, 0u);
    EXPECT_EQ(b.ranges[0].baseVertex, 3u) << "byte 48 is vertex 3 of stride 16";
    EXPECT_EQ(b.ranges[0].firstIndexByte, 8u);
    EXPECT_EQ(b.ranges[0].indexCount, 3u);
    EXPECT_EQ(b.ranges[0].vertexCount, 2u);
    EXPECT_EQ(b.vertexBuffer->data[48], 2);
    EXPECT_EQ(b.vertexBuffer->data[35], 1);
    EXPECT_EQ(device.endedWrites, (std::vector<int64_t>{36, 6, 32, 6}));

    // A request that exactly fills the rest of the buffer goes to the next one; a new frame starts over.
    DynamicVBOChunkHandle filling;
    ASSERT_TRUE(vbo.GetChunk(16, (1024 - 80) / 16, 0, kPrimitiveTriangles, filling));
    EXPECT_EQ(vbo.VertexBufferCount(), 2u);
    vbo.ReleaseChunk(filling, 1, 0);
    vbo.AdvanceFrame(int32_t(DynamicVBO::NextMainFrame()));
    DynamicVBOChunkHandle next;
    ASSERT_TRUE(vbo.GetChunk(4, 4, 0, kPrimitiveTriangles, next));
    EXPECT_EQ(next.vertices, a.vertexBuffer->data.data());
    EXPECT_FALSE(vbo.IsHandleCurrent(first)) << "handles of the frame before are stale";
}

TEST_F(GenericDynamicVBOTest, OtherModesGiveEveryRequestABufferOfItsSize)
{
    GenericDynamicVBO vbo(device, 1, 0, 0);
    DynamicVBOChunkHandle chunks[2];
    ASSERT_TRUE(vbo.GetChunk(8, 10, 0, kPrimitiveLines, chunks[0]));
    vbo.ReleaseChunk(chunks[0], 10, 0);
    ASSERT_TRUE(vbo.GetChunk(8, 5, 0, kPrimitiveLines, chunks[1]));
    vbo.ReleaseChunk(chunks[1], 4, 0);
    vbo.DrawChunk(chunks[1], &kShaderChannels, kShaderChannels, nullptr, nullptr, 0);
    EXPECT_EQ(vbo.VertexBufferCount(), 2u);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].vertexBuffer->size, 40);
    EXPECT_EQ(device.draws[0].indexBuffer, nullptr);
    EXPECT_EQ(device.draws[0].ranges[0].firstVertex, 0u);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 4u);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveLines);

    // The buffers stay for the next frames; none is made again.
    for (int frame = 0; frame < 3; ++frame)
    {
        vbo.AdvanceFrame(int32_t(DynamicVBO::NextMainFrame()));
        for (DynamicVBOChunkHandle& chunk : chunks)
        {
            ASSERT_TRUE(vbo.GetChunk(8, 5, 0, kPrimitiveLines, chunk));
            vbo.ReleaseChunk(chunk, 5, 0);
        }
    }
    EXPECT_LE(vbo.VertexBufferCount(), 3u);
}

TEST_F(GenericDynamicVBOTest, QuadsBecomeTrianglesOnADeviceWithoutThem)
{
    struct Case
    {
        uint32_t vertices;
        std::vector<uint16_t> quadIndices;
        std::vector<uint16_t> drawn; // empty: nothing is drawn
    } cases[] = {
        {8, {}, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {6, {}, {0, 1, 2, 0, 2, 3}},
        {3, {}, {}},
        {5, {4, 3, 2, 1, 0}, {4, 3, 2, 4, 2, 1}},
    };
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocatedMode, 0, 0);
    for (const Case& c : cases)
    {
        device.draws.clear();
        DynamicVBOChunkHandle chunk;
        const uint32_t indexCount = uint32_t(c.quadIndices.size());
        ASSERT_TRUE(vbo.GetChunk(12, c.vertices, indexCount, kPrimitiveQuads, chunk));
        if (indexCount != 0)
            std::memcpy(chunk.indices, c.quadIndices.data(), indexCount * 2);
        vbo.ReleaseChunk(chunk, c.vertices, indexCount);
        vbo.DrawChunk(chunk, &kShaderChannels, kShaderChannels, nullptr, nullptr, 0);
        if (c.drawn.empty())
        {
            EXPECT_TRUE(device.draws.empty()) << c.vertices << " vertices";
            continue;
        }
        ASSERT_EQ(device.draws.size(), 1u) << c.vertices << " vertices";
        EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveTriangles);
        EXPECT_EQ(DrawnIndices(device.draws[0]), c.drawn) << c.vertices << " vertices";
    }

    // Triangles of more than 65536 vertices without indices cannot be numbered in 16 bits.
    DynamicVBOChunkHandle tooMany;
    EXPECT_FALSE(vbo.GetChunk(4, 65540, 0, kPrimitiveQuads, tooMany));
    EXPECT_EQ(tooMany.vertices, nullptr);
    DynamicVBOChunkHandle largest;
    EXPECT_TRUE(vbo.GetChunk(4, 65536, 0, kPrimitiveQuads, largest));
    vbo.ReleaseChunk(largest, 65536, 0);

    // A device that draws quads itself gets them as they are.
    GraphicsCapsInstance()->hasNativeQuads = true;
    device.draws.clear();
    DynamicVBOChunkHandle chunk;
    ASSERT_TRUE(vbo.GetChunk(12, 4, 0, kPrimitiveQuads, chunk));
    vbo.ReleaseChunk(chunk, 4, 0);
    vbo.DrawChunk(chunk, &kShaderChannels, kShaderChannels, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveQuads);
    EXPECT_EQ(device.draws[0].indexBuffer, nullptr);
}

TEST_F(GenericDynamicVBOTest, RangesAreDrawnRelativeToTheChunkWithItsTopology)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocatedMode, 1024, 64);
    DynamicVBOChunkHandle before;
    ASSERT_TRUE(vbo.GetChunk(20, 2, 2, kPrimitiveTriangles, before));
    vbo.ReleaseChunk(before, 2, 2);
    DynamicVBOChunkHandle chunk;
    ASSERT_TRUE(vbo.GetChunk(20, 8, 12, kPrimitiveTriangles, chunk));
    vbo.ReleaseChunk(chunk, 8, 12);
    // The second range's vertex start falls inside vertex 3 of the chunk.
    const ChunkDrawRange ranges[2] = {{20, 0, 4, 0, 6}, {0, 50, 4, 12, 6}};
    vbo.DrawChunk(chunk, &kShaderChannels, kShaderChannels, nullptr, ranges, 2);
    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<DrawBuffersRange>& drawn = device.draws[0].ranges;
    ASSERT_EQ(drawn.size(), 2u);
    // The chunk starts at vertex 2 and index byte 4.
    EXPECT_EQ(device.draws[0].stride, 20u) << "the first range's stride";
    EXPECT_EQ(drawn[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(drawn[0].baseVertex, 2u);
    EXPECT_EQ(drawn[0].firstIndexByte, 4u);
    EXPECT_EQ(drawn[0].firstVertex, 0u) << "an indexed chunk takes its vertex start from the base vertex";
    EXPECT_EQ(drawn[0].instanceCount, 0u);
    EXPECT_EQ(drawn[1].baseVertex, 5u) << "byte 90 of the buffer rounds up to vertex 5";
    EXPECT_EQ(drawn[1].firstIndexByte, 16u);
    EXPECT_EQ(drawn[1].indexCount, 6u);

    // Without indices the vertex start is the first vertex.
    DynamicVBOChunkHandle lines;
    ASSERT_TRUE(vbo.GetChunk(20, 6, 0, kPrimitiveLines, lines));
    vbo.ReleaseChunk(lines, 6, 0);
    const ChunkDrawRange tail = {20, 41, 2, 0, 0};
    vbo.DrawChunk(lines, &kShaderChannels, kShaderChannels, nullptr, &tail, 1);
    ASSERT_EQ(device.draws.size(), 2u);
    const DrawBuffersRange& line = device.draws[1].ranges[0];
    EXPECT_EQ(device.draws[1].indexBuffer, nullptr);
    EXPECT_EQ(line.topology, kPrimitiveLines);
    EXPECT_EQ(line.baseVertex, 0u);
    EXPECT_EQ(line.firstVertex, 10u + 3u) << "the chunk starts at vertex 10; byte 41 rounds up to vertex 3";
    EXPECT_EQ(line.vertexCount, 2u);
}

TEST_F(GenericDynamicVBOTest, ChannelsTheShaderReadsAndTheChunkLacksGetDefaultStreams)
{
    GraphicsCapsInstance()->defaultedVertexChannels = 0x86;
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocatedMode, 0, 0);
    DynamicVBOChunkHandle chunk;
    ASSERT_TRUE(vbo.GetChunk(12, 100, 0, kPrimitiveTriangles, chunk));
    vbo.ReleaseChunk(chunk, 99, 0);
    // The shader reads positions, normals and colours; the chunk carries positions only.
    const uint32_t shaderChannels = 0x7;
    const ChunkDrawRange ranges[2] = {{12, 0, 30, 0, 0}, {12, 120, 60, 0, 0}};
    vbo.DrawChunk(chunk, &shaderChannels, 0x1, nullptr, ranges, 2);
    ASSERT_EQ(device.draws.size(), 1u);
    const StorageDevice::Draw& draw = device.draws[0];
    ASSERT_EQ(draw.defaults.size(), 2u) << "one stream for normals, one for colours";
    EXPECT_NE(draw.defaults[0].buffer, draw.defaults[1].buffer);
    EXPECT_EQ(draw.channelMask, shaderChannels);
    // Sized for the furthest vertex any range reads: 10 + 60.
    for (const VertexStreamSource& stream : draw.defaults)
        EXPECT_GE(stream.buffer->size, 70 * int64_t(stream.stride));

    // A chunk that carries what the shader reads draws on its own stream.
    vbo.DrawChunk(chunk, &shaderChannels, 0x7, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_TRUE(device.draws[1].defaults.empty());
}

TEST_F(GenericDynamicVBOTest, ChunksWithoutStorageFailCleanly)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocatedMode, 0, 0);
    device.sizeLimit = 4096;
    struct Case
    {
        const char* what;
        uint32_t stride, vertices, indices;
    } cases[] = {
        {"more vertex bytes than the device holds", 88, 768, 0},
        {"more index bytes than the device holds", 12, 4, 4000},
        {"a byte count beyond 32 bits", 65536, 65537, 0},
    };
    for (const Case& c : cases)
    {
        device.draws.clear();
        DynamicVBOChunkHandle chunk;
        EXPECT_FALSE(vbo.GetChunk(c.stride, c.vertices, c.indices, kPrimitiveTriangles, chunk)) << c.what;
        EXPECT_EQ(chunk.vertices, nullptr) << c.what;
        EXPECT_EQ(chunk.indices, nullptr) << c.what;
        vbo.ReleaseChunk(chunk, c.vertices, c.indices);
        vbo.DrawChunk(chunk, &kShaderChannels, kShaderChannels, nullptr, nullptr, 0);
        EXPECT_TRUE(device.draws.empty()) << c.what;
    }
    // The buffer still serves chunks that fit, and nothing is asked for when nothing is requested.
    DynamicVBOChunkHandle empty;
    EXPECT_TRUE(vbo.GetChunk(12, 0, 0, kPrimitiveTriangles, empty));
    EXPECT_EQ(empty.vertices, nullptr);
    EXPECT_EQ(empty.indices, nullptr);
    DynamicVBOChunkHandle fits;
    ASSERT_TRUE(vbo.GetChunk(12, 3, 0, kPrimitiveTriangles, fits));
    // Counts beyond the request are cut to it.
    vbo.ReleaseChunk(fits, 50, 7);
    vbo.DrawChunk(fits, &kShaderChannels, kShaderChannels, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 3u);
    EXPECT_EQ(device.draws[0].ranges[0].indexCount, 0u);
}

TEST_F(GenericDynamicVBOTest, StaleHandlesAreReissuedAndNotDrawn)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocatedMode, 0, 0);
    DynamicVBOChunkHandle chunk;
    ASSERT_TRUE(vbo.GetChunk(12, 3, 0, kPrimitiveTriangles, chunk));
    vbo.ReleaseChunk(chunk, 3, 0);
    const DynamicVBOChunkHandle kept = chunk;
    vbo.AdvanceFrame(int32_t(DynamicVBO::NextMainFrame()));
    vbo.DrawChunk(kept, &kShaderChannels, kShaderChannels, nullptr, nullptr, 0);
    EXPECT_TRUE(device.draws.empty()) << "a chunk of the frame before is gone";
    ASSERT_TRUE(vbo.GetChunk(12, 3, 0, kPrimitiveTriangles, chunk));
    EXPECT_NE(chunk.frameTag, kept.frameTag);
    EXPECT_TRUE(vbo.IsHandleCurrent(chunk));
}

TEST_F(GenericDynamicVBOTest, TheBuffersAreDeletedThroughTheDevice)
{
    TestGfxDevice::Calls().clear();
    {
        GenericDynamicVBO vbo(device, 1, 0, 0);
        DynamicVBOChunkHandle chunk;
        ASSERT_TRUE(vbo.GetChunk(12, 3, 3, kPrimitiveTriangles, chunk));
        vbo.ReleaseChunk(chunk, 3, 3);
    }
    int deleted = 0;
    for (const std::string& call : TestGfxDevice::Calls())
        deleted += call == "DeleteBuffer" ? 1 : 0;
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(device.LinkedBuffers(kGfxBufferTargetVertex).empty());
    EXPECT_TRUE(device.LinkedBuffers(kGfxBufferTargetIndex).empty());
}

TEST_F(GenericDynamicVBOTest, AWarmBufferAllocatesNothingPerChunk)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocatedMode, 4096, 1024);
    const ChunkDrawRange range = {12, 0, 3, 0, 3};
    auto frame = [&]
    {
        for (int i = 0; i < 100; ++i)
        {
            DynamicVBOChunkHandle chunk;
            ASSERT_TRUE(vbo.GetChunk(12, 3, 3, kPrimitiveTriangles, chunk));
            chunk.indices[0] = chunk.indices[1] = chunk.indices[2] = 0;
            vbo.ReleaseChunk(chunk, 3, 3);
            vbo.DrawChunk(chunk, &kShaderChannels, kShaderChannels, nullptr, &range, i % 2 == 0 ? 1 : 0);
        }
        vbo.AdvanceFrame(int32_t(DynamicVBO::NextMainFrame()));
    };
    device.recording = false;
    const AllocatorRegistry& allocators = AllocatorRegistryInstance();
    const uint64_t cold = allocators.GetTotalAllocationCount();
    frame();
    frame();
    const uint64_t warm = allocators.GetTotalAllocationCount();
    EXPECT_GT(warm, cold) << "the first frames make the buffers and grow the chunk records";
    frame();
    EXPECT_EQ(allocators.GetTotalAllocationCount(), warm);
    EXPECT_EQ(device.drawCalls, 300);
}
