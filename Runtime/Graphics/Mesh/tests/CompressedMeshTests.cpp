#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Graphics/Mesh/CompressedMesh.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/TempAllocationPeak.h"

namespace
{
constexpr uint32_t kPositions = 1u << kVertexChannelPosition;
constexpr uint32_t kNormals = 1u << kVertexChannelNormal;
constexpr uint32_t kColors = 1u << kVertexChannelColor;
constexpr uint32_t kUV = 1u << kVertexChannelTexCoord0;
constexpr uint32_t kUV2 = 1u << kVertexChannelTexCoord1;
constexpr uint32_t kTangents = 1u << kVertexChannelTangent;

const CompressedMeshBitSizes& Level(int level)
{
    return *CompressedMesh::BitSizesForLevel(level);
}

class CompressedMeshTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
    }

    Mesh& NewMesh()
    {
        m_Objects.push_back(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        return *static_cast<Mesh*>(m_Objects.back());
    }
    Mesh& MeshWithPositions(const std::vector<Vector3f>& positions)
    {
        Mesh& mesh = NewMesh();
        EXPECT_TRUE(mesh.SetVertices(positions.data(), positions.size()));
        return mesh;
    }
    Mesh& MeshWithSkin(const std::vector<BoneInfluence>& skin)
    {
        Mesh& mesh = MeshWithPositions(std::vector<Vector3f>(skin.size(), Vector3f(1, 2, 3)));
        mesh.UnshareMeshData();
        mesh.GetWritableSharedMeshData().m_Skin.assign(skin.data(), skin.data() + skin.size());
        return mesh;
    }
    static std::vector<uint32_t> Ints(const PackedIntVector& vector)
    {
        std::vector<uint32_t> values(vector.m_NumItems);
        EXPECT_TRUE(PackedBitVector::UnpackInts(vector, values.data()));
        return values;
    }

    std::vector<Object*> m_Objects;
};

struct UVCase
{
    float high;
    int expectedBits;
};

TEST_F(CompressedMeshTest, LevelOneUVsTakeTheirSizeFromTheRange)
{
    for (const UVCase& c : {UVCase{1.0f, 16}, UVCase{8.0f, 19}, UVCase{0.5f, 15}})
    {
        Mesh& mesh = MeshWithPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        const float uvs[] = {0, 0, c.high, 0, 0, c.high};
        ASSERT_TRUE(mesh.SetUVs(0, uvs, 2, 3));
        CompressedMesh compressed;
        CompressedMesh::Compress(compressed, mesh, Level(1));
        EXPECT_EQ(compressed.m_UV.m_BitSize, c.expectedBits) << c.high;
        EXPECT_EQ(compressed.m_UVInfo, 5u);
    }
}

struct SkinCase
{
    BoneInfluence influence;
    std::vector<uint32_t> storedWeights;
    std::vector<uint32_t> storedBones;
    float decodedWeights[4];
};

TEST_F(CompressedMeshTest, SkinWeightsAreStoredInThirtyFirstsThatSumToOne)
{
    const SkinCase cases[] = {
        {{{1, 0, 0, 0}, {3, 9, 9, 9}}, {31}, {3}, {1, 0, 0, 0}},
        {{{0.5f, 0.5f, 0, 0}, {1, 2, 9, 9}}, {15, 16}, {1, 2}, {15 / 31.0f, 16 / 31.0f, 0, 0}},
        {{{0.25f, 0.25f, 0.25f, 0.25f}, {4, 5, 6, 7}},
         {7, 7, 7},
         {4, 5, 6, 7},
         {7 / 31.0f, 7 / 31.0f, 7 / 31.0f, 10 / 31.0f}},
    };
    for (const SkinCase& c : cases)
    {
        Mesh& mesh = MeshWithSkin({c.influence, c.influence});
        CompressedMesh compressed;
        CompressedMesh::Compress(compressed, mesh, Level(2));
        std::vector<uint32_t> weights = c.storedWeights;
        weights.insert(weights.end(), c.storedWeights.begin(), c.storedWeights.end());
        std::vector<uint32_t> bones = c.storedBones;
        bones.insert(bones.end(), c.storedBones.begin(), c.storedBones.end());
        EXPECT_EQ(Ints(compressed.m_Weights), weights);
        EXPECT_EQ(Ints(compressed.m_BoneIndices), bones);

        Mesh& decoded = NewMesh();
        ASSERT_TRUE(CompressedMesh::Decompress(compressed, decoded));
        ASSERT_EQ(decoded.GetSharedMeshData().m_Skin.size(), 2u);
        for (const BoneInfluence& influence : decoded.GetSharedMeshData().m_Skin)
        {
            for (int slot = 0; slot < 4; slot++)
            {
                EXPECT_FLOAT_EQ(influence.weight[slot], c.decodedWeights[slot]) << slot;
                const int32_t bone = c.decodedWeights[slot] != 0 ? c.influence.boneIndex[slot] : 0;
                EXPECT_EQ(influence.boneIndex[slot], bone) << slot;
            }
        }
    }
}

TEST_F(CompressedMeshTest, EqualPositionsStoreNoBitsAndDecodeExactly)
{
    Mesh& mesh = MeshWithPositions({{2, 2, 2}, {2, 2, 2}, {2, 2, 2}});
    CompressedMesh compressed;
    CompressedMesh::Compress(compressed, mesh, Level(3));
    EXPECT_EQ(compressed.m_Vertices.m_BitSize, 0);
    EXPECT_TRUE(compressed.m_Vertices.m_Data.empty());
    Mesh& decoded = NewMesh();
    ASSERT_TRUE(CompressedMesh::Decompress(compressed, decoded));
    std::vector<Vector3f> positions(3);
    decoded.GetVertices(positions.data());
    for (const Vector3f& p : positions)
        EXPECT_TRUE(p.x == 2 && p.y == 2 && p.z == 2);
    EXPECT_EQ(decoded.GetChannelMask(), kPositions);
}

TEST_F(CompressedMeshTest, DecodingRebuildsEveryAttributeWithinItsStep)
{
    const std::vector<Vector3f> positions = {{0, 0, 0}, {4, 0, 0}, {0, 4, 1}, {4, 4, -1}};
    Mesh& mesh = MeshWithPositions(positions);
    const Vector3f normals[] = {{0, 0, 1}, {0, 0, -1}, {0.6f, 0, 0.8f}, {0, -0.6f, -0.8f}};
    ASSERT_TRUE(mesh.SetNormals(normals, 4));
    const Vector4f tangents[] = {{1, 0, 0, 1}, {0, 1, 0, -1}, {0, 0.6f, 0.8f, 1}, {-0.8f, 0, -0.6f, -1}};
    ASSERT_TRUE(mesh.SetTangents(tangents, 4));
    const ColorRGBA32 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 0}, {255, 255, 255, 255}};
    ASSERT_TRUE(mesh.SetColors32(colors, 4));
    const float uv3[] = {0, 0, 0, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0, 1, 0};
    ASSERT_TRUE(mesh.SetUVs(2, uv3, 3, 4));
    const int32_t indices[] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(mesh.SetIndices(indices, 6, 0, kPrimitiveTriangles, 0));

    CompressedMesh compressed;
    CompressedMesh::Compress(compressed, mesh, Level(1));
    EXPECT_EQ(compressed.m_UVInfo, 6u << 8);
    EXPECT_EQ(compressed.m_NormalSigns.m_BitSize, 1);

    Mesh& decoded = NewMesh();
    ASSERT_TRUE(CompressedMesh::Decompress(compressed, decoded));
    EXPECT_EQ(decoded.GetChannelMask(), kPositions | kNormals | kColors | (1u << kVertexChannelTexCoord2) | kTangents);
    EXPECT_EQ(decoded.GetSharedMeshData().m_IndexBuffer.size(), 12u);
    const uint16_t* raw = reinterpret_cast<const uint16_t*>(decoded.GetSharedMeshData().m_IndexBuffer.data());
    EXPECT_EQ(std::vector<uint16_t>(raw, raw + 6), std::vector<uint16_t>({0, 1, 2, 2, 1, 3}));

    std::vector<Vector3f> back(4);
    decoded.GetVertices(back.data());
    std::vector<ColorRGBA32> backColors(4);
    decoded.GetColors32(backColors.data());
    const StridedPointer n = decoded.GetChannelBegin(kVertexChannelNormal, kVertexFormatFloat, 3);
    const StridedPointer t = decoded.GetChannelBegin(kVertexChannelTangent, kVertexFormatFloat, 4);
    const StridedPointer uv = decoded.GetChannelBegin(kVertexChannelTexCoord2, kVertexFormatFloat, 3);
    for (int v = 0; v < 4; v++)
    {
        EXPECT_NEAR(back[v].x, positions[v].x, 4.0 / ((1 << 20) - 1));
        EXPECT_NEAR(back[v].z, positions[v].z, 4.0 / ((1 << 20) - 1));
        const float* normal = reinterpret_cast<const float*>(n.pointer + v * n.stride);
        EXPECT_NEAR(normal[0], normals[v].x, 0.01f);
        EXPECT_NEAR(normal[2], normals[v].z, 0.02f);
        const float* tangent = reinterpret_cast<const float*>(t.pointer + v * t.stride);
        EXPECT_NEAR(tangent[1], tangents[v].y, 0.01f);
        EXPECT_NEAR(tangent[2], tangents[v].z, 0.02f);
        EXPECT_EQ(tangent[3], tangents[v].w);
        const float* coordinates = reinterpret_cast<const float*>(uv.pointer + v * uv.stride);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(coordinates[k], uv3[3 * v + k], 1.0 / 65535);
        EXPECT_EQ(backColors[v], colors[v]) << v;
    }
}

TEST_F(CompressedMeshTest, QuantizedNormalOutsideTheUnitCircleLiesFlat)
{
    CompressedMesh compressed;
    const float position[] = {0, 0, 0};
    PackedBitVector::PackFloats(compressed.m_Vertices, position, 3, 12, 1, 20, false);
    const float xy[] = {0.8f, 0.8f};
    PackedBitVector::PackFloats(compressed.m_Normals, xy, 2, 8, 1, 8, false);
    const uint32_t sign = 1;
    PackedBitVector::PackInts(compressed.m_NormalSigns, &sign, 1);
    Mesh& decoded = NewMesh();
    ASSERT_TRUE(CompressedMesh::Decompress(compressed, decoded));
    const float* normal =
        reinterpret_cast<const float*>(decoded.GetChannelBegin(kVertexChannelNormal, kVertexFormatFloat, 3).pointer);
    EXPECT_FLOAT_EQ(normal[0], std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(normal[1], std::sqrt(0.5f));
    EXPECT_EQ(normal[2], 0.0f);
}

TEST_F(CompressedMeshTest, UntaggedUVsAreOneOrTwoSetsByTheirCount)
{
    for (const uint32_t sets : {1u, 2u})
    {
        CompressedMesh compressed;
        const float positions[6] = {};
        PackedBitVector::PackFloats(compressed.m_Vertices, positions, 3, 12, 2, 20, false);
        const float uvs[8] = {0, 0.25f, 0.5f, 0.75f, 1, 0, 0, 1};
        PackedBitVector::PackFloats(compressed.m_UV, uvs, 4 * sets, 0, 1, 16, true);
        Mesh& decoded = NewMesh();
        ASSERT_TRUE(CompressedMesh::Decompress(compressed, decoded));
        EXPECT_EQ(decoded.GetChannelMask(), kPositions | kUV | (sets == 2 ? kUV2 : 0u));
        if (sets == 2)
        {
            const StridedPointer second = decoded.GetChannelBegin(kVertexChannelTexCoord1, kVertexFormatFloat, 2);
            EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(second.pointer)[0], 1.0f);
        }
    }
}

TEST_F(CompressedMeshTest, ColoursOutsideTheUnitRangeStayFloats)
{
    for (const float low : {-0.1f, 0.1f})
    {
        CompressedMesh compressed;
        const float positions[3] = {};
        PackedBitVector::PackFloats(compressed.m_Vertices, positions, 3, 12, 1, 20, false);
        const float color[4] = {low, 0.5f, 0.9f, 1.0f};
        PackedBitVector::PackFloats(compressed.m_FloatColors, color, 4, 16, 1, 8, false);
        Mesh& decoded = NewMesh();
        ASSERT_TRUE(CompressedMesh::Decompress(compressed, decoded));
        const uint8_t format = decoded.GetSharedMeshData().m_VertexData.GetChannel(kVertexChannelColor).format;
        EXPECT_EQ(format, low < 0 ? kVertexFormatFloat : kVertexFormatUNorm8);
        if (low < 0)
        {
            const StridedPointer floats = decoded.GetChannelBegin(kVertexChannelColor, kVertexFormatFloat, 4);
            EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(floats.pointer)[0], -0.1f);
        }
    }
}

constexpr uint32_t kZeroBitClaim = 1u << 24;

PackedIntVector ZeroBitInts(uint32_t count)
{
    PackedIntVector vector;
    vector.m_NumItems = count;
    vector.m_BitSize = 0;
    return vector;
}

// Each case spoils a well-formed compressed copy of a skinned, normal-carrying triangle.
struct CorruptCase
{
    const char* what;
    void (*spoil)(CompressedMesh&);
};

TEST_F(CompressedMeshTest, CorruptFormsAreRefusedAndLeaveTheMeshAsItWas)
{
    const CorruptCase cases[] = {
        {"10 vertex items", [](CompressedMesh& c) { c.m_Vertices.m_NumItems = 10; }},
        {"normals without signs", [](CompressedMesh& c) { c.m_NormalSigns = PackedIntVector(); }},
        {"short vertex data", [](CompressedMesh& c) { c.m_Vertices.m_Data.resize(c.m_Vertices.m_Data.size() - 1); }},
        {"bit size above 32", [](CompressedMesh& c) { c.m_Triangles.m_BitSize = 33; }},
        {"short triangle data", [](CompressedMesh& c) { c.m_Triangles.m_NumItems += 8; }},
        {"UV sets beyond the stored UVs", [](CompressedMesh& c) { c.m_UVInfo |= 7u << 4; }},
        {"fewer bone indices than weights", [](CompressedMesh& c) { c.m_BoneIndices.m_NumItems = 1; }},
        {"vertex count above a mesh's",
         [](CompressedMesh& c)
         {
             c.m_Vertices.m_NumItems = 3 * 70000;
             c.m_Vertices.m_BitSize = 0;
             c.m_Normals = PackedFloatVector();
             c.m_NormalSigns = PackedIntVector();
         }},
        // Zero-bit vectors hold any count in no bytes: a decoder sized by the count alone allocates
        // 64 MiB for each of these.
        {"more weights than three per vertex", [](CompressedMesh& c) { c.m_Weights = ZeroBitInts(kZeroBitClaim); }},
        {"more bone indices than four per vertex",
         [](CompressedMesh& c) { c.m_BoneIndices = ZeroBitInts(kZeroBitClaim); }},
        {"zero-bit indices beyond a triangle per vertex",
         [](CompressedMesh& c) { c.m_Triangles = ZeroBitInts(kZeroBitClaim); }},
    };
    for (const CorruptCase& c : cases)
    {
        const TempAllocationPeak peak;
        Mesh& source = MeshWithSkin({{{0.25f, 0.25f, 0.25f, 0.25f}, {0, 1, 2, 3}},
                                     {{1, 0, 0, 0}, {1, 0, 0, 0}},
                                     {{0.5f, 0.5f, 0, 0}, {2, 3, 0, 0}}});
        const Vector3f normals[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
        ASSERT_TRUE(source.SetNormals(normals, 3));
        const float uvs[] = {0, 0, 1, 0, 0, 1};
        ASSERT_TRUE(source.SetUVs(0, uvs, 2, 3));
        const int32_t indices[] = {0, 1, 2};
        ASSERT_TRUE(source.SetIndices(indices, 3, 0, kPrimitiveTriangles, 0));
        CompressedMesh compressed;
        CompressedMesh::Compress(compressed, source, Level(2));
        c.spoil(compressed);

        Mesh& target = MeshWithPositions({{5, 6, 7}});
        LogCapture log;
        EXPECT_FALSE(CompressedMesh::Decompress(compressed, target)) << c.what;
        EXPECT_TRUE(log.Contains("Corrupt compressed mesh")) << c.what;
        EXPECT_EQ(target.GetVertexCount(), 1u) << c.what;
        EXPECT_EQ(target.GetChannelMask(), kPositions) << c.what;
        EXPECT_TRUE(target.GetSharedMeshData().m_IndexBuffer.empty()) << c.what;
        EXPECT_TRUE(target.GetSharedMeshData().m_Skin.empty()) << c.what;
        EXPECT_LT(peak.Growth(), size_t(1) << 20) << c.what;
    }
}

TEST_F(CompressedMeshTest, OnlyTheThreeLevelsHaveBitSizes)
{
    EXPECT_EQ(CompressedMesh::BitSizesForLevel(0), nullptr);
    EXPECT_EQ(CompressedMesh::BitSizesForLevel(4), nullptr);
    EXPECT_EQ(Level(1).vertices, 20);
    EXPECT_EQ(Level(2).uvs, 10);
    EXPECT_EQ(Level(3).colors, 4);
}
} // namespace
