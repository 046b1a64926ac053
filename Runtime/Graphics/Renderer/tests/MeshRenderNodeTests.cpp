#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"
#include "Runtime/Graphics/Renderer/MeshFilter.h"
#include "Runtime/Graphics/Renderer/MeshRenderNode.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// Records every draw with its index buffer, stream count, ranges and channels, and every dynamic chunk.
class DrawRecordingDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;

    DynamicVBO* CreateDynamicVertexBuffer() override { return new RecordingDynamicVBO; }
    RecordingDynamicVBO& Dynamic() { return *static_cast<RecordingDynamicVBO*>(AcquireDynamicVertexBuffer(*this)); }

    struct Draw
    {
        GfxBuffer* indexBuffer;
        int streamCount;
        std::vector<DrawBuffersRange> ranges;
        uint32_t channels;
    };
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource*, int streamCount, const DrawBuffersRange* ranges,
                     int rangeCount, VertexDeclaration*, uint32_t channels) override
    {
        draws.push_back(
            Draw{indexBuffer, streamCount, std::vector<DrawBuffersRange>(ranges, ranges + rangeCount), channels});
    }

    std::vector<Draw> draws;
};

constexpr uint32_t kPositionAndColor = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
constexpr uint32_t kPosition = 1u << kVertexChannelPosition;

// The world position of a vertex a dynamic chunk of positions holds.
Vector3f ChunkPosition(const RecordingDynamicVBO::Draw& draw, uint32_t vertex)
{
    Vector3f position;
    std::memcpy(&position, draw.vertices + sizeof(Vector3f) * vertex, sizeof(Vector3f));
    return position;
}

// A game object "Holder" with a mesh renderer and a mesh filter; meshes of eight positions with a triangle
// sub-mesh and a quad sub-mesh, one material "Plain".
class MeshRenderNodeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        m_Device = InstallTestDevice<DrawRecordingDevice>(kRenderingAPIMetal, kGfxRendererMetal);
        ASSERT_NE(m_Device, nullptr);
        m_Shader = NewTestObject<Shader>();
        m_Shader->SetName("Meshes/Test");
        m_Material = Material::CreateFromShader(*m_Shader, 0);
        // Ready, as a material that has drawn before: extraction jobs take only built records. Built for a
        // shader: the test's has no program, so the record is marked by hand.
        SharedMaterialData* data = m_Material->RetainSharedData();
        data->flags = SharedMaterialData::kBuilt;
        data->DropReference(kMemMaterial);
        m_GameObject = NewGameObject("Holder");
        m_Renderer = AddTestComponent<MeshRenderer>(*m_GameObject);
        m_Filter = AddTestComponent<MeshFilter>(*m_GameObject);
        m_Renderer->SetMaterialCount(1);
        m_Renderer->SetMaterialID(m_Material->GetInstanceID(), 0);
    }
    void TearDown() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObject(gameObject);
        DestroyGameObject(m_GameObject);
        for (Mesh* mesh : m_Meshes)
            Object::DestroyAndFree(mesh);
        Object::DestroyAndFree(m_Material);
        Object::DestroyAndFree(m_Shader);
        RemoveTestDevice(kGfxRendererMetal);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    // Sub-mesh 0: the triangle (0, 1, 2); sub-mesh 1: the quads (0..7). Awoken, so uploaded and numbered.
    Mesh* NewMesh()
    {
        Mesh* mesh = NewTestObject<Mesh>();
        m_Meshes.push_back(mesh);
        std::vector<Vector3f> positions;
        for (int i = 0; i < 8; i++)
            positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        EXPECT_TRUE(mesh->SetVertices(positions.data(), positions.size()));
        mesh->SetSubMeshCount(2, false);
        const int32_t triangle[] = {0, 1, 2};
        const int32_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0));
        EXPECT_TRUE(mesh->SetIndices(quads, 8, 1, kPrimitiveQuads, 0));
        mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return mesh;
    }
    // Two triangle sub-meshes, one after the other in the index buffer, over six positions: the mesh a
    // static batch combines two renderers' meshes into.
    Mesh* NewCombinedMesh()
    {
        Mesh* mesh = NewTestObject<Mesh>();
        m_Meshes.push_back(mesh);
        std::vector<Vector3f> positions;
        for (int i = 0; i < 6; i++)
            positions.emplace_back(static_cast<float>(i), 1.0f, 0.0f);
        EXPECT_TRUE(mesh->SetVertices(positions.data(), positions.size()));
        mesh->SetSubMeshCount(2, false);
        const int32_t first[] = {0, 1, 2};
        const int32_t second[] = {3, 4, 5};
        EXPECT_TRUE(mesh->SetIndices(first, 3, 0, kPrimitiveTriangles, 0));
        EXPECT_TRUE(mesh->SetIndices(second, 3, 1, kPrimitiveTriangles, 0));
        mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return mesh;
    }
    MeshRenderer* NewRenderer(Mesh* mesh, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        m_GameObjects.push_back(NewGameObject("Other"));
        static_cast<Transform*>(m_GameObjects.back()->FindTransform())->SetPosition(position);
        auto* renderer = AddTestComponent<MeshRenderer>(*m_GameObjects.back());
        renderer->SetMaterialCount(1);
        renderer->SetMaterialID(m_Material->GetInstanceID(), 0);
        renderer->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
        return renderer;
    }
    // The renderer's node at the queue's next index; -1 when it makes none.
    int32_t AddNode(RenderNodeQueue& queue, MeshRenderer& renderer)
    {
        const auto index = queue.GetNodeCount();
        EXPECT_TRUE(queue.nodes.resize_fill(index + 1, RenderNode{}, true));
        if (!m_Allocator)
            m_Allocator = std::make_unique<PageBumpAllocator>(queue.pages);
        const int32_t made =
            renderer.FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{0.0f, index, m_Allocator.get()});
        if (made < 0)
            queue.nodes.resize(index, true);
        return made;
    }
    static const MeshRenderNodeData& DataOf(const RenderNode& node)
    {
        return *static_cast<const MeshRenderNodeData*>(node.customData);
    }

    DrawRecordingDevice* m_Device = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    GameObject* m_GameObject = nullptr;
    MeshRenderer* m_Renderer = nullptr;
    MeshFilter* m_Filter = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<Mesh*> m_Meshes;
    std::unique_ptr<PageBumpAllocator> m_Allocator;
};

TEST_F(MeshRenderNodeTest, WithoutAMeshThereIsNoNode)
{
    RenderNodeQueue queue(kMemTempAlloc);
    EXPECT_EQ(AddNode(queue, *m_Renderer), -1);

    Mesh* mesh = NewMesh();
    m_Filter->SetMesh(mesh->GetInstanceID());
    EXPECT_EQ(AddNode(queue, *m_Renderer), 0);
    // Removing the filter leaves the renderer with mesh ID 0, and no node.
    m_Filter->OnRemovedFromGameObject();
    EXPECT_EQ(m_Renderer->GetSharedMeshID(), 0);
    EXPECT_EQ(AddNode(queue, *m_Renderer), -1);
    // A mesh destroyed under the renderer is forgotten.
    m_Filter->SetMesh(mesh->GetInstanceID());
    m_Meshes.clear();
    Object::DestroyAndFree(mesh);
    EXPECT_EQ(m_Renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(AddNode(queue, *m_Renderer), -1);
    EXPECT_EQ(queue.GetNodeCount(), 1u);
}

TEST_F(MeshRenderNodeTest, TheNodeHoldsBothMeshesUntilReleasedAndDrawsTheAskedSubMesh)
{
    Mesh* mesh = NewMesh();
    Mesh* streams = NewMesh();
    m_Renderer->m_AdditionalVertexStreams = PPtr<Mesh>(streams);
    m_Renderer->SetSharedMesh(mesh->GetInstanceID());
    // An edit after the awake: the node's fill uploads it.
    const Vector3f moved[8] = {};
    ASSERT_TRUE(mesh->SetVertices(moved, 8));
    const int32_t sharedCount = mesh->GetSharedMeshData().GetRefCount();
    {
        RenderNodeQueue queue(kMemTempAlloc);
        ASSERT_EQ(AddNode(queue, *m_Renderer), 0);
        EXPECT_EQ(mesh->GetStateBits() & (Mesh::kVerticesDirty | Mesh::kIndicesDirty), 0);
        const RenderNode& node = queue.GetNode(0);
        EXPECT_EQ(node.meshId, mesh->GetMeshIndex());
        EXPECT_NE(node.meshId, 0u);
        EXPECT_EQ(node.batchFlags, uint32_t(RenderNode::kMayJoinGroup | RenderNode::kMayDrawInstanced));
        EXPECT_EQ(node.materialCount, 1);
        const MeshRenderNodeData& data = DataOf(node);
        EXPECT_EQ(data.sharedData, &mesh->GetSharedMeshData());
        EXPECT_EQ(data.additionalSharedData, &streams->GetSharedMeshData());
        EXPECT_EQ(data.renderingData, &mesh->GetRenderingData());
        EXPECT_EQ(data.additionalRenderingData, &streams->GetRenderingData());
        EXPECT_EQ(data.rendererInstanceID, m_Renderer->GetInstanceID());
        EXPECT_EQ(mesh->GetSharedMeshData().GetRefCount(), sharedCount + 1);
        EXPECT_EQ(mesh->GetRenderingData().GetRefCount(), 2);

        // Sub-mesh 5 of 2 draws the last one; quads are drawn as their triangle list.
        for (uint32_t subMesh : {0u, 1u, 5u})
            DrawMeshNode(*m_Device, node, subMesh, kPositionAndColor);
        ASSERT_EQ(m_Device->draws.size(), 3u);
        const DrawRecordingDevice::Draw& triangle = m_Device->draws[0];
        EXPECT_EQ(triangle.indexBuffer, mesh->GetRenderingData().indexBuffer);
        // One stream of each mesh, and the default stream for the colours neither has (this device binds
        // colours whatever the mesh holds).
        EXPECT_EQ(triangle.streamCount, 3);
        EXPECT_EQ(triangle.channels, kPositionAndColor);
        ASSERT_EQ(triangle.ranges.size(), 1u);
        EXPECT_EQ(triangle.ranges[0].topology, kPrimitiveTriangles);
        EXPECT_EQ(triangle.ranges[0].indexCount, 3u);
        for (size_t i : {1, 2})
        {
            ASSERT_EQ(m_Device->draws[i].ranges.size(), 1u);
            EXPECT_EQ(m_Device->draws[i].ranges[0].topology, kPrimitiveTriangles);
            EXPECT_EQ(m_Device->draws[i].ranges[0].indexCount, 12u);
            EXPECT_EQ(m_Device->draws[i].ranges[0].firstIndexByte, mesh->GetSubMesh(1).expandedFirstByte);
        }
    }
    EXPECT_EQ(mesh->GetSharedMeshData().GetRefCount(), sharedCount);
    EXPECT_EQ(mesh->GetRenderingData().GetRefCount(), 1);
    EXPECT_EQ(streams->GetRenderingData().GetRefCount(), 1);
}

TEST_F(MeshRenderNodeTest, AStaticallyBatchedNodeMayJoinGroupsButNotInstancing)
{
    m_Renderer->SetSharedMesh(NewMesh()->GetInstanceID());
    m_Renderer->SetMaterialCount(2);
    m_Renderer->SetMaterialID(m_Material->GetInstanceID(), 1);
    m_Renderer->m_RendererData.staticBatchSubMeshCount = 2;
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_EQ(AddNode(queue, *m_Renderer), 0);
    EXPECT_EQ(queue.GetNode(0).batchFlags, uint32_t(RenderNode::kMayJoinGroup));
    EXPECT_EQ(queue.GetNode(0).staticBatchSubMeshCount, 2);
}

TEST_F(MeshRenderNodeTest, ANodeKeepsDrawingWhatItWasMadeWithAfterTheMeshChanges)
{
    Mesh* mesh = NewMesh();
    m_Renderer->SetSharedMesh(mesh->GetInstanceID());
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_EQ(AddNode(queue, *m_Renderer), 0);
    const int32_t bigger[] = {0, 1, 2, 2, 3, 4};
    ASSERT_TRUE(mesh->SetIndices(bigger, 6, 0, kPrimitiveTriangles, 0));
    ASSERT_EQ(AddNode(queue, *m_Renderer), 1);
    DrawMeshNode(*m_Device, queue.GetNode(0), 0, kPositionAndColor);
    DrawMeshNode(*m_Device, queue.GetNode(1), 0, kPositionAndColor);
    ASSERT_EQ(m_Device->draws.size(), 2u);
    EXPECT_EQ(m_Device->draws[0].ranges[0].indexCount, 3u);
    EXPECT_EQ(m_Device->draws[1].ranges[0].indexCount, 6u);
}

TEST_F(MeshRenderNodeTest, TheBatchCallbackDrawsEveryNodeOfTheBatchThroughItsCallback)
{
    Mesh* mesh = NewMesh();
    RenderNodeQueue queue(kMemTempAlloc);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(AddNode(queue, *NewRenderer(mesh)), i);
    EXPECT_EQ(queue.GetNode(1).renderCallback, RenderNodeCallback(&DrawMeshNode));
    EXPECT_EQ(queue.GetNode(1).renderBatchCallback, RenderNodeBatchCallback(&DrawMeshNodeBatch));
    // Without a pass the node callback draws nothing.
    DrawMeshNode(queue.GetNodes(), 0, nullptr, 0);
    EXPECT_TRUE(m_Device->draws.empty());

    // Neighbours of different topologies do not batch: each node is drawn by itself, with its sub-mesh.
    static std::vector<BatchEntry> s_Drawn;
    s_Drawn.clear();
    for (uint32_t i = 0; i < 3; ++i)
        queue.GetNode(i).renderCallback = [](const RenderNode*, uint32_t node, const void*, uint32_t subMesh) {
            s_Drawn.push_back(BatchEntry{node, subMesh});
        };
    const BatchEntry entries[] = {{0, 0}, {2, 1}, {1, 0}};
    DrawMeshNodeBatch(*m_Device, queue.GetNodes(), RenderNodeBatch{entries, 3, nullptr, true}, kPositionAndColor,
                      nullptr);
    ASSERT_EQ(s_Drawn.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(s_Drawn[i].nodeIndex, entries[i].nodeIndex);
        EXPECT_EQ(s_Drawn[i].subMeshIndex, entries[i].subMeshIndex);
    }
}

TEST_F(MeshRenderNodeTest, TwoSmallMeshesOfOneMaterialAreTransformedIntoOneDynamicDraw)
{
    Mesh* mesh = NewMesh();
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_EQ(AddNode(queue, *NewRenderer(mesh, Vector3f(10.0f, 0.0f, 0.0f))), 0);
    ASSERT_EQ(AddNode(queue, *NewRenderer(mesh, Vector3f(20.0f, 0.0f, 0.0f))), 1);
    EXPECT_EQ(DataOf(queue.GetNode(0)).batch.mesh, &mesh->GetSharedMeshData());
    EXPECT_EQ(DataOf(queue.GetNode(0)).batch.staticBatch, nullptr);
    const BatchEntry entries[] = {{0, 0}, {1, 0}};
    DrawMeshNodeBatch(*m_Device, queue.GetNodes(), RenderNodeBatch{entries, 2, nullptr, true}, kPosition, nullptr);

    EXPECT_TRUE(m_Device->draws.empty());
    RecordingDynamicVBO& vbo = m_Device->Dynamic();
    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = vbo.draws[0];
    EXPECT_EQ(vbo.requests[0].stride, 12u);
    EXPECT_EQ(draw.vertexCount, 6u);
    ASSERT_EQ(draw.indexCount, 6u);
    // Both triangles in world space, the second one's indices after the first one's vertices.
    for (uint32_t v = 0; v < 6; ++v)
    {
        EXPECT_EQ(ChunkPosition(draw, v).x, (v < 3 ? 10.0f : 20.0f) + float(v % 3)) << v;
        EXPECT_EQ(draw.indices[v], v);
    }
    // The batch gave back every reference it took; the mesh and the two nodes hold theirs.
    EXPECT_EQ(mesh->GetSharedMeshData().GetRefCount(), 3);
}

TEST_F(MeshRenderNodeTest, AStaticallyBatchedPairDrawsItsCombinedRangeInOneCall)
{
    Mesh* combined = NewCombinedMesh();
    Mesh* other = NewCombinedMesh();
    const struct
    {
        Mesh* mesh;
        uint16_t firstSubMesh;
    } batched[] = {{combined, 0}, {combined, 1}, {other, 0}};
    RenderNodeQueue queue(kMemTempAlloc);
    for (const auto& b : batched)
    {
        MeshRenderer* renderer = NewRenderer(b.mesh);
        renderer->m_RendererData.staticBatchFirstSubMesh = b.firstSubMesh;
        renderer->m_RendererData.staticBatchSubMeshCount = 1;
        ASSERT_GE(AddNode(queue, *renderer), 0);
    }
    const MeshNodeBatchSource& source = DataOf(queue.GetNode(1)).batch;
    EXPECT_NE(source.staticBatch, nullptr);
    EXPECT_EQ(source.staticBatchId, combined->GetInstanceID());
    EXPECT_EQ(DataOf(queue.GetNode(2)).batch.staticBatchId, other->GetInstanceID());

    // The loop hands each node its batch's sub-mesh.
    const BatchEntry entries[] = {{0, 0}, {1, 1}, {2, 0}};
    DrawMeshNodeBatch(*m_Device, queue.GetNodes(), RenderNodeBatch{entries, 3, nullptr, true}, kPosition, nullptr);
    ASSERT_EQ(m_Device->draws.size(), 2u);
    const DrawRecordingDevice::Draw& pair = m_Device->draws[0];
    EXPECT_EQ(pair.indexBuffer, combined->GetRenderingData().indexBuffer);
    ASSERT_EQ(pair.ranges.size(), 1u);
    EXPECT_EQ(pair.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(pair.ranges[0].firstIndexByte, 0u);
    EXPECT_EQ(pair.ranges[0].indexCount, 6u);
    EXPECT_EQ(pair.ranges[0].firstVertex, 0u);
    EXPECT_EQ(pair.ranges[0].vertexCount, 6u);
    EXPECT_EQ(m_Device->draws[1].indexBuffer, other->GetRenderingData().indexBuffer);
    EXPECT_TRUE(m_Device->Dynamic().draws.empty());
}

TEST_F(MeshRenderNodeTest, NodesWithoutStreamsOrWithExtraStreamsAreNotBatched)
{
    Mesh* mesh = NewMesh();
    Mesh* empty = NewTestObject<Mesh>();
    m_Meshes.push_back(empty);
    MeshRenderer* withStreams = NewRenderer(mesh);
    withStreams->m_AdditionalVertexStreams = PPtr<Mesh>(NewMesh());
    withStreams->UpdateCachedMeshes();
    RenderNodeQueue queue(kMemTempAlloc);
    for (MeshRenderer* renderer : {NewRenderer(empty), NewRenderer(mesh), withStreams, NewRenderer(mesh)})
        ASSERT_GE(AddNode(queue, *renderer), 0);

    static std::vector<uint32_t> s_Alone;
    s_Alone.clear();
    for (uint32_t i = 0; i < 4; ++i)
        queue.GetNode(i).renderCallback = [](const RenderNode*, uint32_t node, const void*, uint32_t)
        { s_Alone.push_back(node); };
    const BatchEntry entries[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    DrawMeshNodeBatch(*m_Device, queue.GetNodes(), RenderNodeBatch{entries, 4, nullptr, true}, kPosition, nullptr);
    // Nothing for the mesh without vertices; the extra streams keep their node and its neighbours apart.
    EXPECT_EQ(s_Alone, std::vector<uint32_t>({1, 2, 3}));
    EXPECT_TRUE(m_Device->Dynamic().draws.empty());
    EXPECT_TRUE(m_Device->draws.empty());
}

TEST_F(MeshRenderNodeTest, ANodeMadeBeforeAnEditBatchesTheVerticesItWasMadeWith)
{
    Mesh* mesh = NewMesh();
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_EQ(AddNode(queue, *NewRenderer(mesh)), 0);
    std::vector<Vector3f> raised;
    for (int i = 0; i < 8; i++)
        raised.emplace_back(static_cast<float>(i), 5.0f, 0.0f);
    ASSERT_TRUE(mesh->SetVertices(raised.data(), raised.size()));
    ASSERT_EQ(AddNode(queue, *NewRenderer(mesh)), 1);

    const BatchEntry entries[] = {{0, 0}, {1, 0}};
    DrawMeshNodeBatch(*m_Device, queue.GetNodes(), RenderNodeBatch{entries, 2, nullptr, true}, kPosition, nullptr);
    ASSERT_EQ(m_Device->Dynamic().draws.size(), 1u);
    const RecordingDynamicVBO::Draw& draw = m_Device->Dynamic().draws[0];
    ASSERT_EQ(draw.vertexCount, 6u);
    for (uint32_t v = 0; v < 6; ++v)
        EXPECT_EQ(ChunkPosition(draw, v).y, v < 3 ? 0.0f : 5.0f) << v;
}

TEST_F(MeshRenderNodeTest, TheJobFormLeavesRenderersThatNeedTheMainThreadToIt)
{
    Mesh* clean = NewMesh();
    Mesh* dirty = NewMesh();
    Mesh* dirtyStreams = NewMesh();
    // 0 ready, 1 a mesh to upload, 2 additional streams to upload, 3 a dirty transform, 4 a material never
    // built, 5 without a mesh.
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 6; ++i)
    {
        renderers.push_back(NewRenderer(i == 1 ? dirty : (i == 5 ? nullptr : clean)));
        if (i == 2)
        {
            renderers.back()->m_AdditionalVertexStreams = PPtr<Mesh>(dirtyStreams);
            renderers.back()->UpdateCachedMeshes();
        }
        renderers.back()->GetWorldAABB();
    }
    Material* unbuilt = Material::CreateFromShader(*m_Shader, 0);
    renderers[4]->SetMaterialID(unbuilt->GetInstanceID(), 0);
    renderers[3]->transformDirty = true;
    const Vector3f moved[8] = {};
    ASSERT_TRUE(dirty->SetVertices(moved, 8));
    ASSERT_TRUE(dirtyStreams->SetVertices(moved, 8));

    std::vector<RendererSceneItem> items(renderers.size());
    std::vector<int32_t> visible;
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        items[i].renderer = renderers[i];
        visible.push_back(int32_t(i));
    }
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_TRUE(queue.nodes.resize_fill(items.size(), RenderNode{}, true));
    auto extraction = std::make_unique<RenderNodeExtraction>();
    RenderNodeJobState state;
    state.nodes = queue.GetNodes();
    state.allocator.emplace(queue.pages);
    state.extraction = extraction.get();
    state.list = RendererSource{nullptr, items.data(), items.size()};
    state.visibleIndices = visible.data();
    state.visibleCount = visible.size();
    state.endPosition = visible.size();
    ExtractMeshNodesOnJob(state);
    EXPECT_EQ(state.position, 6u);
    EXPECT_EQ(state.writeIndex, 1u);
    std::vector<uint32_t> deferred;
    for (const DeferredRenderNode& entry : state.deferred)
        deferred.push_back(entry.position);
    EXPECT_EQ(deferred, std::vector<uint32_t>({1, 2, 3, 4}));
    EXPECT_EQ(queue.GetNode(0).renderer, renderers[0]);
    // The job changed nothing it left behind.
    EXPECT_NE(dirty->GetStateBits() & Mesh::kVerticesDirty, 0);
    EXPECT_NE(dirtyStreams->GetStateBits() & Mesh::kVerticesDirty, 0);
    EXPECT_TRUE(renderers[3]->transformDirty);

    for (uint32_t position : deferred)
    {
        state.position = position;
        state.endPosition = position + 1;
        ExtractMeshNodesOnMainThread(state);
    }
    EXPECT_EQ(state.writeIndex, 5u);
    EXPECT_EQ(dirty->GetStateBits() & Mesh::kVerticesDirty, 0);
    EXPECT_EQ(dirtyStreams->GetStateBits() & Mesh::kVerticesDirty, 0);
    EXPECT_FALSE(renderers[3]->transformDirty);
    for (uint32_t i = 1; i < 5; ++i)
        EXPECT_EQ(queue.GetNode(i).renderer, renderers[i]);
    queue.nodes.resize(state.writeIndex, true);
    for (GameObject* gameObject : m_GameObjects)
        DestroyGameObject(gameObject);
    m_GameObjects.clear();
    Object::DestroyAndFree(unbuilt);
}
} // namespace
