#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/MeshFilter.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"

namespace
{
// A game object "Holder" with a mesh renderer, then a mesh filter, and a listener; two meshes of three
// vertices, "Quad" and "Streams".
class MeshFilterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_GameObject = NewGameObject("Holder");
        m_Listener = AddTestComponent<MessageListener>(*m_GameObject);
        m_Renderer = AddTestComponent<MeshRenderer>(*m_GameObject);
        m_Filter = AddTestComponent<MeshFilter>(*m_GameObject);
        m_Mesh = NewMesh("Quad");
        m_Streams = NewMesh("Streams");
        m_Listener->heard.clear();
    }
    void TearDown() override
    {
        DestroyGameObject(m_GameObject);
        for (Mesh* mesh : m_Meshes)
            Object::DestroyAndFree(mesh);
    }

    Mesh* NewMesh(const char* name)
    {
        Mesh* mesh = NewTestObject<Mesh>();
        mesh->SetName(name);
        const Vector3f vertices[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
        EXPECT_TRUE(mesh->SetVertices(vertices, 3));
        m_Meshes.push_back(mesh);
        return mesh;
    }
    Mesh* Track(Mesh* mesh)
    {
        if (mesh != nullptr && std::find(m_Meshes.begin(), m_Meshes.end(), mesh) == m_Meshes.end())
            m_Meshes.push_back(mesh);
        return mesh;
    }
    int FilterChanges() const
    {
        return static_cast<int>(std::count(m_Listener->heard.begin(), m_Listener->heard.end(), "OnMeshFilterChanged"));
    }

    GameObject* m_GameObject = nullptr;
    MessageListener* m_Listener = nullptr;
    MeshRenderer* m_Renderer = nullptr;
    MeshFilter* m_Filter = nullptr;
    Mesh* m_Mesh = nullptr;
    Mesh* m_Streams = nullptr;
    std::vector<Mesh*> m_Meshes;
};

TEST_F(MeshFilterTest, TheFiltersMeshReachesTheRendererAndIsAnnounced)
{
    m_Filter->SetMesh(m_Mesh->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetSharedMeshID(), m_Mesh->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetCachedMesh(), m_Mesh);
    EXPECT_EQ(FilterChanges(), 1);
    m_Filter->PushMeshToRenderer();
    EXPECT_EQ(FilterChanges(), 2);
}

TEST_F(MeshFilterTest, InstantiatingTwiceGivesOneCopyMadeForThisFilter)
{
    m_Filter->SetMesh(m_Mesh->GetInstanceID());
    m_Listener->heard.clear();
    Mesh* instance = Track(m_Filter->GetInstantiatedMesh());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, m_Mesh);
    EXPECT_STREQ(instance->GetName(), "Quad Instance");
    EXPECT_EQ(instance->GetVertexCount(), 3u);
    EXPECT_EQ(instance->GetInstantiatingFilter(), m_Filter->GetInstanceID());
    EXPECT_EQ(m_Filter->GetSharedMeshID(), instance->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetCachedMesh(), instance);

    EXPECT_EQ(m_Filter->GetInstantiatedMesh(), instance);
    EXPECT_EQ(FilterChanges(), 1);
    EXPECT_STREQ(m_Mesh->GetName(), "Quad");
}

TEST_F(MeshFilterTest, AMeshWhoseVertexDataWasReleasedIsLeftAloneForAnEmptyMeshOfTheFilter)
{
    m_Mesh->GetWritableSharedMeshData().m_VertexData.FreeData();
    m_Filter->SetMesh(m_Mesh->GetInstanceID());
    Mesh* instance = Track(m_Filter->GetInstantiatedMesh());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, m_Mesh);
    EXPECT_STREQ(instance->GetName(), "Holder");
    EXPECT_EQ(instance->GetVertexCount(), 0u);
    EXPECT_EQ(instance->GetInstantiatingFilter(), m_Filter->GetInstanceID());
    EXPECT_STREQ(m_Mesh->GetName(), "Quad");
    EXPECT_EQ(m_Mesh->GetVertexCount(), 3u);
    EXPECT_EQ(m_Mesh->GetInstantiatingFilter(), 0);
}

TEST_F(MeshFilterTest, AFilterWithoutAMeshInstantiatesANewOne)
{
    Mesh* instance = Track(m_Filter->GetInstantiatedMesh());
    ASSERT_NE(instance, nullptr);
    EXPECT_STREQ(instance->GetName(), "Holder");
    EXPECT_EQ(m_Renderer->GetCachedMesh(), instance);
}

TEST_F(MeshFilterTest, ANewMeshClearsTheStaticBatchOfTheOldOne)
{
    m_Filter->SetMesh(m_Mesh->GetInstanceID());
    m_Renderer->SetMaterialCount(2);
    m_Renderer->m_RendererData.staticBatchFirstSubMesh = 3;
    m_Renderer->m_RendererData.staticBatchSubMeshCount = 2;
    EXPECT_EQ(m_Renderer->GetStaticBatchMeshID(), m_Mesh->GetInstanceID());
    m_Filter->SetMesh(m_Mesh->GetInstanceID());
    EXPECT_EQ(m_Renderer->m_RendererData.staticBatchSubMeshCount, 2);

    m_Filter->SetMesh(m_Streams->GetInstanceID());
    EXPECT_EQ(m_Renderer->m_RendererData.staticBatchFirstSubMesh, 0);
    EXPECT_EQ(m_Renderer->m_RendererData.staticBatchSubMeshCount, 0);
    EXPECT_EQ(m_Renderer->GetStaticBatchMeshID(), 0);
}

TEST_F(MeshFilterTest, BothMeshesMessagesReachTheRenderer)
{
    m_Renderer->m_AdditionalVertexStreams = PPtr<Mesh>(m_Streams);
    m_Filter->SetMesh(m_Mesh->GetInstanceID());
    ASSERT_EQ(m_Renderer->GetCachedAdditionalMesh(), m_Streams);
    for (Mesh* mesh : {m_Mesh, m_Streams})
    {
        m_Renderer->GetWorldAABB();
        ASSERT_FALSE(m_Renderer->boundsDirty || m_Renderer->transformDirty);
        mesh->NotifyUsers(kOnDidModifyMesh);
        EXPECT_TRUE(m_Renderer->boundsDirty && m_Renderer->transformDirty) << mesh->GetName();
    }
    m_Renderer->GetWorldAABB();
    m_Mesh->NotifyUsers(kOnDidModifyMeshBounds);
    EXPECT_TRUE(m_Renderer->boundsDirty);

    m_Meshes.erase(std::find(m_Meshes.begin(), m_Meshes.end(), m_Mesh));
    Object::DestroyAndFree(m_Mesh);
    EXPECT_EQ(m_Renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(m_Renderer->GetCachedAdditionalMesh(), nullptr);
}

TEST_F(MeshFilterTest, RemovingTheFilterLeavesTheRendererWithoutAMesh)
{
    m_Filter->SetMesh(m_Mesh->GetInstanceID());
    // As component destruction does: the component hears of it while still attached.
    m_Filter->OnRemovedFromGameObject();
    m_GameObject->RemoveComponentAtIndex(static_cast<size_t>(m_GameObject->GetComponentIndex(m_Filter)));
    Object::DestroyAndFree(m_Filter);
    EXPECT_EQ(m_Renderer->GetSharedMeshID(), 0);
    EXPECT_EQ(m_Renderer->GetCachedMesh(), nullptr);
    m_Renderer->boundsDirty = true;
    EXPECT_FLOAT_EQ(m_Renderer->GetLocalAABB().m_Extent.x, 0.0f);
    EXPECT_EQ(FilterChanges(), 2);
}

TEST_F(MeshFilterTest, LocalBoundsComeFromTheMeshOrFromItsBatchedSubMeshes)
{
    m_Mesh->RecalculateBounds();
    m_Filter->SetMesh(m_Mesh->GetInstanceID());
    EXPECT_FLOAT_EQ(m_Renderer->GetLocalAABB().m_Center.x, 0.5f);
    EXPECT_FLOAT_EQ(m_Renderer->GetLocalAABB().m_Extent.y, 0.5f);

    SharedMeshData& data = m_Mesh->GetWritableSharedMeshData();
    data.m_SubMeshes.resize_fill(3, SubMesh());
    data.m_SubMeshes[1].localAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    data.m_SubMeshes[2].localAABB = AABB(Vector3f(4, 0, 0), Vector3f(1, 2, 1));

    m_Renderer->SetMaterialCount(2);
    m_Renderer->m_RendererData.staticBatchFirstSubMesh = 1;
    m_Renderer->m_RendererData.staticBatchSubMeshCount = 2;
    m_Renderer->boundsDirty = true;
    const AABB batched = m_Renderer->GetLocalAABB();
    EXPECT_FLOAT_EQ(batched.m_Center.x, 2.0f);
    EXPECT_FLOAT_EQ(batched.m_Extent.x, 3.0f);
    EXPECT_FLOAT_EQ(batched.m_Extent.y, 2.0f);
    m_Renderer->m_RendererData.staticBatchSubMeshCount = 1;
    m_Renderer->boundsDirty = true;
    EXPECT_FLOAT_EQ(m_Renderer->GetLocalAABB().m_Extent.x, 1.0f);
}
} // namespace

namespace
{
using namespace objecttransfertests;

// The filter's stored form before the mesh field had its present name.
struct OldMeshFilterLayout
{
    PPtr<GameObject> gameObject;
    PPtr<Mesh> mesh;

    static const char* GetTypeString() { return "MeshFilter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(mesh, "m_LodMesh");
    }
};

TEST(MeshFilterTransfer, StoresItsMeshAfterTheComponentAndReadsTheOldName)
{
    MeshFilter* filter = ProduceNew<MeshFilter>();
    Mesh* mesh = ProduceNew<Mesh>();
    filter->SetMesh(mesh->GetInstanceID());
    StoredBytes expected(false);
    expected.PPtr(0).PPtr(mesh->GetInstanceID());
    EXPECT_EQ(Write(*filter), expected.Get());

    OldMeshFilterLayout old;
    old.mesh = PPtr<Mesh>(mesh);
    TypeTree tree;
    StoredTree(old, tree);
    MeshFilter* copy = ProduceNew<MeshFilter>();
    EXPECT_EQ(SafeRead(*copy, tree, expected.Get()), expected.Get().size());
    EXPECT_EQ(copy->GetSharedMeshID(), mesh->GetInstanceID());
    for (Object* object : {static_cast<Object*>(filter), static_cast<Object*>(copy), static_cast<Object*>(mesh)})
        Object::DestroyAndFree(object);
}

TEST(MeshRendererTransfer, StoresTheAdditionalStreamsAfterTheRendererFields)
{
    MeshRenderer* renderer = ProduceNew<MeshRenderer>();
    renderer->m_AdditionalVertexStreams = PPtr<Mesh>(4321);
    const Bytes written = Write(*renderer);
    ASSERT_EQ(written.size(), 120u);
    const Bytes last(written.end() - 12, written.end());
    StoredBytes expected(false);
    expected.PPtr(4321);
    EXPECT_EQ(last, expected.Get());

    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    renderer->TransferTypeTree(transfer);
    EXPECT_NE(Dump(tree).find("  m_AdditionalVertexStreams (PPtr<Mesh>) size=12 index=42 flags=0x1\n"),
              std::string::npos);
    MeshRenderer* copy = ProduceNew<MeshRenderer>();
    EXPECT_EQ(Read(*copy, written, false), written.size());
    EXPECT_EQ(copy->m_AdditionalVertexStreams.GetInstanceID(), 4321);
    Object::DestroyAndFree(renderer);
    Object::DestroyAndFree(copy);
}
} // namespace
