// Decoding the largest compressed mesh (65,535 vertices with normals, tangents, a UV set, colours and
// a four-bone skin, at level 1) against memcpy of the bytes it decodes into: its vertex block, index
// buffer and skin. The decode allocates its temporaries once per call, never per vertex.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Mesh/CompressedMesh.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "bench/StreamingCopy.h"

namespace compressedmeshbench
{
constexpr uint32_t kVertexCount = Mesh::kMaxVertexCount;

Mesh& NewMesh()
{
    static bool started = false;
    if (!started)
    {
        started = true;
        InitCleanupRegistry::Global().ExecuteInitializations();
        StartLinkedModules();
        StartRegisteredClasses();
    }
    return *static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

// A grid of vertices on a wavy sheet, two triangles per cell. Never freed: the process ends.
Mesh& SourceMesh()
{
    Mesh& mesh = NewMesh();
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<float> uvs;
    std::vector<ColorRGBA32> colors;
    for (uint32_t v = 0; v < kVertexCount; v++)
    {
        const float x = static_cast<float>(v % 256), z = static_cast<float>(v / 256);
        positions.emplace_back(x, std::sin(x * 0.1f) * std::cos(z * 0.1f), z);
        const float angle = 0.01f * static_cast<float>(v % 300);
        normals.emplace_back(std::sin(angle) * 0.6f, std::cos(angle) * 0.6f, 0.8f);
        tangents.push_back(Vector4f{0.8f, 0.0f, -0.6f, v % 2 == 0 ? 1.0f : -1.0f});
        uvs.push_back(x / 255.0f);
        uvs.push_back(z / 255.0f);
        colors.emplace_back(static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), 128, 255);
    }
    mesh.SetVertices(positions.data(), kVertexCount);
    mesh.SetNormals(normals.data(), kVertexCount);
    mesh.SetTangents(tangents.data(), kVertexCount);
    mesh.SetUVs(0, uvs.data(), 2, kVertexCount);
    mesh.SetColors32(colors.data(), kVertexCount);
    std::vector<int32_t> indices;
    for (uint32_t z = 0; z + 1 < kVertexCount / 256; z++)
        for (uint32_t x = 0; x + 1 < 256; x++)
        {
            const int32_t a = static_cast<int32_t>(z * 256 + x);
            indices.insert(indices.end(), {a, a + 1, a + 256, a + 1, a + 257, a + 256});
        }
    mesh.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles, 0);
    mesh.UnshareMeshData();
    dynamic_array<BoneInfluence>& skin = mesh.GetWritableSharedMeshData().m_Skin;
    skin.resize_fill(kVertexCount, BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f}, {1, 2, 3, 4}});
    return mesh;
}

const CompressedMesh& Compressed()
{
    static CompressedMesh* compressed = nullptr;
    if (compressed == nullptr)
    {
        compressed = new CompressedMesh;
        CompressedMesh::Compress(*compressed, SourceMesh(), *CompressedMesh::BitSizesForLevel(1));
    }
    return *compressed;
}

void BM_CompressedMeshDecode(benchmark::State& state)
{
    const CompressedMesh& compressed = Compressed();
    Mesh& target = NewMesh();
    for (auto _ : state)
    {
        CompressedMesh::Decompress(compressed, target);
        benchmark::DoNotOptimize(target.GetSharedMeshData().m_VertexData.GetDataPtr());
        benchmark::ClobberMemory();
    }
    const SharedMeshData& decoded = target.GetSharedMeshData();
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            (decoded.m_VertexData.GetDataSize() + decoded.m_IndexBuffer.size() +
                             decoded.m_Skin.size() * sizeof(BoneInfluence)));
}
BENCHMARK(BM_CompressedMeshDecode)->Unit(benchmark::kMicrosecond);

void BM_CompressedMeshDecodedBytesMemcpy(benchmark::State& state)
{
    Mesh& decoded = NewMesh();
    CompressedMesh::Decompress(Compressed(), decoded);
    const SharedMeshData& shared = decoded.GetSharedMeshData();
    const size_t size =
        shared.m_VertexData.GetDataSize() + shared.m_IndexBuffer.size() + shared.m_Skin.size() * sizeof(BoneInfluence);
    RunStreamingCopy(state, size);
}
BENCHMARK(BM_CompressedMeshDecodedBytesMemcpy)->Unit(benchmark::kMicrosecond);
} // namespace compressedmeshbench
