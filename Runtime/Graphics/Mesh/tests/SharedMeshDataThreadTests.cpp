#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Graphics/Mesh/Mesh.h"

namespace
{
std::vector<uint8_t> Bytes(const SharedMeshData& data)
{
    const VertexData& vertices = data.m_VertexData;
    std::vector<uint8_t> bytes(vertices.GetDataPtr(), vertices.GetDataPtr() + vertices.GetDataSize());
    bytes.insert(bytes.end(), data.m_IndexBuffer.begin(), data.m_IndexBuffer.end());
    return bytes;
}

std::vector<Vector3f> Positions(uint32_t count, float offset)
{
    std::vector<Vector3f> positions;
    for (uint32_t i = 0; i < count; i++)
        positions.emplace_back(offset + i, offset, -offset);
    return positions;
}

// A render-thread reader holds the block it was given and compares it with what it first saw, while the
// main thread rewrites, clears and re-lays out the mesh under it.
TEST(SharedMeshDataThreads, AHeldBlockNeverChangesWhileTheMeshIsEdited)
{
    Mesh* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    const std::vector<Vector3f> start = Positions(600, 0);
    mesh->SetVertices(start.data(), start.size());
    std::vector<int32_t> triangles;
    for (int32_t i = 0; i + 2 < 600; i += 3)
        triangles.insert(triangles.end(), {i, i + 1, i + 2});
    mesh->SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles, 0);

    SharedMeshData* held = mesh->AcquireSharedMeshData();
    const std::vector<uint8_t> expected = Bytes(*held);
    std::atomic<bool> editing{true};
    std::atomic<int> reads{0};
    std::atomic<int> differences{0};
    std::thread reader(
        [&]
        {
            // At least a few reads, however quickly the edits end.
            while (editing.load() || reads.load() < 8)
            {
                if (Bytes(*held) != expected)
                    differences.fetch_add(1);
                reads.fetch_add(1);
            }
            held->DropReference(kMemVertexData);
        });

    for (int round = 0; round < 40; round++)
    {
        const std::vector<Vector3f> moved = Positions(600 + round, float(round + 1));
        mesh->SetVertices(moved.data(), moved.size());
        const std::vector<Vector3f> normals(moved.size(), Vector3f(0, 1, 0));
        mesh->SetNormals(normals.data(), normals.size());
        mesh->SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles, 0);
        mesh->Clear(round % 2 == 0);
        mesh->SetVertices(start.data(), start.size());
    }
    editing.store(false);
    reader.join();

    EXPECT_GE(reads.load(), 8);
    EXPECT_EQ(differences.load(), 0);
    EXPECT_EQ(mesh->GetSharedMeshData().GetRefCount(), 1);
    Object::DestroyAndFree(mesh);
}
} // namespace
