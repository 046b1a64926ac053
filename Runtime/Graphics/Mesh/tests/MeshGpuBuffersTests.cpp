#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/MeshBatchData.h"
#include "Runtime/GfxDevice/MeshDrawPreparation.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"

namespace
{
// Records every buffer upload with the pointer it was handed, and keeps each declaration's entries.
class BufferDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;

    struct Upload
    {
        GfxBuffer* buffer;
        int32_t usage;
        int64_t size;
        const void* data;
        uint32_t flags;
        std::vector<uint8_t> bytes;
    };
    struct Declaration : VertexDeclaration
    {
        VertexDeclarationKey entries;
    };

    void UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                          uint32_t flags) override
    {
        TestGfxDevice::UpdateBufferData(buffer, usage, option, size, data, flags);
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        uploads.push_back({buffer, usage, size, data, flags, std::vector<uint8_t>(bytes, bytes + size)});
    }
    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& entries) override
    {
        declarations.push_back(std::make_unique<Declaration>());
        declarations.back()->entries = entries;
        return declarations.back().get();
    }

    std::vector<Upload> uploads;
    std::vector<std::unique_ptr<Declaration>> declarations;
};

constexpr uint32_t Bit(int channel)
{
    return 1u << channel;
}

class MeshGpuBuffers : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        RegisterGfxDeviceFactory(kGfxRendererMetal,
                                 [](GfxDeviceRenderer renderer) -> GfxDevice* { return new BufferDevice(renderer); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        m_Device = static_cast<BufferDevice*>(GfxDeviceInstance());
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    // Eight positions on a line, with the given sub-meshes' indices.
    Mesh& MeshWith(const std::vector<std::pair<GfxPrimitiveType, std::vector<int32_t>>>& subMeshes)
    {
        m_Objects.push_back(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        Mesh& mesh = *static_cast<Mesh*>(m_Objects.back());
        std::vector<Vector3f> positions;
        for (int i = 0; i < 8; i++)
            positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        mesh.SetVertices(positions.data(), positions.size());
        mesh.SetSubMeshCount(subMeshes.size(), false);
        for (size_t s = 0; s < subMeshes.size(); s++)
            EXPECT_TRUE(mesh.SetIndices(subMeshes[s].second.data(), static_cast<uint32_t>(subMeshes[s].second.size()),
                                        s, subMeshes[s].first, 0));
        return mesh;
    }
    const BufferDevice::Upload* LastUploadOf(GfxBuffer* buffer) const
    {
        for (size_t i = m_Device->uploads.size(); i-- > 0;)
            if (m_Device->uploads[i].buffer == buffer)
                return &m_Device->uploads[i];
        return nullptr;
    }
    static std::vector<uint16_t> Indices(const BufferDevice::Upload& upload, uint32_t firstByte, uint32_t count)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(upload.bytes.data() + firstByte);
        return std::vector<uint16_t>(indices, indices + count);
    }

    BufferDevice* m_Device = nullptr;
    std::vector<Object*> m_Objects;
};

TEST_F(MeshGpuBuffers, QuadsAndStripsAppendTheirTriangleListsToTheDeviceIndices)
{
    Mesh& mesh = MeshWith({{kPrimitiveQuads, {0, 1, 2, 3, 4, 5, 6, 7}}, {kPrimitiveTriangleStrip, {0, 1, 2, 3, 3}}});
    mesh.UploadMeshData();
    const BufferDevice::Upload* upload = LastUploadOf(mesh.GetRenderingData().indexBuffer);
    ASSERT_NE(upload, nullptr);
    // 13 stored, 12 for the quads, 6 for the strip whose last triple is degenerate.
    EXPECT_EQ(upload->size, 2 * (13 + 12 + 6));
    EXPECT_EQ(upload->flags, 0u);
    EXPECT_NE(upload->data, mesh.GetSharedMeshData().m_IndexBuffer.data());

    const DrawBuffersRange quads = mesh.GetSubMeshDrawRange(0, false);
    EXPECT_EQ(quads.topology, kPrimitiveTriangles);
    EXPECT_EQ(quads.indexCount, 12u);
    EXPECT_EQ(Indices(*upload, quads.firstIndexByte, 12), std::vector<uint16_t>({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(mesh.GetSubMeshDrawRange(0, true).topology, kPrimitiveQuads);

    const DrawBuffersRange strip = mesh.GetSubMeshDrawRange(1, true);
    EXPECT_EQ(strip.topology, kPrimitiveTriangles);
    EXPECT_EQ(Indices(*upload, strip.firstIndexByte, strip.indexCount), std::vector<uint16_t>({0, 1, 2, 2, 1, 3}));
    const DrawBuffersRange native = mesh.GetSubMeshDrawRange(1, false);
    EXPECT_EQ(native.topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(native.firstIndexByte, 16u);
    EXPECT_EQ(native.indexCount, 5u);
    // A renderer with more materials than sub-meshes draws the last one again.
    EXPECT_EQ(mesh.GetSubMeshDrawRange(5, false).firstIndexByte, 16u);
}

TEST_F(MeshGpuBuffers, VerticesAndPlainIndicesReachTheDeviceByPointerIntoTheHeldBlock)
{
    Mesh& mesh = MeshWith({{kPrimitiveTriangles, {0, 1, 2}}});
    mesh.UploadMeshData();
    const SharedMeshData& shared = mesh.GetSharedMeshData();
    const BufferDevice::Upload* vertices = LastUploadOf(mesh.GetRenderingData().streams[0].buffer);
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(vertices->data, shared.m_VertexData.GetDataPtr() + shared.m_VertexData.GetStream(0).offset);
    EXPECT_EQ(vertices->size, 8 * 12);
    EXPECT_EQ(vertices->flags, 1u);
    EXPECT_EQ(vertices->usage, 0);
    const BufferDevice::Upload* indices = LastUploadOf(mesh.GetRenderingData().indexBuffer);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices->data, shared.m_IndexBuffer.data());
    EXPECT_EQ(indices->flags, 1u);
    EXPECT_EQ(mesh.GetStateBits() & (Mesh::kVerticesDirty | Mesh::kIndicesDirty), 0);
    // The device dropped the upload's reference once it was done with the commands.
    EXPECT_EQ(shared.GetRefCount(), 1);

    mesh.MarkDynamic();
    const Vector3f moved[8] = {};
    mesh.SetVertices(moved, 8);
    mesh.UploadIfDirty();
    EXPECT_EQ(LastUploadOf(mesh.GetRenderingData().streams[0].buffer)->usage, 1);
}

TEST_F(MeshGpuBuffers, ADrawCollectsTheStreamsTheDefaultStreamsAndADeclaration)
{
    GraphicsCapsInstance()->defaultedVertexChannels = Bit(kVertexChannelNormal);
    Mesh& mesh = MeshWith({{kPrimitiveTriangles, {0, 1, 2}}});
    const float uvs[16] = {};
    ASSERT_TRUE(mesh.SetUVs(0, uvs, 2, 8));
    MeshBuffers buffers;
    const uint32_t requested = Bit(kVertexChannelPosition) | Bit(kVertexChannelNormal) | Bit(kVertexChannelTexCoord0) |
                               Bit(kVertexChannelTexCoord1);
    ASSERT_TRUE(mesh.GetMeshBuffers(buffers, requested, nullptr, 0));
    EXPECT_EQ(buffers.indexBuffer, mesh.GetRenderingData().indexBuffer);
    ASSERT_EQ(buffers.streamCount, 2);
    EXPECT_EQ(buffers.streams[0].stride, 20u);
    EXPECT_EQ(buffers.streams[1].stride, 8u);
    const BufferDevice::Upload* defaults = LastUploadOf(buffers.streams[1].buffer);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(defaults->bytes.begin(), defaults->bytes.begin() + 4),
              std::vector<uint8_t>({0, 0, 255, 0}));
    const VertexDeclarationKey& entries = static_cast<BufferDevice::Declaration*>(buffers.declaration)->entries;
    EXPECT_EQ(std::memcmp(&entries.channels[kVertexChannelTexCoord1], &entries.channels[kVertexChannelTexCoord0],
                          sizeof(ChannelInfo)),
              0);
    EXPECT_EQ(entries.channels[kVertexChannelNormal].stream, 1);
    EXPECT_EQ(entries.channels[kVertexChannelNormal].format, kVertexFormatUNorm8);

    // Appending leaves the index buffer, the default streams and the declaration alone.
    MeshBuffers appended;
    appended.streamCount = 1;
    ASSERT_TRUE(mesh.GetMeshBuffers(appended, requested, nullptr, Mesh::kAppendMeshBuffers));
    EXPECT_EQ(appended.streamCount, 2);
    EXPECT_EQ(appended.indexBuffer, nullptr);
    EXPECT_EQ(appended.declaration, nullptr);
}

TEST_F(MeshGpuBuffers, AMeshWithoutVerticesHasNothingToDraw)
{
    m_Objects.push_back(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    Mesh& mesh = *static_cast<Mesh*>(m_Objects.back());
    MeshBuffers buffers;
    buffers.streamCount = 3;
    EXPECT_FALSE(mesh.GetMeshBuffers(buffers, Bit(kVertexChannelPosition), nullptr, 0));
    EXPECT_EQ(buffers.streamCount, 0);
    EXPECT_EQ(buffers.declaration, nullptr);
}

TEST_F(MeshGpuBuffers, ANodeRecordDrawsTheDataItHoldsThroughTheDevicesMeshPreparation)
{
    Mesh& mesh = MeshWith({{kPrimitiveTriangles, {0, 1, 2}}, {kPrimitiveQuads, {0, 1, 2, 3}}});
    mesh.UploadMeshData();
    MeshRenderNodeData node;
    FillMeshRenderNodeData(node, mesh, nullptr, 77);
    EXPECT_EQ(node.rendererInstanceID, 77);
    EXPECT_EQ(mesh.GetRenderingData().GetRefCount(), 2);
    GfxBuffer* const indices = mesh.GetRenderingData().indexBuffer;

    // An edit after the node was made changes what the mesh draws, not what the node draws.
    const int32_t longer[] = {0, 1, 2, 2, 3, 4};
    ASSERT_TRUE(mesh.SetIndices(longer, 6, 0, kPrimitiveTriangles, 0));
    // The module fills the device layer's preparation with node records: sub-mesh 5 of 2 draws the quads.
    MeshDrawBuffers buffers;
    DrawBuffersRange range{};
    ASSERT_TRUE(PrepareMeshDraw(&node, Bit(kVertexChannelPosition), 5, buffers, range));
    EXPECT_EQ(buffers.indexBuffer, indices);
    EXPECT_EQ(buffers.streamCount, 1);
    EXPECT_NE(buffers.declaration, nullptr);
    EXPECT_EQ(range.topology, kPrimitiveTriangles);
    EXPECT_EQ(range.indexCount, 6u);
    MeshBuffers own;
    ASSERT_TRUE(Mesh::GetNodeDrawRange(node, Bit(kVertexChannelPosition), 0, own, range));
    EXPECT_EQ(range.indexCount, 3u);
    EXPECT_FALSE(PrepareMeshDraw(nullptr, Bit(kVertexChannelPosition), 0, buffers, range));

    ReleaseMeshRenderNodeData(node);
    EXPECT_EQ(node.sharedData, nullptr);
    EXPECT_EQ(node.renderingData, nullptr);
    EXPECT_FALSE(Mesh::GetNodeDrawRange(node, Bit(kVertexChannelPosition), 0, own, range));
}

TEST_F(MeshGpuBuffers, TheSharedDataDescribesItselfForBatchingUntilTheNextEdit)
{
    Mesh& mesh = MeshWith({{kPrimitiveTriangles, {0, 1, 2}}, {kPrimitiveQuads, {0, 1, 2, 3, 4, 5, 6, 7}}});
    EXPECT_FALSE(mesh.IsReadyForNodes());
    mesh.PrepareForNodes();
    ASSERT_TRUE(mesh.IsReadyForNodes());
    const SharedMeshData& shared = mesh.GetSharedMeshData();
    const SharedMeshBatchData& batch = shared;
    ASSERT_EQ(batch.subMeshCount, 2u);
    const SubMeshRange& quads = batch.subMeshes[1];
    EXPECT_EQ(quads.firstByte, 6u);
    EXPECT_EQ(quads.indexCount, 8u);
    EXPECT_EQ(quads.topology, kPrimitiveQuads);
    // The triangle list the upload appended.
    EXPECT_EQ(quads.triangleFirstByte, mesh.GetSubMesh(1).expandedFirstByte);
    EXPECT_EQ(quads.triangleIndexCount, 12u);
    EXPECT_EQ(quads.firstVertex, 0u);
    EXPECT_EQ(quads.vertexCount, 8u);
    EXPECT_EQ(batch.indexData, shared.m_IndexBuffer.data());
    EXPECT_EQ(batch.indexBytes, 22u);
    const VertexData& vertices = shared.m_VertexData;
    EXPECT_EQ(batch.vertices.streams[0], vertices.GetDataPtr() + vertices.GetStream(0).offset);
    EXPECT_EQ(batch.vertices.strides[0], 12u);
    EXPECT_EQ(batch.vertices.streams[1], nullptr);
    EXPECT_EQ(batch.vertices.channels[kVertexChannelPosition].dimension, 3);
    EXPECT_EQ(batch.channelMask, Bit(kVertexChannelPosition));
    EXPECT_TRUE(batch.batchable);

    // The edit copies the data the node holds, description and all; the mesh's own copy is described
    // again only when prepared, and a node made before that draws by itself.
    MeshRenderNodeData node;
    FillMeshRenderNodeData(node, mesh, nullptr, 1);
    EXPECT_EQ(node.batch.mesh, &shared);
    const int32_t longer[] = {0, 1, 2, 2, 3, 4};
    ASSERT_TRUE(mesh.SetIndices(longer, 6, 0, kPrimitiveTriangles, 0));
    EXPECT_FALSE(mesh.IsReadyForNodes());
    EXPECT_EQ(node.batch.mesh->subMeshes[0].indexCount, 3u);
    MeshRenderNodeData early;
    FillMeshRenderNodeData(early, mesh, nullptr, 1);
    EXPECT_EQ(early.batch.mesh, nullptr);
    ReleaseMeshRenderNodeData(early);
    mesh.PrepareForNodes();
    EXPECT_EQ(mesh.GetSharedMeshData().subMeshes[0].indexCount, 6u);
    EXPECT_EQ(node.batch.mesh->subMeshes[0].indexCount, 3u);
    ReleaseMeshRenderNodeData(node);

    // Alone with its data, the mesh edits it in place, and the description goes before the write.
    const SharedMeshData* own = &mesh.GetSharedMeshData();
    ASSERT_TRUE(mesh.SetIndices(longer, 3, 0, kPrimitiveTriangles, 0));
    EXPECT_EQ(&mesh.GetSharedMeshData(), own);
    EXPECT_FALSE(own->HasBatchData());
}

TEST_F(MeshGpuBuffers, AMeshWhoseCPUCopyWasReleasedIsDescribedWithoutItsVertices)
{
    Mesh& mesh = MeshWith({{kPrimitiveTriangles, {0, 1, 2}}});
    mesh.SetIsReadable(false);
    mesh.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_TRUE(mesh.IsReadyForNodes());
    const SharedMeshBatchData& batch = mesh.GetSharedMeshData();
    // Statically batched sub-meshes still draw from the device buffers; nothing is left to transform.
    ASSERT_EQ(batch.subMeshCount, 1u);
    EXPECT_EQ(batch.subMeshes[0].indexCount, 3u);
    EXPECT_EQ(batch.indexData, nullptr);
    EXPECT_EQ(batch.vertices.streams[0], nullptr);
    EXPECT_FALSE(batch.batchable);
}

TEST_F(MeshGpuBuffers, TheDevicesStreamPreparationCollectsANodesBuffers)
{
    Mesh& mesh = MeshWith({{kPrimitiveTriangles, {0, 1, 2}}});
    Mesh& streams = MeshWith({{kPrimitiveTriangles, {0, 1, 2}}});
    mesh.PrepareForNodes();
    streams.PrepareForNodes();
    MeshRenderNodeData node;
    FillMeshRenderNodeData(node, mesh, &streams, 1);
    EXPECT_EQ(node.batch.additionalStreams, &streams.GetSharedMeshData());

    // The module fills the device layer's stream preparation: the additional mesh's streams only when asked.
    MeshDrawBuffers both;
    ASSERT_TRUE(PrepareMeshStreams(&node, true, Bit(kVertexChannelPosition), both));
    EXPECT_EQ(both.indexBuffer, mesh.GetRenderingData().indexBuffer);
    ASSERT_EQ(both.streamCount, 2);
    EXPECT_EQ(both.streams[0].buffer, mesh.GetRenderingData().streams[0].buffer);
    EXPECT_EQ(both.streams[1].buffer, streams.GetRenderingData().streams[0].buffer);
    EXPECT_NE(both.declaration, nullptr);
    MeshDrawBuffers own;
    ASSERT_TRUE(PrepareMeshStreams(&node, false, Bit(kVertexChannelPosition), own));
    EXPECT_EQ(own.indexBuffer, both.indexBuffer);
    EXPECT_EQ(own.streamCount, 1);
    EXPECT_NE(own.declaration, both.declaration);
    ReleaseMeshRenderNodeData(node);

    // Without vertices there are no streams to prepare.
    m_Objects.push_back(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    Mesh& empty = *static_cast<Mesh*>(m_Objects.back());
    empty.PrepareForNodes();
    FillMeshRenderNodeData(node, empty, nullptr, 1);
    EXPECT_FALSE(PrepareMeshStreams(&node, false, Bit(kVertexChannelPosition), own));
    EXPECT_FALSE(PrepareMeshStreams(nullptr, false, Bit(kVertexChannelPosition), own));
    ReleaseMeshRenderNodeData(node);
}
} // namespace

namespace
{
TEST_F(MeshGpuBuffers, BoneWeightsGoToAStaticBufferPerSkinFormMadeOnFirstRequest)
{
    Mesh& mesh = MeshWith({{kPrimitiveTriangles, {0, 1, 2}}});
    EXPECT_EQ(mesh.GetGPUBoneWeights(4), nullptr) << "no skin";
    mesh.UnshareMeshData();
    mesh.GetWritableSharedMeshData().m_Skin.resize_fill(8, BoneInfluence{{0.25f, 0.25f, 0.5f, 0}, {3, 1, 2, 0}});
    EXPECT_EQ(mesh.GetGPUBoneWeights(4), nullptr) << "no indices on the device yet";
    mesh.UploadMeshData();

    struct Case
    {
        int bones;
        int64_t bytes;
    };
    for (const Case& c : {Case{4, 32 * 8}, Case{2, 16 * 8}, Case{1, 4 * 8}})
    {
        GfxBuffer* buffer = mesh.GetGPUBoneWeights(c.bones);
        ASSERT_NE(buffer, nullptr) << c.bones;
        const BufferDevice::Upload* upload = LastUploadOf(buffer);
        ASSERT_NE(upload, nullptr) << c.bones;
        EXPECT_EQ(upload->usage, 0) << c.bones;
        EXPECT_EQ(upload->size, c.bytes) << c.bones;
        const size_t uploads = m_Device->uploads.size();
        EXPECT_EQ(mesh.GetGPUBoneWeights(c.bones), buffer);
        EXPECT_EQ(m_Device->uploads.size(), uploads) << "filled once";
    }
    const BufferDevice::Upload* two = LastUploadOf(mesh.GetGPUBoneWeights(2));
    BoneInfluence2 first;
    std::memcpy(&first, two->bytes.data(), sizeof(first));
    EXPECT_EQ(first.weight[0], 0.5f);
    EXPECT_EQ(first.boneIndex[0], 3u);
    EXPECT_EQ(mesh.GetGPUBoneWeights(3), nullptr);

    const size_t uploads = m_Device->uploads.size();
    mesh.ResetCaches();
    EXPECT_NE(mesh.GetGPUBoneWeights(2), nullptr);
    EXPECT_EQ(m_Device->uploads.size(), uploads + 1) << "made again after the caches went";
}
} // namespace
