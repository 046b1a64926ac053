#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Graphics/Mesh/Mesh.h"

namespace
{
constexpr uint32_t kPositions = 1u << kVertexChannelPosition;
constexpr uint32_t kNormals = 1u << kVertexChannelNormal;
constexpr uint32_t kColors = 1u << kVertexChannelColor;
constexpr uint32_t kOneStream[kVertexStreamCount] = {kAllVertexChannelsMask, 0, 0, 0};

struct MeshFixture : testing::Test
{
    void TearDown() override
    {
        for (Mesh* mesh : meshes)
            Object::DestroyAndFree(mesh);
    }
    Mesh& NewMesh()
    {
        meshes.push_back(
            static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault)));
        return *meshes.back();
    }
    // A mesh of n positions (i, 2i, 3i) with opaque colours.
    Mesh& MeshWithPositionsAndColors(uint32_t n)
    {
        Mesh& mesh = NewMesh();
        std::vector<Vector3f> positions;
        std::vector<ColorRGBA32> colors;
        for (uint32_t i = 0; i < n; i++)
        {
            positions.emplace_back(float(i), 2.0f * i, 3.0f * i);
            colors.emplace_back(uint8_t(i), 20, 30, 255);
        }
        mesh.SetVertices(positions.data(), n);
        mesh.SetColors32(colors.data(), n);
        return mesh;
    }
    std::vector<Mesh*> meshes;
};

using VertexLayout = MeshFixture;

// Channel offsets and stream strides for the layouts a mesh goes through as channels are added.
TEST_F(VertexLayout, ChannelsPackInAscendingOrderPerStream)
{
    const struct
    {
        const char* what;
        bool skinned;
        uint32_t stream0Mask, stream0Stride, stream1Mask, stream1Stride;
        uint8_t positionOffset, normalOffset, colorOffset, colorStream;
    } cases[] = {
        {"one interleaved stream", false, kPositions | kNormals | kColors, 28, 0, 0, 0, 12, 24, 0},
        {"skinned: rewritten channels apart", true, kPositions | kNormals, 24, kColors, 4, 0, 12, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mesh& mesh = MeshWithPositionsAndColors(5);
        if (c.skinned)
        {
            mesh.UnshareMeshData();
            mesh.GetWritableSharedMeshData().m_Skin.resize_fill(5, BoneInfluence{});
        }
        const std::vector<Vector3f> normals(5, Vector3f(0, 1, 0));
        mesh.SetNormals(normals.data(), normals.size());
        const VertexData& data = mesh.GetSharedMeshData().m_VertexData;
        EXPECT_EQ(data.GetStream(0).channelMask, c.stream0Mask);
        EXPECT_EQ(data.GetStream(0).stride, c.stream0Stride);
        EXPECT_EQ(data.GetStream(0).offset, 0u);
        EXPECT_EQ(data.GetStream(1).channelMask, c.stream1Mask);
        EXPECT_EQ(data.GetStream(1).stride, c.stream1Stride);
        EXPECT_EQ(data.GetChannel(kVertexChannelPosition).offset, c.positionOffset);
        EXPECT_EQ(data.GetChannel(kVertexChannelNormal).offset, c.normalOffset);
        EXPECT_EQ(data.GetChannel(kVertexChannelColor).offset, c.colorOffset);
        EXPECT_EQ(data.GetChannel(kVertexChannelColor).stream, c.colorStream);
        if (c.skinned)
        {
            // 24 bytes × 5 vertices = 120, rounded up to 128.
            EXPECT_EQ(data.GetStream(1).offset, 128u);
            EXPECT_EQ(data.GetDataSize(), 128u + 5 * 4);
        }
        EXPECT_EQ(data.GetTotalStride(), 28u);
        // The values moved with the re-layout.
        const StridedPointer colors = data.GetChannelPointer(kVertexChannelColor, 3);
        EXPECT_EQ(colors.pointer[0], 3);
        EXPECT_EQ(colors.pointer[3], 255);
        Vector3f p;
        std::memcpy(&p, data.GetChannelPointer(kVertexChannelPosition, 4).pointer, sizeof(p));
        EXPECT_EQ(p.z, 12.0f);
    }
}

TEST(VertexDataLayout, ZeroVerticesKeepTheChannelsAndStridesWithoutABlock)
{
    VertexData data;
    const ChannelFormat* formats = DefaultChannelFormats();
    data.Resize(4, kPositions | kColors, 0, kOneStream, formats);
    ASSERT_NE(data.GetDataPtr(), nullptr);
    data.Resize(0, 0, 0, kOneStream, formats);
    EXPECT_EQ(data.GetDataPtr(), nullptr);
    EXPECT_EQ(data.GetChannelMask(), kPositions | kColors);
    EXPECT_EQ(data.GetStream(0).stride, 16u);
    for (int channel = -1; channel < kVertexChannelCount; channel++)
    {
        const StridedPointer p = data.GetChannelPointer(channel, 0);
        EXPECT_EQ(p.pointer, nullptr);
        EXPECT_EQ(p.stride, 1u);
    }
}

// Only the vertex count moves: the block is reallocated where it is and everything past the kept
// bytes, the 16 spare ones included, reads zero.
TEST(VertexDataLayout, AnUnchangedLayoutReallocatesInPlaceAndZeroesTheTail)
{
    VertexData data;
    const ChannelFormat* formats = DefaultChannelFormats();
    data.Resize(8, kPositions, 0, kOneStream, formats);
    std::memset(data.GetDataPtr(), 0xAB, data.GetDataSize() + 16);
    data.Resize(4, 0, 0, kOneStream, formats);
    ASSERT_EQ(data.GetDataSize(), 48u);
    for (uint32_t i = 48; i < 64; i++)
        EXPECT_EQ(data.GetDataPtr()[i], 0) << i;
    data.Resize(6, 0, 0, kOneStream, formats);
    ASSERT_EQ(data.GetDataSize(), 72u);
    EXPECT_EQ(data.GetDataPtr()[47], 0xAB);
    for (uint32_t i = 48; i < 72 + 16; i++)
        EXPECT_EQ(data.GetDataPtr()[i], 0) << i;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data.GetDataPtr()) % 32, 0u);
}

TEST_F(VertexLayout, AChannelInAnotherFormatGivesAnEmptyRange)
{
    Mesh& mesh = MeshWithPositionsAndColors(3);
    mesh.UnshareMeshData();
    mesh.SetChannelFormat(kVertexChannelPosition, kVertexFormatFloat16, 3);
    for (const StridedPointer p : {mesh.GetChannelBegin(kVertexChannelPosition, kVertexFormatFloat, 3),
                                   mesh.GetChannelEnd(kVertexChannelPosition, kVertexFormatFloat, 3),
                                   mesh.GetChannelBegin(kVertexChannelColor, kVertexFormatUNorm8, 5)})
    {
        EXPECT_EQ(p.pointer, nullptr);
        EXPECT_EQ(p.stride, 0u);
    }
    const StridedPointer begin = mesh.GetChannelBegin(kVertexChannelPosition, kVertexFormatFloat16, 2);
    const StridedPointer end = mesh.GetChannelEnd(kVertexChannelPosition, kVertexFormatFloat16, 2);
    EXPECT_EQ(end.pointer - begin.pointer, 3 * 10);
    // The positions were converted, not reinterpreted.
    std::vector<Vector3f> positions(3);
    mesh.GetVertices(positions.data());
    EXPECT_EQ(positions[2].y, 4.0f);
}

TEST_F(VertexLayout, SkinFormsAreDerivedOnceAndRebuiltAfterAChange)
{
    Mesh& mesh = MeshWithPositionsAndColors(2);
    mesh.UnshareMeshData();
    dynamic_array<BoneInfluence>& skin = mesh.GetWritableSharedMeshData().m_Skin;
    skin.resize_fill(2, BoneInfluence{});
    skin[0] = BoneInfluence{{0.6f, 0.2f, 0.2f, 0}, {3, 1, 2, 0}};
    // Two zero weights hand the vertex to its first bone instead of dividing by zero.
    skin[1] = BoneInfluence{{0, 0, 1, 0}, {4, 5, 6, 7}};
    SharedMeshData& data = mesh.GetWritableSharedMeshData();

    const auto* two = static_cast<const BoneInfluence2*>(data.GetSkin(2));
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 0.25f);
    EXPECT_EQ(two[0].boneIndex[1], 1);
    EXPECT_EQ(two[1].weight[0], 1.0f);
    EXPECT_EQ(two[1].weight[1], 0.0f);
    EXPECT_EQ(two[1].boneIndex[0], 4);
    EXPECT_EQ(static_cast<const int32_t*>(data.GetSkin(1))[1], 4);
    EXPECT_EQ(data.GetSkin(4), skin.data());
    EXPECT_EQ(data.GetSkin(3), nullptr);

    skin[0].boneIndex[0] = 9;
    EXPECT_EQ(static_cast<const BoneInfluence2*>(data.GetSkin(2))[0].boneIndex[0], 3u) << "cached";
    const std::vector<Vector3f> normals(2, Vector3f(0, 0, 1));
    mesh.SetNormals(normals.data(), normals.size());
    const SharedMeshData& changed = mesh.GetSharedMeshData();
    EXPECT_EQ(static_cast<const BoneInfluence2*>(const_cast<SharedMeshData&>(changed).GetSkin(2))[0].boneIndex[0], 9u);

    SharedMeshData empty(kMemDefault);
    EXPECT_EQ(empty.GetSkin(4), nullptr);
    EXPECT_EQ(empty.GetSkin(2), nullptr);
}

TEST_F(VertexLayout, ANegativeBoneIndexFailsEveryCheckUntilTheDataChanges)
{
    Mesh& mesh = MeshWithPositionsAndColors(2);
    EXPECT_TRUE(mesh.CheckBoneIndices(1)) << "no skin: largest index 0";
    mesh.UnshareMeshData();
    dynamic_array<BoneInfluence>& skin = mesh.GetWritableSharedMeshData().m_Skin;
    skin.resize_fill(2, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    mesh.ResetCaches();
    skin[1].boneIndex[2] = 5;
    EXPECT_FALSE(mesh.CheckBoneIndices(5));
    EXPECT_TRUE(mesh.CheckBoneIndices(6));
    skin[1].boneIndex[3] = -1;
    EXPECT_TRUE(mesh.CheckBoneIndices(6)) << "cached until a change";
    mesh.ResetCaches();
    for (int bones : {1, 6, 1000})
        EXPECT_FALSE(mesh.CheckBoneIndices(bones));
    skin[1].boneIndex[3] = 0;
    EXPECT_FALSE(mesh.CheckBoneIndices(1000));
    mesh.SetColors32(nullptr, 0);
    EXPECT_TRUE(mesh.CheckBoneIndices(6));
}
} // namespace
