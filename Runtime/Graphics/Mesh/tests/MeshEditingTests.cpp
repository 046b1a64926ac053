#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/tests/MeshUser.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr uint32_t kPositions = 1u << kVertexChannelPosition;
constexpr uint32_t kColors = 1u << kVertexChannelColor;
constexpr uint32_t kUV = 1u << kVertexChannelTexCoord0;

std::vector<Vector3f> Positions(uint32_t n, float scale = 1.0f)
{
    std::vector<Vector3f> positions;
    for (uint32_t i = 0; i < n; i++)
        positions.emplace_back(scale * i, -scale * i, 1.0f);
    return positions;
}

class MeshEditing : public testing::Test
{
protected:
    void SetUp() override { MeshUser::RegisterHandlers(); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    template <class T> T& New()
    {
        m_Objects.push_back(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        return *static_cast<T*>(m_Objects.back());
    }
    // Triangles (0, 1, 2) and (1, 2, 3) over four positions.
    Mesh& Quad()
    {
        Mesh& mesh = New<Mesh>();
        const std::vector<Vector3f> positions = Positions(4);
        mesh.SetVertices(positions.data(), positions.size());
        const int32_t triangles[] = {0, 1, 2, 1, 2, 3};
        EXPECT_TRUE(mesh.SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0));
        return mesh;
    }
    static std::vector<int32_t> Indices(const Mesh& mesh, size_t subMesh)
    {
        dynamic_array<int32_t> indices(kMemTempAlloc);
        mesh.GetIndices(indices, subMesh);
        return std::vector<int32_t>(indices.begin(), indices.end());
    }
    // Everything a failed edit must leave as it was.
    static std::string Snapshot(const Mesh& mesh)
    {
        const SharedMeshData& data = mesh.GetSharedMeshData();
        std::string s = std::to_string(data.m_VertexData.GetVertexCount()) + "/" +
                        std::to_string(data.m_VertexData.GetChannelMask()) + "/" + std::to_string(mesh.SubMeshCount());
        s.append(reinterpret_cast<const char*>(data.m_IndexBuffer.data()), data.m_IndexBuffer.size());
        if (data.m_VertexData.GetDataPtr() != nullptr)
            s.append(reinterpret_cast<const char*>(data.m_VertexData.GetDataPtr()), data.m_VertexData.GetDataSize());
        return s;
    }

    std::vector<Object*> m_Objects;
};

// Every refused edit names its reason and leaves the mesh as it was.
TEST_F(MeshEditing, RefusedEditsReportTheirMessageAndChangeNothing)
{
    const std::vector<Vector3f> tooMany = Positions(65536);
    const std::vector<Vector3f> three = Positions(3);
    const std::vector<Vector3f> normals = Positions(5);
    const int32_t seven[] = {0, 1, 2, 0, 1, 2, 0};
    const int32_t outOfBounds[] = {0, 1, 4};
    const int32_t negative[] = {0, 1, -1};
    const struct
    {
        const char* what;
        std::function<bool(Mesh&)> edit;
        const char* message;
    } cases[] = {
        {"65536 positions", [&](Mesh& m) { return m.SetVertices(tooMany.data(), tooMany.size()); },
         "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."},
        {"fewer positions than the triangles use", [&](Mesh& m) { return m.SetVertices(three.data(), 3); },
         "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
         "triangles array."},
        {"normals of another length", [&](Mesh& m) { return m.SetNormals(normals.data(), 5); },
         "Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."},
        {"uv2 of another length", [&](Mesh& m) { return m.SetUVs(1, &normals[0].x, 2, 3); },
         "Mesh.uv2 is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."},
        {"7 triangle indices", [&](Mesh& m) { return m.SetIndices(seven, 7, 0, kPrimitiveTriangles, 0); },
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {"no index array", [&](Mesh& m) { return m.SetIndices(nullptr, 3, 0, kPrimitiveTriangles, 0); },
         "failed setting triangles. triangles is NULL"},
        {"sub-mesh 1 of 1", [&](Mesh& m) { return m.SetIndices(seven, 3, 1, kPrimitiveTriangles, 0); },
         "Failed setting triangles. Submesh index is out of bounds."},
        {"index 4 of 4 vertices", [&](Mesh& m) { return m.SetIndices(outOfBounds, 3, 0, kPrimitiveTriangles, 0); },
         "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, VertexCount: "
         "4"},
        {"a negative 32-bit index", [&](Mesh& m) { return m.SetIndices(negative, 3, 0, kPrimitiveTriangles, 0); },
         "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, VertexCount: "
         "4"},
        {"indices of sub-mesh 2 of 1",
         [&](Mesh& m)
         {
             dynamic_array<int32_t> out(kMemTempAlloc);
             return m.GetIndices(out, 2);
         },
         "Failed getting indices. Submesh index is out of bounds."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mesh& mesh = Quad();
        const std::string before = Snapshot(mesh);
        LogCapture log;
        EXPECT_FALSE(c.edit(mesh));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, c.message);
        EXPECT_EQ(Snapshot(mesh), before);
    }
}

TEST_F(MeshEditing, UpTo65535PositionsAreTakenAndBoundsFollowOnlyACountChange)
{
    Mesh& mesh = New<Mesh>();
    const std::vector<Vector3f> most = Positions(65535);
    EXPECT_TRUE(mesh.SetVertices(most.data(), most.size()));
    EXPECT_EQ(mesh.GetVertexCount(), 65535u);

    const std::vector<Vector3f> small = Positions(3);
    mesh.SetVertices(small.data(), 3);
    EXPECT_EQ(mesh.GetLocalAABB().GetMax().x, 2.0f);
    const std::vector<Vector3f> larger = Positions(3, 10.0f);
    mesh.SetVertices(larger.data(), 3);
    EXPECT_EQ(mesh.GetLocalAABB().GetMax().x, 2.0f) << "same count: values only";
    std::vector<Vector3f> read(3);
    mesh.GetVertices(read.data());
    EXPECT_EQ(read[2].x, 20.0f);
    const std::vector<Vector3f> four = Positions(4, 10.0f);
    mesh.SetVertices(four.data(), 4);
    EXPECT_EQ(mesh.GetLocalAABB().GetMax().x, 30.0f);
    EXPECT_EQ(mesh.GetLocalAABB().m_Center.z, 1.0f);
}

TEST_F(MeshEditing, GrownVerticesGetWhiteColoursAndZeroUVs)
{
    Mesh& mesh = New<Mesh>();
    const std::vector<Vector3f> three = Positions(3);
    mesh.SetVertices(three.data(), 3);
    const ColorRGBA32 colors[3] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    mesh.SetColors32(colors, 3);
    const float uvs[6] = {1, 1, 1, 1, 1, 1};
    mesh.SetUVs(0, uvs, 2, 3);
    const std::vector<Vector3f> five = Positions(5);
    mesh.SetVertices(five.data(), 5);

    EXPECT_EQ(mesh.GetChannelMask(), kPositions | kColors | kUV);
    std::vector<ColorRGBA32> read(5);
    mesh.GetColors32(read.data());
    EXPECT_EQ(read[2], (ColorRGBA32{9, 10, 11, 12}));
    EXPECT_EQ(read[3], (ColorRGBA32{255, 255, 255, 255}));
    EXPECT_EQ(read[4], (ColorRGBA32{255, 255, 255, 255}));
    const StridedPointer uv = mesh.GetChannelBegin(kVertexChannelTexCoord0, kVertexFormatFloat, 2);
    float last[2];
    std::memcpy(last, uv.pointer + 4 * uv.stride, sizeof(last));
    EXPECT_EQ(last[0], 0.0f);
    EXPECT_EQ(last[1], 0.0f);
}

TEST_F(MeshEditing, ChannelsAreMadeInTheirFormatsAndRemovedByAnEmptyArray)
{
    Mesh& mesh = Quad();
    const Vector4f tangents[4] = {{1, 0, 0, -1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    mesh.SetTangents(tangents, 4);
    EXPECT_EQ(mesh.GetSharedMeshData().m_VertexData.GetChannel(kVertexChannelTangent).dimension, 4);
    const ColorRGBAf colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
    mesh.SetColors(colors, 4);
    EXPECT_EQ(mesh.GetSharedMeshData().m_VertexData.GetChannel(kVertexChannelColor).format, kVertexFormatFloat);
    std::vector<ColorRGBA32> bytes(4);
    mesh.GetColors32(bytes.data());
    EXPECT_EQ(bytes[3], (ColorRGBA32{255, 255, 255, 128})) << "converted to bytes";
    const float uv3[4 * 3] = {};
    mesh.SetUVs(2, uv3, 3, 4);
    EXPECT_EQ(mesh.GetSharedMeshData().m_VertexData.GetChannel(kVertexChannelTexCoord2).dimension, 3);
    EXPECT_FALSE(mesh.SetUVs(4, uv3, 2, 4));
    EXPECT_FALSE(mesh.SetUVs(0, uv3, 5, 4));
    EXPECT_FALSE(mesh.HasChannel(kVertexChannelTexCoord0));
    mesh.SetTangents(nullptr, 0);
    mesh.SetUVs(2, uv3, 3, 0);
    EXPECT_EQ(mesh.GetChannelMask(), kPositions | kColors);
}

// The colour-order flag follows the device's preference for byte colours only.
TEST_F(MeshEditing, ByteColoursTakeTheDevicesColourOrder)
{
    Mesh& mesh = Quad();
    const ColorRGBA32 bytes[4] = {};
    const ColorRGBAf floats[4] = {};
    const struct
    {
        bool preference;
        std::function<void()> edit;
        bool flagged;
    } cases[] = {
        {true, [&] { mesh.SetColors32(bytes, 4); }, true},
        {false, [&] { mesh.SetColors32(bytes, 4); }, false},
        {true, [&] { mesh.SetColors(floats, 4); }, false},
        {true, [&] { mesh.SetColors32(nullptr, 0); }, false},
    };
    for (const auto& c : cases)
    {
        mesh.SetColors32(bytes, 4);
        GraphicsCapsInstance()->vertexColorsInDeviceOrder = c.preference;
        c.edit();
        EXPECT_EQ((mesh.GetStateBits() & Mesh::kColorsInDeviceOrder) != 0, c.flagged);
        GraphicsCapsInstance()->vertexColorsInDeviceOrder = true;
    }
}

TEST_F(MeshEditing, IndexEditsKeepTheSubMeshesPacked)
{
    Mesh& mesh = Quad();
    mesh.SetSubMeshCount(3, true);
    EXPECT_EQ(mesh.SubMeshCount(), 3u);
    for (size_t i : {1, 2})
    {
        EXPECT_EQ(mesh.GetSubMesh(i).firstByte, 12u);
        EXPECT_EQ(mesh.GetSubMesh(i).indexCount, 0u);
    }
    const uint16_t lines[] = {3, 2, 2, 1};
    EXPECT_TRUE(mesh.SetIndices(lines, 4, 2, kPrimitiveLines, Mesh::kIndicesAre16Bit));
    const int32_t quad[] = {0, 1, 3, 2, 1, 0, 2, 3};
    EXPECT_TRUE(mesh.SetIndices(quad, 8, 1, kPrimitiveQuads, 0));
    const int32_t one[] = {3, 1, 2};
    EXPECT_TRUE(mesh.SetIndices(one, 3, 0, kPrimitiveTriangles, 0));

    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh.GetSubMesh(2).firstByte, 22u);
    EXPECT_EQ(mesh.GetSharedMeshData().m_IndexBuffer.size(), 30u);
    EXPECT_EQ(Indices(mesh, 0), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(Indices(mesh, 1), (std::vector<int32_t>{0, 1, 3, 2, 1, 0, 2, 3}));
    EXPECT_EQ(Indices(mesh, 2), (std::vector<int32_t>{3, 2, 2, 1}));
    const SubMesh& first = mesh.GetSubMesh(0);
    EXPECT_EQ(first.firstVertex, 1u);
    EXPECT_EQ(first.vertexCount, 3u);
    EXPECT_EQ(first.localAABB.GetMin().x, 1.0f);
    EXPECT_EQ(first.localAABB.GetMax().x, 3.0f);
    EXPECT_EQ(mesh.GetSubMesh(2).topology, kPrimitiveLines);

    // Only the range: cut at its end or grown by zeros, bounds kept when asked.
    const AABB kept = mesh.GetSubMesh(1).localAABB;
    const uint32_t resizeOnly = Mesh::kOnlyResizeIndexRange | Mesh::kKeepSubMeshBounds;
    EXPECT_TRUE(mesh.SetIndices(nullptr, 2, 1, kPrimitiveQuads, resizeOnly));
    EXPECT_TRUE(mesh.SetIndices(nullptr, 4, 1, kPrimitiveQuads, resizeOnly));
    EXPECT_EQ(Indices(mesh, 1), (std::vector<int32_t>{0, 1, 0, 0}));
    EXPECT_EQ(mesh.GetSubMesh(1).localAABB.m_Extent.x, kept.m_Extent.x);
    EXPECT_EQ(mesh.GetSubMesh(2).firstByte, 14u);
    EXPECT_EQ(Indices(mesh, 2), (std::vector<int32_t>{3, 2, 2, 1}));

    mesh.SetSubMeshCount(2, false);
    EXPECT_EQ(mesh.GetSharedMeshData().m_IndexBuffer.size(), 14u);
    mesh.SetSubMeshCount(0, false);
    EXPECT_EQ(mesh.SubMeshCount(), 0u);
    EXPECT_TRUE(mesh.GetSharedMeshData().m_IndexBuffer.empty());
}

TEST_F(MeshEditing, ClearKeepsTheLayoutOnlyWhenAsked)
{
    for (bool keepLayout : {true, false})
    {
        SCOPED_TRACE(keepLayout);
        Mesh& mesh = Quad();
        const ColorRGBA32 colors[4] = {};
        mesh.SetColors32(colors, 4);
        mesh.SetSubMeshCount(2, false);
        mesh.Clear(keepLayout);
        EXPECT_EQ(mesh.GetVertexCount(), 0u);
        EXPECT_EQ(mesh.GetChannelMask(), keepLayout ? kPositions | kColors : 0u);
        EXPECT_EQ(mesh.GetSharedMeshData().m_VertexData.GetDataPtr(), nullptr);
        EXPECT_EQ(mesh.SubMeshCount(), 1u);
        EXPECT_TRUE(mesh.GetSharedMeshData().m_IndexBuffer.empty());
        EXPECT_EQ(mesh.GetStateBits() & Mesh::kColorsInDeviceOrder, 0);
    }
}

// The users hear of every change; one that unlinks itself while told does not stop the others.
TEST_F(MeshEditing, UsersHearTheThreeMeshMessages)
{
    Mesh& mesh = Quad();
    MeshUser& stays = New<MeshUser>();
    MeshUser& leaves = New<MeshUser>();
    leaves.onMessage = [](MeshUser& user) { user.node.Clear(); };
    mesh.GetUsers().AddUser(stays.node);
    mesh.GetUsers().AddUser(leaves.node);

    const std::vector<Vector3f> same = Positions(4);
    mesh.SetVertices(same.data(), 4);
    EXPECT_EQ(stays.heard, (std::vector<std::string>{"OnDidModifyMesh"}));
    EXPECT_EQ(leaves.heard, (std::vector<std::string>{"OnDidModifyMesh"}));
    EXPECT_FALSE(leaves.node.IsInList());

    const std::vector<Vector3f> more = Positions(5);
    mesh.SetVertices(more.data(), 5);
    mesh.MarkDynamic();
    mesh.MarkDynamic();
    EXPECT_EQ(stays.heard, (std::vector<std::string>{"OnDidModifyMesh", "OnDidModifyMesh", "OnDidModifyMeshBounds",
                                                     "OnDidModifyMesh"}));
    mesh.GetUsers().AddUser(leaves.node);
    m_Objects.erase(m_Objects.begin());
    Object::DestroyAndFree(&mesh);
    EXPECT_EQ(stays.heard.back(), std::string("OnDidModifyMeshDelete"));
    EXPECT_EQ(leaves.heard.back(), std::string("OnDidModifyMeshDelete"));
    EXPECT_FALSE(stays.node.IsInList());
}

TEST_F(MeshEditing, ALoadedMeshThatIsNeitherReadableNorSkinnedFreesItsCPUData)
{
    const struct
    {
        bool readable, skinned, keepVertices, keepIndices, verticesStay, indicesStay;
    } cases[] = {
        {true, false, false, false, true, true},    {false, true, false, false, true, true},
        {false, false, false, false, false, false}, {false, false, true, false, true, false},
        {false, false, false, true, false, true},
    };
    for (const auto& c : cases)
    {
        Mesh& mesh = Quad();
        if (c.skinned)
        {
            mesh.UnshareMeshData();
            mesh.GetWritableSharedMeshData().m_Skin.resize_fill(4, BoneInfluence{});
        }
        mesh.SetIsReadable(c.readable);
        mesh.SetKeepVertices(c.keepVertices);
        mesh.SetKeepIndices(c.keepIndices);
        mesh.AwakeAfterLoad(kDidLoadThreaded);
        EXPECT_EQ(mesh.GetChannelBegin(kVertexChannelPosition, kVertexFormatFloat, 3).pointer != nullptr,
                  c.verticesStay);
        EXPECT_EQ(mesh.GetVertexCount(), 4u);
        EXPECT_EQ(mesh.HasChannel(kVertexChannelPosition), true);
        EXPECT_EQ(mesh.GetSubMeshIndexPointer(0) != nullptr, c.indicesStay);
        EXPECT_EQ(mesh.SubMeshCount(), 1u);
        EXPECT_NE(mesh.GetMeshIndex(), 0u);
    }
}

TEST_F(MeshEditing, LoadedChannelsInFormatsTheDeviceLacksBecomeFloats)
{
    Mesh& mesh = Quad();
    const Vector3f normals[4] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
    mesh.SetNormals(normals, 4);
    mesh.SetChannelFormat(kVertexChannelNormal, kVertexFormatSNorm8, 4);
    mesh.SetChannelFormat(kVertexChannelPosition, kVertexFormatFloat16, 3);
    GraphicsCapsInstance()->hasHalfVertexFormat = true;
    GraphicsCapsInstance()->hasByteVertexFormat = false;
    mesh.AwakeAfterLoad(kDidLoadThreaded);
    const VertexData& data = mesh.GetSharedMeshData().m_VertexData;
    EXPECT_EQ(data.GetChannel(kVertexChannelPosition).format, kVertexFormatFloat16);
    EXPECT_EQ(data.GetChannel(kVertexChannelNormal).format, kVertexFormatFloat);
    EXPECT_EQ(data.GetChannel(kVertexChannelNormal).dimension, 3);
    const StridedPointer n = mesh.GetChannelBegin(kVertexChannelNormal, kVertexFormatFloat, 3);
    Vector3f last;
    std::memcpy(&last, n.pointer + 3 * n.stride, sizeof(last));
    EXPECT_EQ(last.z, -1.0f);
}

TEST_F(MeshEditing, CopyTransformedMovesPointsAndTurnsNormals)
{
    Mesh& source = Quad();
    const Vector3f normals[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    source.SetNormals(normals, 4);
    Mesh& copy = New<Mesh>();
    Matrix4x4f matrix;
    matrix.MakeScale(Vector3f(2, 4, 1));
    matrix.Get(0, 3) = 5;
    copy.CopyTransformed(source, matrix);
    std::vector<Vector3f> points(4);
    copy.GetVertices(points.data());
    EXPECT_EQ(points[3].x, 11.0f);
    EXPECT_EQ(points[3].y, -12.0f);
    const StridedPointer n = copy.GetChannelBegin(kVertexChannelNormal, kVertexFormatFloat, 3);
    Vector3f first;
    std::memcpy(&first, n.pointer, sizeof(first));
    EXPECT_FLOAT_EQ(first.y, 1.0f);
    EXPECT_EQ(Indices(copy, 0), (std::vector<int32_t>{0, 1, 2, 1, 2, 3}));
    copy.SwapIndexBufferBytes();
    EXPECT_EQ(Indices(copy, 0)[1], 0x100);
}
} // namespace
