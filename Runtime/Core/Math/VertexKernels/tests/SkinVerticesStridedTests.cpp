#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Runtime/Core/Math/VertexKernels/SkinVerticesScalar.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Position (12 bytes), normal (12), tangent (16), a texture coordinate (8): the fourth float of the
// position and of the normal is the next channel's first.
constexpr uint32_t kStride = 48;
constexpr int32_t kNormalOffset = 12;
constexpr int32_t kTangentOffset = 24;
constexpr int kBonesPerRow[kSkinBoneRowCount] = {1, 2, 4};

struct Mesh
{
    int row = kSkinOneBone;
    std::vector<uint8_t> vertices;
    std::vector<uint8_t> influences;
    std::vector<Matrix4x4f> bones;

    uint32_t Count() const { return static_cast<uint32_t>(vertices.size() / kStride); }
    float Float(const std::vector<uint8_t>& bytes, size_t vertex, size_t offset) const
    {
        float f;
        std::memcpy(&f, &bytes[vertex * kStride + offset], 4);
        return f;
    }
    StridedSkinBatch Batch(void* destination, bool normals, bool tangents) const
    {
        StridedSkinBatch b;
        b.bones = bones.data();
        b.boneCount = static_cast<uint32_t>(bones.size());
        b.influences = SkinInfluences::Measure(influences.data(), Count(), row);
        b.source = vertices.data();
        b.sourceStride = kStride;
        b.destination = destination;
        b.destinationStride = kStride;
        b.vertexCount = Count();
        b.normalOffset = kNormalOffset;
        b.tangentOffset = kTangentOffset;
        b.skinNormals = normals;
        b.skinTangents = tangents;
        return b;
    }
};

size_t RecordSize(int row)
{
    return row == kSkinOneBone ? 4 : 8 * static_cast<size_t>(kBonesPerRow[row]);
}

Mesh RandomMesh(uint32_t seed, int row, uint32_t vertexCount, uint32_t boneCount)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> value(-4.0f, 4.0f);
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    std::uniform_int_distribution<uint32_t> bone(0, boneCount - 1);
    Mesh mesh;
    mesh.row = row;
    mesh.vertices.resize(size_t(vertexCount) * kStride);
    for (size_t i = 0; i < mesh.vertices.size(); i += 4)
    {
        const float f = value(rng);
        std::memcpy(&mesh.vertices[i], &f, 4);
    }
    const size_t recordSize = RecordSize(row);
    mesh.influences.resize(recordSize * vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        uint8_t* record = &mesh.influences[v * recordSize];
        const int n = kBonesPerRow[row];
        for (int k = 0; k < n; ++k)
        {
            const uint32_t index = bone(rng);
            const float w = weight(rng);
            if (row == kSkinOneBone)
                std::memcpy(record, &index, 4);
            else
            {
                std::memcpy(record + 4 * k, &w, 4);
                std::memcpy(record + 4 * (n + k), &index, 4);
            }
        }
    }
    mesh.bones.resize(boneCount);
    for (Matrix4x4f& m : mesh.bones)
        for (int i = 0; i < 16; ++i)
            m[i] = value(rng);
    return mesh;
}

// The blend and transforms in double precision.
void ReferenceVector(const Mesh& mesh, uint32_t v, size_t offset, bool point, double out[3])
{
    const uint8_t* record = &mesh.influences[v * RecordSize(mesh.row)];
    const int n = kBonesPerRow[mesh.row];
    double m[16] = {};
    for (int k = 0; k < n; ++k)
    {
        float w = 1.0f;
        uint32_t index;
        if (mesh.row == kSkinOneBone)
            std::memcpy(&index, record, 4);
        else
        {
            std::memcpy(&w, record + 4 * k, 4);
            std::memcpy(&index, record + 4 * (n + k), 4);
        }
        for (int c = 0; c < 16; ++c)
            m[c] += double(w) * mesh.bones[index][c];
    }
    const double x = mesh.Float(mesh.vertices, v, offset), y = mesh.Float(mesh.vertices, v, offset + 4),
                 z = mesh.Float(mesh.vertices, v, offset + 8);
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + (point ? m[12 + r] : 0.0);
}

TEST(StridedSkinning, MatchesADoublePrecisionReferenceForEveryBoneCountAndChannelSet)
{
    struct Channels
    {
        bool normals;
        bool tangents;
    };
    for (int row = kSkinOneBone; row < kSkinBoneRowCount; ++row)
    {
        for (const Channels channels : {Channels{false, false}, Channels{true, false}, Channels{true, true}})
        {
            SCOPED_TRACE(testing::Message() << kBonesPerRow[row] << " bones, normals " << channels.normals
                                            << ", tangents " << channels.tangents);
            const Mesh mesh = RandomMesh(17u + row, row, 9, 6);
            std::vector<uint8_t> out(mesh.vertices.size() + 32, 0xCD);
            ASSERT_TRUE(SkinVerticesStrided(mesh.Batch(out.data(), channels.normals, channels.tangents)));
            for (uint32_t v = 0; v < mesh.Count(); ++v)
            {
                std::vector<std::pair<size_t, bool>> skinned = {{0, true}};
                if (channels.normals)
                    skinned.push_back({kNormalOffset, false});
                if (channels.tangents)
                    skinned.push_back({kTangentOffset, false});
                std::vector<bool> moved(kStride / 4, false);
                for (const auto& [offset, point] : skinned)
                {
                    double expected[3];
                    ReferenceVector(mesh, v, offset, point, expected);
                    for (int r = 0; r < 3; ++r)
                    {
                        EXPECT_NEAR(mesh.Float(out, v, offset + 4 * r), expected[r], 1e-4 * (1 + std::abs(expected[r])))
                            << "vertex " << v << " offset " << offset;
                        moved[offset / 4 + r] = true;
                    }
                }
                // Everything else, the tangent's w and the texture coordinate included, is the source's.
                for (size_t word = 0; word < kStride / 4; ++word)
                {
                    if (!moved[word])
                    {
                        EXPECT_EQ(mesh.Float(out, v, 4 * word), mesh.Float(mesh.vertices, v, 4 * word))
                            << "vertex " << v << " word " << word;
                    }
                }
            }
            for (size_t i = mesh.vertices.size(); i < out.size(); ++i)
                ASSERT_EQ(out[i], 0xCD) << "written past the last vertex at " << i;
        }
    }
}

TEST(StridedSkinning, QuarterWeightsOfOneBoneHalveTranslationAndLinearPart)
{
    Mesh mesh;
    mesh.row = kSkinTwoBones;
    mesh.vertices.assign(kStride, 0);
    const float position[3] = {1, 2, 3};
    const float normal[3] = {0, 0, 1};
    std::memcpy(&mesh.vertices[0], position, 12);
    std::memcpy(&mesh.vertices[kNormalOffset], normal, 12);
    const BoneInfluence2 record{{0.25f, 0.25f}, {0, 0}};
    mesh.influences.resize(sizeof(record));
    std::memcpy(mesh.influences.data(), &record, sizeof(record));
    Matrix4x4f bone;
    bone.MakeIdentity();
    bone.Get(0, 0) = 2.0f;
    bone.Get(1, 1) = 4.0f;
    bone.Get(2, 2) = 6.0f;
    bone.Get(0, 3) = 10.0f;
    bone.Get(1, 3) = 20.0f;
    bone.Get(2, 3) = 30.0f;
    mesh.bones = {bone};
    std::vector<uint8_t> out(kStride);
    ASSERT_TRUE(SkinVerticesStrided(mesh.Batch(out.data(), true, false)));
    EXPECT_EQ(mesh.Float(out, 0, 0), 0.5f * (2 + 10));
    EXPECT_EQ(mesh.Float(out, 0, 4), 0.5f * (8 + 20));
    EXPECT_EQ(mesh.Float(out, 0, 8), 0.5f * (18 + 30));
    EXPECT_EQ(mesh.Float(out, 0, kNormalOffset + 8), 3.0f);
}

TEST(StridedSkinning, TangentsWithoutNormalsSkinPositionsOnly)
{
    const Mesh mesh = RandomMesh(5, kSkinFourBones, 4, 3);
    std::vector<uint8_t> out(mesh.vertices.size());
    ASSERT_TRUE(SkinVerticesStrided(mesh.Batch(out.data(), false, true)));
    for (uint32_t v = 0; v < mesh.Count(); ++v)
    {
        double expected[3];
        ReferenceVector(mesh, v, 0, true, expected);
        EXPECT_NEAR(mesh.Float(out, v, 0), expected[0], 1e-4 * (1 + std::abs(expected[0])));
        EXPECT_EQ(std::memcmp(&out[v * kStride + 12], &mesh.vertices[v * kStride + 12], kStride - 12), 0);
    }
}

TEST(StridedSkinning, OneVertexWritesExactlyOneStride)
{
    const Mesh mesh = RandomMesh(9, kSkinFourBones, 1, 2);
    // Exactly one stride on the heap: the address sanitizer catches any byte beyond it.
    std::unique_ptr<uint8_t[]> out(new uint8_t[kStride]);
    ASSERT_TRUE(SkinVerticesStrided(mesh.Batch(out.get(), true, true)));
    double expected[3];
    ReferenceVector(mesh, 0, kTangentOffset, false, expected);
    float z;
    std::memcpy(&z, &out[kTangentOffset + 8], 4);
    EXPECT_NEAR(z, expected[2], 1e-4 * (1 + std::abs(expected[2])));
    EXPECT_EQ(std::memcmp(&out[40], &mesh.vertices[40], 8), 0);
}

TEST(StridedSkinning, ABatchThatDoesNotFitIsRefusedBeforeAnythingIsWritten)
{
    const Mesh mesh = RandomMesh(3, kSkinTwoBones, 3, 4);
    struct Case
    {
        const char* what;
        void (*spoil)(StridedSkinBatch&);
    };
    const Case cases[] = {
        {"bone outside the palette", [](StridedSkinBatch& b) { b.boneCount = 1; }},
        {"too few records", [](StridedSkinBatch& b) { b.vertexCount = 4; }},
        {"stride below a vector", [](StridedSkinBatch& b) { b.destinationStride = 12; }},
        {"normal past the vertex", [](StridedSkinBatch& b) { b.normalOffset = 40; }},
        {"no records", [](StridedSkinBatch& b) { b.influences = SkinInfluences(); }},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> out(mesh.vertices.size() + kStride, 0xCD);
        StridedSkinBatch batch = mesh.Batch(out.data(), true, false);
        c.spoil(batch);
        LogCapture log;
        EXPECT_FALSE(SkinVerticesStrided(batch)) << c.what;
        EXPECT_EQ(log.Entries().size(), 1u) << c.what;
        EXPECT_EQ(std::count(out.begin(), out.end(), 0xCD), std::ptrdiff_t(out.size())) << c.what;
    }
}
} // namespace
