#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/BatchedMeshDrawing.h"
#include "Runtime/GfxDevice/tests/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

#include "Runtime/Core/Jobs/JobSystem.h"

namespace
{
class BatchingDevice : public TestGfxDevice
{
public:
    DynamicVBO* CreateDynamicVertexBuffer() override { return new RecordingDynamicVBO; }
    RecordingDynamicVBO& Dynamic() { return *static_cast<RecordingDynamicVBO*>(AcquireDynamicVertexBuffer(*this)); }
    void DrawBuffers(GfxBuffer*, const VertexStreamSource*, int, const DrawBuffersRange* ranges, int rangeCount,
                     VertexDeclaration*, uint32_t) override
    {
        draws.emplace_back(ranges, ranges + rangeCount);
    }
    bool HasActiveShaderStage(int32_t stage) const override { return tessellation && (stage == 4 || stage == 5); }

    std::vector<std::vector<DrawBuffersRange>> draws;
    bool tessellation = false;
};

std::vector<uint32_t> s_Callbacks;
void RecordCallback(const RenderNode*, uint32_t nodeIndex, const void*, uint32_t)
{
    s_Callbacks.push_back(nodeIndex);
}

GfxBuffer* const kSharedIndexBuffer = reinterpret_cast<GfxBuffer*>(0x100);
bool PrepareStreams(const void* nodeData, bool, uint32_t, MeshDrawBuffers& buffers)
{
    // A mesh without index data stands for one whose streams cannot be made.
    const SharedMeshBatchData* mesh = static_cast<const MeshNodeBatchSource*>(nodeData)->mesh;
    buffers.indexBuffer = mesh->indexData != nullptr ? kSharedIndexBuffer : nullptr;
    return mesh->indexData != nullptr;
}

// A small mesh: positions and a 4-byte colour per vertex, two triangles per quad of four vertices.
struct TestMesh
{
    struct Vertex
    {
        float position[3];
        uint8_t color[4];
    };

    explicit TestMesh(uint32_t vertexCount, GfxPrimitiveType topology = kPrimitiveTriangles, uint8_t colorFormat = 2)
        : vertices(vertexCount)
    {
        for (uint32_t i = 0; i < vertexCount; ++i)
            vertices[i] = Vertex{{float(i), 0, 0}, {uint8_t(i), 0, 0, 255}};
        for (uint32_t i = 0; i + 2 < vertexCount; i += 3)
            indices.insert(indices.end(), {uint16_t(i), uint16_t(i + 1), uint16_t(i + 2)});
        subMeshes.push_back(
            SubMeshRange{0, uint32_t(indices.size()), topology, 0, uint32_t(indices.size()), 0, vertexCount});
        data.subMeshes = subMeshes.data();
        data.subMeshCount = 1;
        data.indexData = reinterpret_cast<const uint8_t*>(indices.data());
        data.indexBytes = uint32_t(indices.size() * 2);
        data.vertices.streams[0] = reinterpret_cast<const uint8_t*>(vertices.data());
        data.vertices.strides[0] = sizeof(Vertex);
        data.vertices.channels[kVertexChannelPosition] = ChannelInfo{0, 0, 0, 3};
        data.vertices.channels[kVertexChannelColor] =
            ChannelInfo{0, 12, colorFormat, uint8_t(colorFormat == 2 ? 4 : 1)};
        data.channelMask = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
        data.batchable = true;
    }

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<SubMeshRange> subMeshes;
    SharedMeshBatchData data;
};

class BatchedMeshDrawingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterMeshStreamsPreparation(&PrepareStreams);
        s_Callbacks.clear();
    }
    void TearDown() override { RegisterMeshStreamsPreparation(nullptr); }

    RenderNode& AddNode(TestMesh& mesh, float x = 0)
    {
        RenderNode node;
        node.worldMatrix.MakeTranslation(Vector3f(x, 0, 0));
        node.rendererFlags = 1;
        sources.push_back(MeshNodeBatchSource{&mesh.data, nullptr, nullptr, 0});
        node.customData = &sources.back();
        node.renderCallback = &RecordCallback;
        nodes.push_back(node);
        entries.push_back(BatchEntry{uint32_t(nodes.size() - 1), 0});
        return nodes.back();
    }
    void Draw(BatchingDevice& device, uint32_t channels, bool dynamicBatching = true)
    {
        const RenderNodeBatch batch = {entries.data(), uint32_t(entries.size()), nullptr, dynamicBatching};
        DrawMeshNodesBatched(device, nodes.data(), batch, &channels, nullptr);
    }

    static MeshNodeBatchSource& SourceOf(RenderNode& node)
    {
        return *static_cast<MeshNodeBatchSource*>(node.customData);
    }

    std::vector<RenderNode> nodes;
    std::vector<BatchEntry> entries;
    // Stable addresses for the nodes' type data.
    std::deque<MeshNodeBatchSource> sources;
};

constexpr uint32_t kPositionAndColor = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
} // namespace

TEST(BatchingRulesTest, SmallMeshesAndTheChannelSpan)
{
    TestMesh mesh(3);
    struct Case
    {
        uint32_t mask;
        int32_t vertices;
        bool batchable;
    };
    const Case cases[] = {{0x7, 300, true}, {0x7, 301, false}, {0xF, 300, false}, {0xF, 225, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CanDynamicBatch(mesh.data, c.mask, c.vertices), c.batchable) << c.mask << " " << c.vertices;
    mesh.data.batchable = false;
    EXPECT_FALSE(CanDynamicBatch(mesh.data, 0x1, 3));
    mesh.data.batchable = true;
    mesh.data.indexData = nullptr;
    EXPECT_FALSE(CanDynamicBatch(mesh.data, 0x1, 3));

    EXPECT_EQ(BatchingChannelMask((1u << 2) | (1u << 5)), 0x3Cu);
    EXPECT_EQ(BatchingChannelMask(0x83), 0x83u);
    EXPECT_EQ(BatchingChannelMask(0x1 | (1u << 4)), 0x11u);
}

TEST_F(BatchedMeshDrawingTest, StaticBatchesMergeAdjacentSubMeshes)
{
    TestMesh meshA(6);
    TestMesh meshB(6);
    // B's sub-mesh starts where A's indices end; C's leaves a gap.
    meshB.subMeshes[0] = SubMeshRange{12, 6, kPrimitiveTriangles, 12, 6, 6, 6};
    TestMesh meshC(6);
    meshC.subMeshes[0] = SubMeshRange{40, 6, kPrimitiveTriangles, 40, 6, 20, 6};
    for (TestMesh* mesh : {&meshA, &meshB, &meshC})
    {
        RenderNode& node = AddNode(*mesh);
        SourceOf(node).staticBatch = &meshA;
        SourceOf(node).staticBatchId = 5;
    }
    BatchingDevice device;
    Draw(device, kPositionAndColor);

    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<DrawBuffersRange>& ranges = device.draws[0];
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].indexCount, 12u);
    EXPECT_EQ(ranges[0].firstVertex, 0u);
    EXPECT_EQ(ranges[0].vertexCount, 12u);
    EXPECT_EQ(ranges[1].firstIndexByte, 40u);
    EXPECT_TRUE(s_Callbacks.empty());
}

TEST_F(BatchedMeshDrawingTest, StaticQuadsAreDrawnAsTrianglesWithoutTessellation)
{
    TestMesh mesh(4);
    mesh.subMeshes[0] = SubMeshRange{0, 4, kPrimitiveQuads, 100, 6, 0, 4};
    RenderNode& node = AddNode(mesh);
    SourceOf(node).staticBatch = &mesh;
    BatchingDevice device;
    Draw(device, kPositionAndColor);
    device.tessellation = true;
    Draw(device, kPositionAndColor);

    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0][0].topology, kPrimitiveTriangles);
    EXPECT_EQ(device.draws[0][0].firstIndexByte, 100u);
    EXPECT_EQ(device.draws[0][0].indexCount, 6u);
    EXPECT_EQ(device.draws[1][0].topology, kPrimitiveQuads);
}

TEST_F(BatchedMeshDrawingTest, RunsOfSmallMeshesBecomeOneDynamicDraw)
{
    TestMesh mesh(6);
    AddNode(mesh, 0);
    AddNode(mesh, 100);
    AddNode(mesh, 200);
    BatchingDevice device;
    Draw(device, kPositionAndColor);

    RecordingDynamicVBO& vbo = device.Dynamic();
    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = vbo.draws[0];
    ASSERT_TRUE(draw.ranged);
    EXPECT_EQ(draw.vertexCount, 18u);
    EXPECT_EQ(draw.indexCount, 18u);
    EXPECT_EQ(vbo.releases[0], std::make_pair(18u, 18u));
    EXPECT_EQ(draw.record, kPositionAndColor);
    EXPECT_EQ(vbo.requests[0].stride, 16u);
    // The third mesh's vertices are moved by its node's matrix and indexed after the first two meshes'.
    float position[3];
    std::memcpy(position, draw.vertices + 16 * 13, sizeof(position));
    EXPECT_EQ(position[0], 201.0f);
    EXPECT_EQ(draw.vertices[16 * 13 + 12], 1); // the colour follows the position
    EXPECT_EQ(draw.indices[12], 12);
    EXPECT_EQ(draw.indices[17], 17);
    EXPECT_TRUE(s_Callbacks.empty());
    EXPECT_EQ(mesh.data.GetRefCount(), 1); // every reference the batch took is given back
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(BatchedMeshDrawingTest, NodesThatCannotBatchAreDrawnOneByOne)
{
    TestMesh small(6);
    TestMesh otherColor(6, kPrimitiveTriangles, 0);
    TestMesh large(301);
    AddNode(small);      // alone: its neighbour's colour format differs
    AddNode(otherColor); // alone: the large mesh cannot batch
    AddNode(large);
    RenderNode& flipped = AddNode(small);
    flipped.transformType = RenderNode::kFlipsCulling;
    AddNode(small);
    BatchingDevice device;
    Draw(device, kPositionAndColor);

    EXPECT_EQ(s_Callbacks, std::vector<uint32_t>({0, 1, 2, 3, 4}));
    EXPECT_TRUE(device.Dynamic().draws.empty());

    // A node whose mesh gives no batch data, or that has no type data at all, is drawn by itself.
    nodes.clear();
    entries.clear();
    s_Callbacks.clear();
    AddNode(small);
    SourceOf(AddNode(small)).mesh = nullptr;
    RenderNode& bare = AddNode(small);
    bare.customData = nullptr;
    Draw(device, kPositionAndColor);
    EXPECT_EQ(s_Callbacks, std::vector<uint32_t>({0, 1, 2}));

    // Without dynamic batching a run of small meshes is drawn node by node too.
    nodes.clear();
    entries.clear();
    s_Callbacks.clear();
    AddNode(small);
    AddNode(small);
    Draw(device, kPositionAndColor, false);
    EXPECT_EQ(s_Callbacks, std::vector<uint32_t>({0, 1}));
}

TEST_F(BatchedMeshDrawingTest, LongRunsAreTransformedBySeveralJobsAtOnce)
{
    const bool started = IsJobSystemRunning();
    if (!started)
        StartJobSystem();
    TestMesh mesh(6);
    for (int i = 0; i < 200; ++i)
        AddNode(mesh, float(i));
    BatchingDevice device;
    Draw(device, kPositionAndColor);
    if (!started)
        StopJobSystem();

    RecordingDynamicVBO& vbo = device.Dynamic();
    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = vbo.draws[0];
    EXPECT_EQ(draw.vertexCount, 1200u);
    EXPECT_EQ(draw.indexCount, 1200u);
    for (uint32_t node = 0; node < 200; node += 37)
    {
        float position[3];
        std::memcpy(position, draw.vertices + 16 * (node * 6 + 5), sizeof(position));
        EXPECT_EQ(position[0], float(node) + 5.0f) << node;
        EXPECT_EQ(draw.indices[node * 6 + 5], node * 6 + 5) << node;
    }
    EXPECT_EQ(mesh.data.GetRefCount(), 1);
}

// A batch keeps its vertices within reach of 16-bit indices: 65,535 join one batch, and the mesh that would
// make 65,536 starts the next, though the indices are far below their own limit.
TEST_F(BatchedMeshDrawingTest, ADynamicBatchEndsBeforeItsVerticesPassSixteenBitIndices)
{
    // One triangle spanning each mesh's whole vertex range.
    auto spanning = [](uint32_t vertexCount)
    {
        auto mesh = std::make_unique<TestMesh>(vertexCount);
        mesh->indices = {0, uint16_t(vertexCount / 2), uint16_t(vertexCount - 1)};
        mesh->subMeshes[0] = SubMeshRange{0, 3, kPrimitiveTriangles, 0, 3, 0, vertexCount};
        mesh->data.indexData = reinterpret_cast<const uint8_t*>(mesh->indices.data());
        mesh->data.indexBytes = 6;
        return mesh;
    };
    const auto large = spanning(300);
    const auto small = spanning(135);
    for (int i = 0; i < 218; ++i)
        AddNode(*large);
    for (int i = 0; i < 3; ++i)
        AddNode(*small);
    BatchingDevice device;
    Draw(device, kPositionAndColor);

    const std::vector<RecordingDynamicVBO::Request>& chunks = device.Dynamic().requests;
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].maxVertices, 218u * 300 + 135);
    EXPECT_EQ(chunks[0].maxIndices, 219u * 3);
    EXPECT_EQ(chunks[1].maxVertices, 270u);
    EXPECT_TRUE(s_Callbacks.empty());
}
