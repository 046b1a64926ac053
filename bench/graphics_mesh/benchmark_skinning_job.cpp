// The skinning job body over 16,384 vertices (one blend shape moving every vertex, then four bones with
// normals and tangents, packed as the vector kernels take them) against the strided scalar kernels on
// the same blended vertices and memcpy of the vertex bytes. Records and buffers are made before the
// timed loops; the job body's blend-shape buffer is its one allocation per run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"
#include "Runtime/Graphics/Mesh/BlendShapeData.h"
#include "Runtime/Graphics/Mesh/DeformSkinnedMesh.h"
#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"
#include "bench/StreamingCopy.h"

namespace skinningjobbench
{
constexpr uint32_t kVertexCount = 16384;
constexpr uint32_t kStride = 40;
constexpr uint32_t kBoneCount = 32;

struct Fixture
{
    std::vector<float> vertices;
    std::vector<BoneInfluence4> influences;
    std::vector<Matrix4x4f> bones;
    BlendShapeData shapes;
    std::vector<uint8_t> output;
    float weight = 60.0f;

    Fixture() : vertices(size_t(kVertexCount) * kStride / 4), influences(kVertexCount), bones(kBoneCount)
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        std::uniform_int_distribution<uint32_t> bone(0, kBoneCount - 1);
        for (float& f : vertices)
            f = value(rng);
        for (BoneInfluence4& r : influences)
            r = {{0.4f, 0.3f, 0.2f, 0.1f}, {bone(rng), bone(rng), bone(rng), bone(rng)}};
        for (Matrix4x4f& m : bones)
        {
            m.MakeIdentity();
            for (int i = 0; i < 12; ++i)
                m[i] += 0.1f * value(rng);
        }
        MeshBlendShapeChannel channel;
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
        shapes.shapes.push_back({0, kVertexCount, true, true});
        shapes.fullWeights.push_back(100.0f);
        for (uint32_t v = 0; v < kVertexCount; ++v)
            shapes.vertices.push_back({{value(rng), value(rng), value(rng)}, {0.1f, 0, 0}, {0, 0.1f, 0}, v});
        output.resize(size_t(kVertexCount) * kStride);
    }

    void Fill(SkinMeshInfo& info, const void* source)
    {
        info.bonesPerVertex = 4;
        info.skin = influences.data();
        info.boneCount = kBoneCount;
        std::memcpy(info.boneMatrices, bones.data(), sizeof(Matrix4x4f) * kBoneCount);
        info.source = static_cast<const uint8_t*>(source);
        info.destination = output.data();
        info.sourceStride = info.destinationStride = kStride;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.vertexCount = kVertexCount;
        info.skinNormals = info.skinTangents = true;
    }
};

void BM_SkinningJobBody(benchmark::State& state)
{
    Fixture f;
    SkinMeshInfo* info = SkinMeshInfo::Allocate(kBoneCount, 1, false);
    f.Fill(*info, f.vertices.data());
    info->blendShapeCount = 1;
    info->blendShapeWeights[0] = f.weight;
    info->blendShapes = &f.shapes;
    for (auto _ : state)
    {
        DeformSkinnedMesh(*info);
        benchmark::DoNotOptimize(f.output.data());
        benchmark::ClobberMemory();
    }
    info->Release();
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertexCount);
}
BENCHMARK(BM_SkinningJobBody)->Name("SkinningJob/Body");

void BM_SkinningScalarKernels(benchmark::State& state)
{
    Fixture f;
    SkinMeshInfo* info = SkinMeshInfo::Allocate(kBoneCount, 0, false);
    f.Fill(*info, f.vertices.data());
    for (auto _ : state)
    {
        ApplySkinning(*info);
        benchmark::DoNotOptimize(f.output.data());
        benchmark::ClobberMemory();
    }
    info->Release();
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertexCount);
}
BENCHMARK(BM_SkinningScalarKernels)->Name("SkinningJob/ScalarKernels");

void BM_SkinningMemcpy(benchmark::State& state)
{
    RunStreamingCopy(state, Fixture().output.size());
}
BENCHMARK(BM_SkinningMemcpy)->Name("SkinningJob/Memcpy");
} // namespace skinningjobbench
