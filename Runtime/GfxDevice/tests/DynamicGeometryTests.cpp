#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/BatchVertexTransform.h"

#include "Runtime/GfxDevice/tests/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace
{
// A device whose buffers map their own bytes and that counts the closed writes.
class GeometryDevice : public TestGfxDevice
{
public:
    DynamicVBO* CreateDynamicVertexBuffer() override { return new RecordingDynamicVBO; }
    RecordingDynamicVBO& Dynamic() { return *static_cast<RecordingDynamicVBO*>(AcquireDynamicVertexBuffer(*this)); }

    void* BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t size) override
    {
        auto* own = static_cast<TestGfxDevice::Buffer*>(buffer);
        if (refuseMapping || offset + size > int64_t(own->data.size()))
            return nullptr;
        return own->data.data() + offset;
    }
    void EndBufferWrite(GfxBuffer*, int64_t bytes) override { endedWrites.push_back(bytes); }

    bool refuseMapping = false;
    std::vector<int64_t> endedWrites;
};

struct FillRecord
{
    GeometryJobData data;
    uint8_t value;
};

void FillJob(void* userData)
{
    auto* record = static_cast<FillRecord*>(userData);
    if (record->data.vertices != nullptr)
        std::memset(record->data.vertices, record->value, size_t(record->data.vertexBytes));
}

int s_DynamicJobsRun = 0;
int s_Cleanups = 0;
void DynamicJob(void* userData, unsigned index)
{
    auto* set = static_cast<DynamicGeometryJobSet*>(userData);
    DynamicGeometryJob& job = set->jobs[index];
    ++s_DynamicJobsRun;
    if (job.vertices != nullptr)
        std::memset(job.vertices, int(index + 1), size_t(job.vertexCount * job.vertexStride));
    for (int32_t i = 0; i < job.indexCount && job.indices != nullptr; ++i)
        job.indices[i] = uint16_t(100 * (index + 1) + i);
}
void DynamicCleanup(void*)
{
    ++s_Cleanups;
}
} // namespace

TEST(DynamicGeometryTest, DynamicJobsShareOneChunkAlignedToEachStride)
{
    GeometryDevice device;
    DynamicGeometryJob jobs[3] = {
        {nullptr, nullptr, 3, 3, 12, 0},
        {nullptr, nullptr, 2, 0, 16, 0},
        {nullptr, nullptr, 0, 2, 16, 0}, // no vertices: indices only
    };
    DynamicGeometryJobSet set = {jobs, nullptr, device.AllocateGeometryJobFence()};
    DynamicVBOChunkHandle chunk;
    s_DynamicJobsRun = s_Cleanups = 0;
    device.ScheduleDynamicGeometryJobs(&DynamicJob, &DynamicCleanup, &set, 3, kPrimitiveTriangles, &chunk);

    RecordingDynamicVBO& vbo = device.Dynamic();
    ASSERT_EQ(vbo.requests.size(), 1u);
    EXPECT_EQ(vbo.requests[0].stride, 48u);
    EXPECT_EQ(vbo.requests[0].maxVertices, 2u); // 36 rounded up to 48, then 32 bytes: 80 bytes
    EXPECT_EQ(vbo.requests[0].maxIndices, 5u);
    auto* base = static_cast<uint8_t*>(chunk.vertices);
    EXPECT_EQ(jobs[0].vertices, base);
    EXPECT_EQ(jobs[1].vertices, base + 48);
    EXPECT_EQ(jobs[2].vertices, nullptr);
    EXPECT_EQ(jobs[0].indices, chunk.indices);
    EXPECT_EQ(jobs[1].indices, nullptr);
    EXPECT_EQ(jobs[2].indices, chunk.indices + 3);

    device.EndGeometryJob(set.fence);
    device.EndGeometryJob(set.fence);
    EXPECT_EQ(s_DynamicJobsRun, 3);
    EXPECT_EQ(s_Cleanups, 1);
    ASSERT_EQ(vbo.releases.size(), 1u);
    EXPECT_EQ(vbo.releases[0], std::make_pair(2u, 5u));
    EXPECT_EQ(base[47], 0); // the gap between the two jobs' vertices
    EXPECT_EQ(base[48], 2);
    EXPECT_EQ(chunk.indices[3], 300);

    // A zero stride makes the multiple zero: no vertices are asked for.
    DynamicGeometryJob none[1] = {{nullptr, nullptr, 4, 0, 0, 0}};
    DynamicGeometryJobSet noneSet = {none, nullptr, device.AllocateGeometryJobFence()};
    device.ScheduleDynamicGeometryJobs(&DynamicJob, nullptr, &noneSet, 1, kPrimitiveTriangles, &chunk);
    EXPECT_EQ(vbo.requests.size(), 1u);
    EXPECT_EQ(none[0].vertices, nullptr);
    device.EndAllGeometryJobs();
}

TEST(DynamicGeometryTest, BufferJobsMapTheirRangesAndCloseThemOnce)
{
    GeometryDevice device;
    GfxBuffer* vertices = device.CreateVertexBuffer();
    GfxBuffer* indices = device.CreateIndexBuffer();
    const std::vector<uint8_t> bytes(64, 0);
    device.UpdateBufferData(vertices, 0, 0, 64, bytes.data(), 0);
    device.UpdateBufferData(indices, 0, 0, 64, bytes.data(), 0);

    FillRecord record = {{}, 7};
    GeometryJob job = {device.AllocateGeometryJobFence(), &record.data, vertices, 16, 32, indices, 0, 8};
    device.ScheduleGeometryJobs(&FillJob, &job, 1);
    EXPECT_EQ(record.data.vertices, static_cast<TestGfxDevice::Buffer*>(vertices)->data.data() + 16);
    EXPECT_EQ(record.data.vertexBytes, 32);
    EXPECT_EQ(record.data.indexBytes, 8);
    device.EndGeometryJob(job.fence);
    device.EndGeometryJob(job.fence);
    EXPECT_EQ(device.endedWrites, std::vector<int64_t>({32, 8}));
    EXPECT_EQ(static_cast<TestGfxDevice::Buffer*>(vertices)->data[16], 7);
    EXPECT_EQ(static_cast<TestGfxDevice::Buffer*>(vertices)->data[15], 0);

    // A mapping that fails gives the job a null pointer and nothing to close.
    device.refuseMapping = true;
    device.endedWrites.clear();
    GeometryJob refused = {device.AllocateGeometryJobFence(), &record.data, vertices, 0, 8, nullptr, 0, 0};
    device.ScheduleGeometryJobs(&FillJob, &refused, 1);
    EXPECT_EQ(record.data.vertices, nullptr);
    device.EndAllGeometryJobs();
    EXPECT_TRUE(device.endedWrites.empty());
    device.DeleteBuffer(vertices);
    device.DeleteBuffer(indices);
}

TEST(DynamicGeometryTest, IndexCopiesOffsetAndJoinStrips)
{
    struct Case
    {
        std::vector<uint16_t> source;
        int32_t firstVertex;
        int32_t baseVertex;
        bool connect;
        std::vector<uint16_t> written; // after the previous last index, 9
    };
    const Case cases[] = {
        {{0, 1, 2}, 0, 4, true, {9, 4, 4, 5, 6, 6}},
        {{0, 1, 2, 3}, 0, 4, true, {9, 4, 4, 5, 6, 7}},
        {{0, 1, 2}, 0, 0, true, {0, 1, 2, 2}}, // the first strip has nothing to join
        {{10, 11, 12}, 10, 3, false, {3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        uint16_t buffer[16] = {9};
        const int32_t count = CopyIndicesWithOffset(buffer + 1, c.source.data(), 0, int32_t(c.source.size()),
                                                    c.firstVertex, c.baseVertex, c.connect);
        EXPECT_EQ(std::vector<uint16_t>(buffer + 1, buffer + 1 + count), c.written);
    }
    const uint16_t source[4] = {5, 6, 7, 8};
    uint16_t out[4] = {};
    EXPECT_EQ(CopyIndicesWithOffset(out, source, 4, 2, 5, 0, false), 2);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
}

TEST(DynamicGeometryTest, DynamicBatchesTransformMeshesIntoOneDraw)
{
    GeometryDevice device;
    // Four vertices of position (12 bytes) and colour (4 bytes) in one stream.
    struct Vertex
    {
        float position[3];
        uint8_t color[4];
    };
    const Vertex mesh[4] = {
        {{0, 0, 0}, {1, 2, 3, 4}}, {{1, 0, 0}, {5, 6, 7, 8}}, {{1, 1, 0}, {0, 0, 0, 0}}, {{0, 1, 0}, {9, 9, 9, 9}}};
    BatchVertexSource source = {};
    source.streams[0] = reinterpret_cast<const uint8_t*>(mesh);
    source.strides[0] = sizeof(Vertex);
    source.channels[kVertexChannelPosition] = ChannelInfo{0, 0, 0, 3};
    source.channels[kVertexChannelColor] = ChannelInfo{0, 12, 2, 4};
    const uint16_t quad[8] = {0, 1, 2, 3, 0, 1, 2, 3};
    Matrix4x4f moved;
    moved.MakeTranslation(Vector3f(10, 20, 30));

    const uint32_t record = 0xC0FFEE;
    const uint32_t channels = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
    device.BeginDynamicBatch(&record, channels, 16, nullptr, 8, 10, kPrimitiveQuads);
    RecordingDynamicVBO& vbo = device.Dynamic();
    ASSERT_EQ(vbo.requests.size(), 1u);
    EXPECT_EQ(vbo.requests[0].maxIndices, 12u);
    EXPECT_EQ(vbo.requests[0].topology, kPrimitiveTriangles);
    device.AddDynamicBatchGeometry(moved, source, 0, 4, quad, 4);
    device.AddDynamicBatchGeometry(moved, source, 0, 4, quad + 4, 4);
    device.EndDynamicBatch(0);

    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = vbo.draws[0];
    EXPECT_EQ(draw.record, record);
    EXPECT_EQ(draw.value, channels);
    EXPECT_EQ(draw.vertexCount, 8u);
    EXPECT_EQ(draw.indexCount, 12u);
    EXPECT_EQ(std::vector<uint16_t>(draw.indices, draw.indices + 12),
              std::vector<uint16_t>({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    float position[3];
    std::memcpy(position, draw.vertices + 16 * 5, sizeof(position));
    EXPECT_EQ(position[0], 11.0f);
    EXPECT_EQ(position[1], 20.0f);
    EXPECT_EQ(position[2], 30.0f);
    EXPECT_EQ(draw.vertices[16 * 5 + 12], 5); // the colour travels behind the position

    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.dynamicBatches, 1);
    EXPECT_EQ(stats.dynamicBatchedDraws, 2);
    EXPECT_EQ(stats.dynamicBatchedVertices, 8);
    EXPECT_EQ(stats.dynamicBatchedPrimitives, 4);
    EXPECT_FALSE(device.IsDynamicBatchOpen());

    // Without a chunk the batch stays closed: its adds and its end do nothing.
    vbo.failChunks = true;
    device.BeginDynamicBatch(&record, channels, 16, nullptr, 8, 10, kPrimitiveTriangles);
    device.AddDynamicBatchGeometry(moved, source, 0, 3, quad, 3);
    device.EndDynamicBatch(0);
    EXPECT_EQ(vbo.draws.size(), 1u);
    EXPECT_EQ(device.GetFrameStats().dynamicBatches, 1);
}

TEST(DynamicGeometryTest, SteadyBatchesAllocateNothing)
{
    GeometryDevice device;
    float positions[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    BatchVertexSource source = {};
    source.streams[0] = reinterpret_cast<const uint8_t*>(positions);
    source.strides[0] = 12;
    source.channels[kVertexChannelPosition] = ChannelInfo{0, 0, 0, 3};
    const uint16_t quad[4] = {0, 1, 2, 3};
    Matrix4x4f identity;
    identity.MakeIdentity();
    const uint32_t record = 1;
    auto batch = [&]
    {
        device.BeginDynamicBatch(&record, 1, 12, nullptr, 64, 64, kPrimitiveQuads);
        for (int piece = 0; piece < 8; ++piece)
            device.AddDynamicBatchGeometry(identity, source, 0, 4, quad, 4);
        device.EndDynamicBatch(0);
    };
    batch();
    // The test device writes down the calls it gets in a list that every test shares: room for this
    // batch's is made before counting, whatever ran before, so that only the batch's own requests count.
    TestGfxDevice::Calls().clear();
    TestGfxDevice::Calls().reserve(64);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    batch();
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
    EXPECT_EQ(device.Dynamic().draws.size(), 2u);
    EXPECT_EQ(device.Dynamic().draws[1].indexCount, 48u);
}
