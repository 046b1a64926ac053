#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Mesh/MeshTransfer.h"
#include "Runtime/Graphics/tests/InertPhysics.h"
#include "Runtime/Testing/LogCapture.h"

using namespace objecttransfertests;

namespace
{
// Records the baked meshes handed over, in order.
class BakedPhysics : public InertPhysics
{
public:
    void* CreateMeshFromSource(Object&, CookedMeshKind) override { return nullptr; }
    void ReleaseTriangleMesh(void*) override {}
    void ReleaseConvexMesh(void*) override {}
    void* CreateMeshFromCookedData(CookedMeshKind kind, const void* bytes, size_t size) override
    {
        const uint8_t* b = static_cast<const uint8_t*>(bytes);
        calls.push_back(std::to_string(kind) + ":" + std::string(b, b + size));
        return &handles[kind];
    }

    std::vector<std::string> calls;
    int handles[2] = {};
};

constexpr uint16_t kIndices[] = {0, 1, 2, 1, 2, 3, 0};
constexpr float kPositions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// The hand-assembled stored mesh: two sub-meshes, a blend shape, a bind pose, bone names, a skin and
// four positions; an empty compressed form; baked meshes as given.
Bytes Fixture(bool bigEndian, const std::string& convex = "", const std::string& triangle = "")
{
    StoredBytes b(bigEndian);
    const auto f = [&b](float value) { b.U32(Bits(value)); };
    b.String("Quad");
    b.U32(2);
    b.U32(0).U32(3).U32(0).U32(0).U32(3);
    for (float v : {0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f})
        f(v);
    b.U32(6).U32(4).U32(1).U32(0).U32(4);
    for (float v : {0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f})
        f(v);
    // Blend shapes: one vertex, one frame, one channel, one weight.
    b.U32(1);
    for (float v : {0.1f, 0.2f, 0.3f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f})
        f(v);
    b.U32(2);
    b.U32(1).U32(0).U32(1).Value(1, 1).Value(0, 1).Value(0, 2);
    b.U32(1).String("smile").U32(0xABCD1234).U32(0).U32(1);
    b.U32(1);
    f(100.0f);
    // One bind pose, row by row: e03 = 5 (translation x), e13 = 6.
    b.U32(1);
    for (float v : {1.0f, 0.0f, 0.0f, 5.0f, 0.0f, 1.0f, 0.0f, 6.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f})
        f(v);
    b.U32(2).U32(111).U32(222).U32(333);
    b.Value(0, 1).Value(1, 1).Value(0, 1).Value(1, 1);
    b.U32(sizeof(kIndices));
    for (uint16_t index : kIndices)
        b.Value(index, 2);
    b.Value(0, 2);
    b.U32(4);
    for (int v = 0; v < 4; v++)
    {
        for (float w : {0.75f, 0.25f, 0.0f, 0.0f})
            f(w);
        b.U32(v).U32(v + 1).U32(0).U32(0);
    }
    // Vertex data: positions only, one stream of stride 12.
    b.U32(1).U32(4).U32(8);
    b.Value(0, 1).Value(0, 1).Value(0, 1).Value(3, 1);
    for (int c = 1; c < 8; c++)
        b.U32(0);
    b.U32(sizeof(kPositions));
    for (float v : kPositions)
        f(v);
    // The empty compressed form: float, float, float, float, int, int, int, float, int, int vectors.
    for (char form : std::string("ffffiiifii"))
    {
        b.U32(0);
        if (form == 'f')
            b.U32(0).U32(0);
        b.U32(0).U32(0);
    }
    b.U32(0);
    for (float v : {0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f})
        f(v);
    b.U32(4);
    for (const std::string* baked : {&convex, &triangle})
    {
        b.U32(static_cast<uint32_t>(baked->size()));
        for (char c : *baked)
            b.Value(static_cast<uint8_t>(c), 1);
        for (size_t i = baked->size(); i % 4 != 0; i++)
            b.Value(0, 1);
    }
    return b.Get();
}

class MeshTransfer : public testing::Test
{
protected:
    void TearDown() override
    {
        SetPhysicsInterfaceInstance(nullptr);
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
    }
    Mesh& NewMesh()
    {
        m_Objects.push_back(ProduceNew<Mesh>());
        return *static_cast<Mesh*>(m_Objects.back());
    }
    static TypeTree Tree(Mesh& mesh)
    {
        TypeTree tree;
        GenerateTypeTree(mesh, tree, 0);
        return tree;
    }
    static void ExpectFixture(Mesh& mesh)
    {
        const SharedMeshData& shared = mesh.GetSharedMeshData();
        EXPECT_STREQ(mesh.GetName(), "Quad");
        ASSERT_EQ(mesh.SubMeshCount(), 2u);
        EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 6u);
        EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 4u);
        EXPECT_EQ(mesh.GetSubMesh(1).topology, kPrimitiveTriangleStrip);
        EXPECT_EQ(mesh.GetSubMesh(0).localAABB.m_Extent.x, 0.5f);
        const BlendShapeData& shapes = mesh.GetBlendShapeData();
        ASSERT_EQ(shapes.vertices.size(), 1u);
        EXPECT_EQ(shapes.vertices[0].vertex.y, 0.2f);
        EXPECT_EQ(shapes.vertices[0].index, 2u);
        ASSERT_EQ(shapes.shapes.size(), 1u);
        EXPECT_TRUE(shapes.shapes[0].hasNormals);
        EXPECT_FALSE(shapes.shapes[0].hasTangents);
        ASSERT_EQ(shapes.channels.size(), 1u);
        EXPECT_STREQ(shapes.channels[0].name.c_str(), "smile");
        EXPECT_EQ(shapes.channels[0].nameHash, 0xABCD1234u);
        EXPECT_EQ(shapes.fullWeights[0], 100.0f);
        ASSERT_EQ(shared.m_BindPose.size(), 1u);
        EXPECT_EQ(shared.m_BindPose[0].Get(0, 3), 5.0f);
        EXPECT_EQ(shared.m_BindPose[0][13], 6.0f);
        EXPECT_EQ(mesh.GetBoneNameHashes().size(), 2u);
        EXPECT_EQ(mesh.GetRootBoneNameHash(), 333u);
        EXPECT_EQ(mesh.GetMeshCompression(), 0);
        EXPECT_TRUE(mesh.IsReadable());
        ASSERT_EQ(shared.m_IndexBuffer.size(), sizeof(kIndices));
        EXPECT_EQ(std::memcmp(shared.m_IndexBuffer.data(), kIndices, sizeof(kIndices)), 0);
        ASSERT_EQ(shared.m_Skin.size(), 4u);
        EXPECT_EQ(shared.m_Skin[3].weight[0], 0.75f);
        EXPECT_EQ(shared.m_Skin[3].boneIndex[1], 4);
        ASSERT_EQ(mesh.GetVertexCount(), 4u);
        std::vector<Vector3f> positions(4);
        mesh.GetVertices(positions.data());
        EXPECT_EQ(positions[3].x, 1.0f);
        EXPECT_EQ(positions[3].y, 1.0f);
        EXPECT_EQ(mesh.GetLocalAABB().m_Center.x, 0.5f);
        EXPECT_EQ(mesh.GetMeshUsageFlags(), 4);
    }

    std::vector<Object*> m_Objects;
};

TEST_F(MeshTransfer, TheFixtureReadsAlikeThroughEveryReadInBothByteOrdersAndWritesBackByteForByte)
{
    const Bytes little = Fixture(false);
    const TypeTree tree = Tree(NewMesh());
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const Bytes bytes = Fixture(bigEndian);
        Mesh& read = NewMesh();
        EXPECT_EQ(Read(read, bytes, bigEndian), bytes.size());
        ExpectFixture(read);
        EXPECT_EQ(Write(read), little);

        Mesh& converted = NewMesh();
        EXPECT_EQ(SafeRead(converted, tree, bytes, bigEndian ? kTransferOptionReadSwapped : 0), bytes.size());
        ExpectFixture(converted);
        EXPECT_EQ(Write(converted), little);
    }
}

TEST_F(MeshTransfer, TheTypeTreeIsTheSameCompressedOrNot)
{
    Mesh& plain = NewMesh();
    Mesh& compressed = NewMesh();
    compressed.SetMeshCompression(2);
    const std::string dump = Dump(Tree(plain));
    EXPECT_EQ(dump, Dump(Tree(compressed)));
    EXPECT_NE(dump.find("Base (Mesh) size=-1"), std::string::npos);
    EXPECT_NE(dump.find("m_CompressedMesh (CompressedMesh) size=-1"), std::string::npos);
    EXPECT_NE(dump.find("data (SubMesh) size=44"), std::string::npos);
    EXPECT_NE(dump.find("data (BoneInfluence) size=32"), std::string::npos);
    EXPECT_NE(dump.find("data (Matrix4x4f) size=64"), std::string::npos);
}

TEST_F(MeshTransfer, BakedMeshesReachThePhysicsModuleConvexFirst)
{
    BakedPhysics physics;
    SetPhysicsInterfaceInstance(&physics);
    for (bool bigEndian : {false, true})
    {
        physics.calls.clear();
        Mesh& mesh = NewMesh();
        const Bytes bytes = Fixture(bigEndian, "cvx", "tri-mesh");
        EXPECT_EQ(Read(mesh, bytes, bigEndian), bytes.size());
        EXPECT_EQ(physics.calls, (std::vector<std::string>{"1:cvx", "0:tri-mesh"}));
        EXPECT_EQ(mesh.GetCollisionData().GetConvexMesh(), &physics.handles[1]);
        EXPECT_EQ(mesh.GetCollisionData().GetTriangleMesh(), &physics.handles[0]);
        // Written back, the baked meshes are left out.
        EXPECT_EQ(Write(mesh), Fixture(false));
    }
    physics.calls.clear();
    Mesh& mesh = NewMesh();
    const TypeTree tree = Tree(mesh);
    const Bytes bytes = Fixture(false, "", "t");
    EXPECT_EQ(SafeRead(mesh, tree, bytes), bytes.size());
    EXPECT_EQ(physics.calls, (std::vector<std::string>{"0:t"}));
    EXPECT_EQ(mesh.GetCollisionData().GetConvexMesh(), nullptr);
}

TEST_F(MeshTransfer, ACompressedMeshStoresOnlyItsCompressedFormAndReadsBackItsQuantizedGeometry)
{
    Mesh& source = NewMesh();
    ASSERT_EQ(Read(source, Fixture(false), false), Fixture(false).size());
    source.SetMeshCompression(1);
    const Bytes bytes = Write(source);
    EXPECT_LT(bytes.size(), Fixture(false).size() + 200);

    Mesh& read = NewMesh();
    EXPECT_EQ(Read(read, bytes, false), bytes.size());
    EXPECT_EQ(read.GetMeshCompression(), 1);
    const SharedMeshData& shared = read.GetSharedMeshData();
    ASSERT_EQ(shared.m_IndexBuffer.size(), sizeof(kIndices));
    EXPECT_EQ(std::memcmp(shared.m_IndexBuffer.data(), kIndices, sizeof(kIndices)), 0);
    ASSERT_EQ(read.GetVertexCount(), 4u);
    std::vector<Vector3f> positions(4);
    read.GetVertices(positions.data());
    EXPECT_EQ(positions[3].x, 1.0f);
    ASSERT_EQ(shared.m_Skin.size(), 4u);
    EXPECT_FLOAT_EQ(shared.m_Skin[0].weight[0], 23 / 31.0f);
    EXPECT_FLOAT_EQ(shared.m_Skin[0].weight[1], 8 / 31.0f);
    // Writing again compresses the same way.
    EXPECT_EQ(Write(read), bytes);

    // A clone in memory carries the exact geometry.
    Mesh& clone = NewMesh();
    const Bytes copied = Write(source, kTransferCopyingInMemory);
    EXPECT_EQ(Read(clone, copied, false, kTransferCopyingInMemory), copied.size());
    EXPECT_EQ(clone.GetSharedMeshData().m_Skin[0].weight[0], 0.75f);
}

// Old layouts as their stored type trees describe them.
template <bool kWithStrip> struct VersionOneSubMesh
{
    uint32_t firstByte = 0, indexCount = 0;
    int32_t topology = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    AABB localAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    uint32_t isTriStrip = 0;

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(topology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
        if constexpr (kWithStrip)
            transfer.Transfer(isTriStrip, "isTriStrip");
    }
};

template <bool kWithStrip> struct VersionOneMesh
{
    EngineString m_Name;
    std::vector<VersionOneSubMesh<kWithStrip>> m_SubMeshes;

    static const char* GetTypeString() { return "Mesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(8);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_SubMeshes, "m_SubMeshes");
    }
};

template <bool kWithStrip> TypeTree VersionOneTree()
{
    VersionOneMesh<kWithStrip> layout;
    TypeTree tree;
    StoredTree(layout, tree);
    return tree;
}

TEST_F(MeshTransfer, VersionOneSubMeshesTakeTheirTopologyFromTheStripFlag)
{
    for (const bool withStrip : {false, true})
    {
        const TypeTree tree = withStrip ? VersionOneTree<true>() : VersionOneTree<false>();
        StoredBytes b(false);
        b.String("old").U32(1).U32(0).U32(0).U32(2).U32(0).U32(0);
        for (int i = 0; i < 6; i++)
            b.U32(0);
        if (withStrip)
            b.U32(7);
        Mesh& mesh = NewMesh();
        EXPECT_EQ(SafeRead(mesh, tree, b.Get()), b.Get().size());
        ASSERT_EQ(mesh.SubMeshCount(), 1u);
        EXPECT_EQ(mesh.GetSubMesh(0).topology, withStrip ? kPrimitiveTriangleStrip : kPrimitiveTriangles);
    }
}

struct VersionFiveMesh
{
    EngineString m_Name;
    dynamic_array<Vector3f> m_Vertices{kMemTempAlloc};
    dynamic_array<Vector2f> m_UV{kMemTempAlloc};

    static const char* GetTypeString() { return "Mesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(5);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
    }
};

TEST_F(MeshTransfer, VersionFiveChannelArraysBecomeTheVertexData)
{
    VersionFiveMesh layout;
    TypeTree tree;
    StoredTree(layout, tree);
    StoredBytes b(false);
    b.String("old").U32(4);
    for (int i = 0; i < 12; i++)
        b.U32(Bits(static_cast<float>(i)));
    b.U32(2);
    for (float v : {0.25f, 0.5f, 0.75f, 1.0f})
        b.U32(Bits(v));
    Mesh& mesh = NewMesh();
    const float uvs[] = {9, 9, 9, 9, 9, 9, 9, 9};
    const Vector3f previous[] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    ASSERT_TRUE(mesh.SetVertices(previous, 4));
    ASSERT_TRUE(mesh.SetNormals(previous, 4));
    ASSERT_TRUE(mesh.SetUVs(0, uvs, 2, 4));
    EXPECT_EQ(SafeRead(mesh, tree, b.Get()), b.Get().size());
    ASSERT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(mesh.GetChannelMask(), (1u << kVertexChannelPosition) | (1u << kVertexChannelTexCoord0));
    std::vector<Vector3f> positions(4);
    mesh.GetVertices(positions.data());
    EXPECT_EQ(positions[3].z, 11.0f);
    const StridedPointer uv = mesh.GetChannelBegin(kVertexChannelTexCoord0, kVertexFormatFloat, 2);
    const float* second = reinterpret_cast<const float*>(uv.pointer + uv.stride);
    EXPECT_EQ(second[1], 1.0f);
    const float* third = reinterpret_cast<const float*>(uv.pointer + 2 * uv.stride);
    EXPECT_EQ(third[0], 9.0f);
}

// Each case spoils one stored count of the fixture; offsets are into the little-endian bytes.
struct StoredFault
{
    const char* message;
    size_t offset;
    uint32_t value;
};

size_t IndexBufferOffset()
{
    // Name 8, sub-meshes 4 + 2 × 44, blend shapes 4 + 40 + 4 + 12 + 4 + 24 + 4 + 4, bind pose 4 + 64,
    // bone names 12, root 4, flags 4.
    return 8 + 92 + 96 + 68 + 12 + 4 + 4;
}

TEST_F(MeshTransfer, StoredCountsReachingOutsideTheDataAreDroppedWithAnError)
{
    const StoredFault faults[] = {
        {"a sub-mesh outside its index buffer", 8 + 4 + 44 + 4, 5},
        {"an index beyond its vertices", IndexBufferOffset() + 4 + 2, 9},
        {"a sub-mesh of an unknown topology", 8 + 4 + 8, 77},
        {"a blend-shape vertex beyond its vertices", 8 + 92 + 4 + 36, 4},
        {"a blend-shape frame outside its blend-shape vertices", 8 + 92 + 48 + 4, 2},
        {"a blend-shape channel outside its frames", 8 + 92 + 64 + 16, 2},
    };
    for (const StoredFault& fault : faults)
    {
        SCOPED_TRACE(fault.message);
        Bytes bytes = Fixture(false);
        std::memcpy(&bytes[fault.offset], &fault.value, 4);
        Mesh& mesh = NewMesh();
        LogCapture log;
        EXPECT_EQ(Read(mesh, bytes, false), bytes.size());
        EXPECT_TRUE(log.Contains(fault.message));
        EXPECT_EQ(mesh.GetVertexCount(), 4u);
    }

    // A skin of 3 entries for 4 vertices: the skin is dropped, the rest kept.
    Bytes bytes = Fixture(false);
    const size_t skin = IndexBufferOffset() + 4 + 16;
    bytes.erase(bytes.begin() + skin + 4, bytes.begin() + skin + 4 + 32);
    const uint32_t three = 3;
    std::memcpy(&bytes[skin], &three, 4);
    Mesh& mesh = NewMesh();
    LogCapture log;
    EXPECT_EQ(Read(mesh, bytes, false), bytes.size());
    EXPECT_TRUE(log.Contains("a skin whose size differs from its vertex count"));
    EXPECT_TRUE(mesh.GetSharedMeshData().m_Skin.empty());
    EXPECT_EQ(mesh.GetSharedMeshData().m_IndexBuffer.size(), sizeof(kIndices));
}
} // namespace
