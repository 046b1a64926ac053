// Vertex transform and skinning kernels against a plain scalar loop doing the same work, and against
// a memcpy of the same output bytes as the bandwidth ceiling. 4,096 vertices, warm in cache.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"
#include "Runtime/Core/Math/VertexKernels/TransformVerticesQuad.h"
#include "Runtime/Core/Math/VertexKernels/TransformVerticesStrided.h"
#include "bench/StreamingCopy.h"

namespace vertexkernelbench
{
constexpr size_t kVertexCount = 4096;
constexpr uint32_t kBoneCount = 32;
// Source layout of the strided case: position, normal, 8 bytes of extra data, tangent.
constexpr size_t kStridedStride = 48;
constexpr size_t kSkinVertexFloats = 10;
constexpr size_t kQuadFloats = 5;

std::vector<float> RandomFloats(size_t count, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-2.0f, 2.0f);
    std::vector<float> data(count);
    for (float& f : data)
        f = dist(rng);
    return data;
}

Matrix4x4f RandomMatrix(uint32_t seed)
{
    const std::vector<float> f = RandomFloats(16, seed);
    Matrix4x4f m;
    std::memcpy(m.GetPtr(), f.data(), sizeof(m));
    return m;
}

std::vector<Matrix4x4f> RandomBones()
{
    std::vector<Matrix4x4f> bones(kBoneCount);
    for (uint32_t i = 0; i < kBoneCount; ++i)
        bones[i] = RandomMatrix(100 + i);
    return bones;
}

std::vector<BoneInfluence4> RandomInfluences()
{
    std::mt19937 rng(9);
    std::uniform_int_distribution<uint32_t> bone(0, kBoneCount - 1);
    std::vector<BoneInfluence4> influences(kVertexCount);
    for (BoneInfluence4& r : influences)
        r = BoneInfluence4{{0.4f, 0.3f, 0.2f, 0.1f}, {bone(rng), bone(rng), bone(rng), bone(rng)}};
    return influences;
}

inline void ScalarPoint(const float* m, const float* v, float* out)
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r];
}

inline void ScalarDirection(const float* m, const float* v, float* out)
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2];
}

void StridedTangentsKernel(benchmark::State& state)
{
    const std::vector<float> source = RandomFloats(kVertexCount * kStridedStride / 4, 1);
    const Matrix4x4f m = RandomMatrix(2);
    std::vector<uint8_t> out(kVertexCount * 48);
    const uint8_t* src = reinterpret_cast<const uint8_t*>(source.data());
    for (auto _ : state)
    {
        TransformVerticesStrided[kTransformVerticesStridedTangentsGroup + 2](
            src, src + kVertexCount * kStridedStride, src + 24, m, out.data(), kStridedStride, src + 32);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(StridedTangentsKernel)->Name("VertexStridedTangentsExtra8/Kernel");

void StridedTangentsScalar(benchmark::State& state)
{
    const std::vector<float> source = RandomFloats(kVertexCount * kStridedStride / 4, 1);
    const Matrix4x4f m = RandomMatrix(2);
    std::vector<float> out(kVertexCount * 12);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kVertexCount; ++i)
        {
            const float* v = &source[i * 12];
            float* o = &out[i * 12];
            ScalarPoint(m.GetPtr(), v, o);
            ScalarDirection(m.GetPtr(), v + 3, o + 3);
            o[6] = v[6];
            o[7] = v[7];
            ScalarDirection(m.GetPtr(), v + 8, o + 8);
            o[11] = v[11];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size() * 4));
}
BENCHMARK(StridedTangentsScalar)->Name("VertexStridedTangentsExtra8/ScalarLoop");

void QuadTangentsKernel(benchmark::State& state)
{
    const std::vector<float> source = RandomFloats(kVertexCount * kQuadFloats, 3);
    const Matrix4x4f m = RandomMatrix(4);
    std::vector<uint8_t> out(kVertexCount * 52);
    for (auto _ : state)
    {
        TransformVerticesNeon[kTransformVerticesQuadTangents](source.data(), source.data() + source.size(), m,
                                                              out.data(), 0xFFFFFFFFu);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(QuadTangentsKernel)->Name("VertexQuadTangents/Kernel");

void QuadTangentsScalar(benchmark::State& state)
{
    const std::vector<float> source = RandomFloats(kVertexCount * kQuadFloats, 3);
    const Matrix4x4f m = RandomMatrix(4);
    const uint32_t colour = 0xFFFFFFFFu;
    std::vector<float> out(kVertexCount * 13);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kVertexCount; ++i)
        {
            const float* v = &source[i * kQuadFloats];
            float* o = &out[i * 13];
            ScalarPoint(m.GetPtr(), v, o);
            o[3] = -m[8];
            o[4] = -m[9];
            o[5] = -m[10];
            std::memcpy(&o[6], &colour, 4);
            o[7] = v[3];
            o[8] = v[4];
            o[9] = m[0];
            o[10] = m[1];
            o[11] = m[2];
            o[12] = -1.0f;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size() * 4));
}
BENCHMARK(QuadTangentsScalar)->Name("VertexQuadTangents/ScalarLoop");

void SkinFourBones(benchmark::State& state, const SkinVerticesTable& kernels)
{
    const std::vector<Matrix4x4f> bones = RandomBones();
    const std::vector<BoneInfluence4> influences = RandomInfluences();
    const std::vector<float> source = RandomFloats(kVertexCount * kSkinVertexFloats, 5);
    std::vector<float> out(source.size());
    // Measured once, as a mesh does when its records are made or changed.
    const SkinInfluences measured = SkinInfluences::Measure(influences.data(), influences.size(), kSkinFourBones);
    for (auto _ : state)
    {
        const bool skinned = kernels[kSkinFourBones][kSkinTangents](
            bones.data(), kBoneCount, source.data(), source.data() + source.size(), measured, out.data());
        benchmark::DoNotOptimize(skinned);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size() * 4));
}

// The kernels the engine uses (AVX2/FMA where the processor has it), and the SSE2 baseline set.
void SkinFourBonesKernel(benchmark::State& state)
{
    SkinFourBones(state, SkinVerticesNeon);
}
BENCHMARK(SkinFourBonesKernel)->Name("VertexSkinFourBonesTangents/Kernel");

void SkinFourBonesSse2(benchmark::State& state)
{
    SkinFourBones(state, SkinVerticesSse2);
}
BENCHMARK(SkinFourBonesSse2)->Name("VertexSkinFourBonesTangents/KernelSse2");

// The scan a mesh makes of its records once, when they are made or changed.
void MeasureFourBoneInfluences(benchmark::State& state)
{
    const std::vector<BoneInfluence4> influences = RandomInfluences();
    for (auto _ : state)
    {
        const SkinInfluences measured = SkinInfluences::Measure(influences.data(), influences.size(), kSkinFourBones);
        benchmark::DoNotOptimize(measured.LargestBoneIndex());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * influences.size() * sizeof(BoneInfluence4)));
}
BENCHMARK(MeasureFourBoneInfluences)->Name("VertexSkinFourBonesTangents/MeasureInfluences");

void SkinFourBonesScalar(benchmark::State& state)
{
    const std::vector<Matrix4x4f> bones = RandomBones();
    const std::vector<BoneInfluence4> influences = RandomInfluences();
    const std::vector<float> source = RandomFloats(kVertexCount * kSkinVertexFloats, 5);
    std::vector<float> out(source.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < kVertexCount; ++i)
        {
            const BoneInfluence4& r = influences[i];
            float b[16];
            for (int c = 0; c < 16; ++c)
                b[c] = r.weight[0] * bones[r.boneIndex[0]][c] + r.weight[1] * bones[r.boneIndex[1]][c] +
                       r.weight[2] * bones[r.boneIndex[2]][c] + r.weight[3] * bones[r.boneIndex[3]][c];
            const float* v = &source[i * kSkinVertexFloats];
            float* o = &out[i * kSkinVertexFloats];
            ScalarPoint(b, v, o);
            ScalarDirection(b, v + 3, o + 3);
            ScalarDirection(b, v + 6, o + 6);
            o[9] = v[9];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size() * 4));
}
BENCHMARK(SkinFourBonesScalar)->Name("VertexSkinFourBonesTangents/ScalarLoop");

// Copying the bytes each kernel writes: the rate no kernel can beat.
void MemcpyOutputBytes(benchmark::State& state)
{
    RunStreamingCopy(state, kVertexCount * static_cast<size_t>(state.range(0)));
}
BENCHMARK(MemcpyOutputBytes)->Name("VertexMemcpyBytesPerVertex")->Arg(40)->Arg(48)->Arg(52);
} // namespace vertexkernelbench
