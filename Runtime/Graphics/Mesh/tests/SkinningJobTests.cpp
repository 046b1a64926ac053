#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "Runtime/Graphics/Mesh/BlendShapes.h"
#include "Runtime/Graphics/Mesh/DeformSkinnedMesh.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"

namespace
{
// One channel whose frames apply fully at the given weights; frame i moves vertex 0 by (i + 1, 0, 0).
BlendShapeData ChannelWithFrames(std::initializer_list<float> fullWeights)
{
    BlendShapeData data;
    MeshBlendShapeChannel channel;
    channel.frameCount = int32_t(fullWeights.size());
    data.channels.push_back(channel);
    uint32_t i = 0;
    for (float w : fullWeights)
    {
        data.shapes.push_back({i, 1, true, false});
        data.fullWeights.push_back(w);
        data.vertices.push_back({{float(i + 1), 0, 0}, {0, float(i + 1), 0}, {9, 9, 9}, 0});
        ++i;
    }
    return data;
}

TEST(BlendShapeFrames, WeightsBetweenAndBeyondTheFramesPickTheirFrames)
{
    struct Applied
    {
        int32_t frame;
        float weight;
    };
    struct Case
    {
        std::vector<float> full;
        float weight;
        std::vector<Applied> expected;
    };
    const Case cases[] = {
        {{50, 100}, 75, {{0, 0.5f}, {1, 0.5f}}},
        {{50, 100}, 150, {{1, 1.0f}}},
        {{50, 100}, 25, {{0, 0.5f}}},
        {{50, 100}, 100, {{1, 1.0f}}},
        {{100}, 250, {{0, 1.0f}}},
        {{50, 100, 150}, 120, {{1, 0.6f}, {2, 0.4f}}},
        {{50, 100, 150}, 200, {{2, 1.0f}}},
        // Equal full weights: the later frame, never a division by zero.
        {{50, 50}, 50, {{1, 1.0f}}},
        {{50, 50}, 60, {{1, 1.0f}}},
        {{50, 50, 100}, 50, {{1, 1.0f}}},
    };
    for (const Case& c : cases)
    {
        BlendShapeData data;
        for (size_t i = 0; i < c.full.size(); ++i)
        {
            data.shapes.push_back({0, 0, false, false});
            data.fullWeights.push_back(c.full[i]);
        }
        MeshBlendShapeChannel channel;
        channel.frameCount = int32_t(c.full.size());
        const BlendShapeFrameWeights chosen = ChooseBlendShapeFrames(data, channel, c.weight);
        ASSERT_EQ(chosen.count, int(c.expected.size())) << c.weight;
        for (int i = 0; i < chosen.count; ++i)
        {
            EXPECT_EQ(chosen.frames[i], c.expected[i].frame) << c.weight;
            EXPECT_FLOAT_EQ(chosen.weights[i], c.expected[i].weight) << c.weight;
        }
    }
}

TEST(BlendShapeFrames, AChannelOutsideTheDataAppliesNothing)
{
    const BlendShapeData data = ChannelWithFrames({50, 100});
    MeshBlendShapeChannel channel;
    channel.frameIndex = 1;
    channel.frameCount = 2;
    EXPECT_EQ(ChooseBlendShapeFrames(data, channel, 75).count, 0);
}

// Vertices of position and normal, 24 bytes.
struct Vertices
{
    std::vector<float> floats;
    uint32_t Count() const { return uint32_t(floats.size() / 6); }
};

SkinMeshInfo RecordFor(const Vertices& source, void* destination, bool normals)
{
    SkinMeshInfo info;
    info.source = reinterpret_cast<const uint8_t*>(source.floats.data());
    info.destination = destination;
    info.sourceStride = info.destinationStride = 24;
    info.normalOffset = 12;
    info.vertexCount = source.Count();
    info.skinNormals = normals;
    return info;
}

TEST(BlendShapes, FramesMoveTheirVerticesAndNormalsOnTopOfACopy)
{
    const Vertices source{{1, 2, 3, 0, 0, 1, 4, 5, 6, 1, 0, 0}};
    BlendShapeData data = ChannelWithFrames({50, 100});
    // A delta for a vertex the mesh does not have is skipped.
    data.vertices.push_back({{7, 7, 7}, {}, {}, 5});
    data.shapes[1].vertexCount = 2;
    float weight = 75;
    std::vector<float> out(12, -1);
    SkinMeshInfo info = RecordFor(source, out.data(), true);
    info.blendShapes = &data;
    info.blendShapeCount = 1;
    info.blendShapeWeights = &weight;
    ApplyBlendShapes(info, out.data());
    // 0.5 of frame 0 (+1 x, +1 y normal) and 0.5 of frame 1 (+2 x, +2 y normal).
    EXPECT_EQ(out, (std::vector<float>{2.5f, 2, 3, 0, 1.5f, 1, 4, 5, 6, 1, 0, 0}));

    info.skinNormals = false;
    ApplyBlendShapes(info, out.data());
    EXPECT_EQ(out, (std::vector<float>{2.5f, 2, 3, 0, 0, 1, 4, 5, 6, 1, 0, 0}));
}

TEST(BlendShapes, SampledVerticesGetTheFramesDeltasFoundByTheirIndex)
{
    // Frame 0 moves vertices 2 and 6 by (1, 0, 0); frame 1 moves vertex 6 by (0, 2, 0) with normal (0, 0, 4).
    BlendShapeData data;
    MeshBlendShapeChannel channel;
    channel.frameCount = 2;
    data.channels.push_back(channel);
    data.shapes.push_back({0, 2, false, false});
    data.shapes.push_back({2, 1, true, false});
    data.fullWeights.push_back(50);
    data.fullWeights.push_back(100);
    data.vertices.push_back({{1, 0, 0}, {0, 0, 8}, {}, 2});
    data.vertices.push_back({{1, 0, 0}, {0, 0, 8}, {}, 6});
    data.vertices.push_back({{0, 2, 0}, {0, 0, 4}, {}, 6});
    float weight = 75;
    SkinMeshInfo info;
    info.blendShapes = &data;
    info.blendShapeCount = 1;
    info.blendShapeWeights = &weight;

    const uint32_t vertices[4] = {6, 0, 2, 6};
    Vector3f positions[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}};
    Vector3f normals[4] = {};
    ApplyBlendShapesAtVertices(info, vertices, positions, normals);
    const Vector3f expectedPositions[4] = {{0.5f, 1, 0}, {0, 0, 0}, {0.5f, 0, 0}, {10.5f, 1, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(positions[i], expectedPositions[i]) << i;
        // Frame 0 has no normals: only frame 1's half of (0, 0, 4) counts.
        EXPECT_EQ(normals[i], Vector3f(0, 0, vertices[i] == 6 ? 2.0f : 0.0f)) << i;
    }

    Vector3f untouched[4] = {};
    ApplyBlendShapesAtVertices(info, vertices, untouched, nullptr);
    EXPECT_EQ(untouched[0], Vector3f(0.5f, 1, 0)) << "the normals are not asked for";
}

TEST(SkinningJob, BlendShapesComeBeforeTheBones)
{
    // Two vertices; the blend shape moves the first by +1 x, the bones double and shift by (10, 0, 0).
    const Vertices source{{1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0}};
    const BlendShapeData data = ChannelWithFrames({100});
    const BoneInfluence2 influences[2] = {{{0.5f, 0.5f}, {0, 1}}, {{1, 0}, {1, 0}}};
    for (const bool packed : {true, false})
    {
        SCOPED_TRACE(packed ? "vector kernels" : "strided kernels");
        // The strided case keeps 8 more bytes per vertex that skinning carries over.
        const uint32_t stride = packed ? 24 : 32;
        std::vector<uint8_t> in(2 * stride, 0);
        for (int v = 0; v < 2; ++v)
            std::memcpy(&in[v * stride], &source.floats[v * 6], 24);
        std::vector<uint8_t> out(2 * stride, 0xAB);
        SkinMeshInfo* info = SkinMeshInfo::Allocate(2, 1, false);
        ASSERT_NE(info, nullptr);
        info->bonesPerVertex = 2;
        info->skin = influences;
        info->boneCount = 2;
        info->boneMatrices[0].MakeIdentity();
        info->boneMatrices[1].MakeIdentity();
        for (int axis = 0; axis < 3; ++axis)
            info->boneMatrices[1].Get(axis, axis) = 2.0f;
        info->boneMatrices[1].Get(0, 3) = 10.0f;
        info->blendShapeCount = 1;
        info->blendShapeWeights[0] = 100;
        info->blendShapes = &data;
        info->source = in.data();
        info->destination = out.data();
        info->sourceStride = info->destinationStride = stride;
        info->normalOffset = 12;
        info->vertexCount = 2;
        info->skinNormals = true;
        DeformSkinnedMesh(*info);
        info->Release();

        float v0[6];
        float v1[6];
        std::memcpy(v0, &out[0], sizeof(v0));
        std::memcpy(v1, &out[stride], sizeof(v1));
        // Vertex 0 at (2, 0, 0) after the shape: half of itself plus half of (14, 0, 0); normal +y blended
        // with +y, then +1 y from the shape: (0, 2, 0) blended to (0, 3, 0).
        EXPECT_EQ((std::vector<float>(v0, v0 + 6)), (std::vector<float>{8, 0, 0, 0, 3, 0}));
        EXPECT_EQ((std::vector<float>(v1, v1 + 6)), (std::vector<float>{10, 2, 0, 2, 0, 0}));
        if (!packed)
        {
            for (int v = 0; v < 2; ++v)
                EXPECT_EQ(out[v * stride + 24], 0) << v;
        }
    }
}

TEST(SkinningJob, WithoutBonesOrShapesTheVerticesAreCopiedAndTurnedByTheMatrix)
{
    const Vertices source{{1, 2, 3, 0, 0, 1}};
    std::vector<float> out(6, -1);
    SkinMeshInfo* info = SkinMeshInfo::Allocate(0, 0, true);
    ASSERT_NE(info, nullptr);
    SkinMeshInfo& record = *info;
    const Matrix4x4f* matrix = record.boneMatrices;
    record = RecordFor(source, out.data(), true);
    DeformSkinnedMesh(record);
    EXPECT_EQ(out, source.floats);

    record.boneMatrices = const_cast<Matrix4x4f*>(matrix);
    record.boneMatrices->MakeIdentity();
    record.boneMatrices->Get(0, 0) = 0;
    record.boneMatrices->Get(0, 1) = -1;
    record.boneMatrices->Get(1, 0) = 1;
    record.boneMatrices->Get(1, 1) = 0;
    record.boneMatrices->Get(0, 3) = 100; // translation is not applied
    DeformSkinnedMesh(record);
    EXPECT_EQ(out, (std::vector<float>{-2, 1, 3, 0, 0, 1}));

    record.destination = nullptr;
    DeformSkinnedMesh(record);
    info->Release();
}

TEST(SkinMeshInfoRecord, OneAlignedAllocationHoldsMatricesAndWeightsAndReleaseDropsTheMesh)
{
    SkinMeshInfo* info = SkinMeshInfo::Allocate(3, 2, false);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(info) % 64, 0u);
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(info);
    const uint8_t* matrices = reinterpret_cast<const uint8_t*>(info->boneMatrices);
    const uint8_t* weights = reinterpret_cast<const uint8_t*>(info->blendShapeWeights);
    EXPECT_GE(matrices, begin + sizeof(SkinMeshInfo));
    EXPECT_EQ(weights, matrices + 3 * sizeof(Matrix4x4f));
    EXPECT_TRUE(info->releaseAfterUse);

    void* memory = TESSALY_MALLOC(kMemVertexData, sizeof(SharedMeshData));
    SharedMeshData* shared = new (memory) SharedMeshData(kMemVertexData);
    shared->AddReference();
    info->sharedMeshData = shared;
    info->Release();
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared->DropReference(kMemVertexData);

    SkinMeshInfo* plain = SkinMeshInfo::Allocate(0, 0, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->boneMatrices, nullptr);
    plain->Release();
    EXPECT_EQ(SkinMeshInfo::Allocate(-1, 0, false), nullptr);
}
} // namespace
