#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/ParticleSystem/Renderer/ParticleMeshBatches.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace particletests;

namespace
{
// A renderer drawing the given meshes, each of vertexCount vertices and one triangle.
class ParticleMeshBatches : public testing::Test
{
protected:
    void TearDown() override
    {
        Object::DestroyAndFree(renderer);
        for (Mesh* mesh : meshes)
            Object::DestroyAndFree(mesh);
    }
    void UseMeshes(const std::vector<size_t>& vertexCounts)
    {
        renderer = static_cast<ParticleSystemRenderer*>(
            Object::Produce(ParticleSystemRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        renderer->ResetToDefaults();
        for (size_t i = 0; i < vertexCounts.size(); ++i)
        {
            Mesh* mesh = static_cast<Mesh*>(
                Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            mesh->ResetToDefaults();
            std::vector<Vector3f> positions(vertexCounts[i], Vector3f(0, 0, 0));
            EXPECT_TRUE(mesh->SetVertices(positions.data(), positions.size()));
            const int32_t triangle[] = {0, 1, 2};
            EXPECT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0));
            meshes.push_back(mesh);
            renderer->m_Mesh[i] = PPtr<Mesh>(mesh);
        }
        renderer->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    ParticleSystemRenderer* renderer = nullptr;
    std::vector<Mesh*> meshes;
    ParticleBuffer particles;
};
} // namespace

TEST(ChooseParticleMesh, AValueOnABoundaryTakesTheLowerMesh)
{
    struct Case
    {
        float random;
        int meshCount, mesh;
    };
    const Case cases[] = {{0.5f, 2, 0}, {0.51f, 2, 1}, {0.0f, 3, 0}, {0.34f, 3, 1}, {1.0f, 3, 2}, {0.9f, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ChooseParticleMesh(c.random, c.meshCount), c.mesh) << c.random << " of " << c.meshCount;
}

TEST_F(ParticleMeshBatches, ASmallMeshFitsEveryParticleInOneBatch)
{
    UseMeshes({3});
    AddParticles(particles, 10, 1);
    ParticleMeshBatchTable table;
    PlanParticleMeshBatches(*renderer, particles, table);
    ASSERT_EQ(table.meshCount, 1);
    ASSERT_EQ(table.batchCount, 1);
    EXPECT_EQ(table.batches[0].endParticle, 10u);
    EXPECT_EQ(table.batches[0].vertexEnd, 30u);
    EXPECT_EQ(table.batches[0].indexEnd, 30u);
    // The job holds the mesh's data until it releases the table.
    const int32_t held = table.meshes[0].sharedData->GetRefCount();
    EXPECT_GE(held, 2);
    const SharedMeshData* data = table.meshes[0].sharedData;
    ReleaseParticleMeshBatchTable(table);
    EXPECT_EQ(data->GetRefCount(), held - 1);
}

TEST_F(ParticleMeshBatches, BatchesStayBelowSixteenBitsAndANinthIsRefusedWithAWarning)
{
    UseMeshes({10000});
    AddParticles(particles, 60, 1);
    LogCapture log;
    ParticleMeshBatchTable table;
    PlanParticleMeshBatches(*renderer, particles, table);
    ASSERT_EQ(table.batchCount, 8);
    for (uint32_t b = 0; b < 8; ++b)
    {
        EXPECT_EQ(table.batches[b].endParticle, 6 * (b + 1));
        EXPECT_EQ(table.batches[b].vertexEnd, 60000 * (b + 1));
    }
    EXPECT_EQ(log.Count("Mesh particle system has too many vertices - some particles will be ignored (600000 exceeds "
                        "limit of 524280)"),
              1);
    ReleaseParticleMeshBatchTable(table);
}

TEST_F(ParticleMeshBatches, ParticlesPickTheirMeshByTheirOwnRandom)
{
    UseMeshes({100, 300});
    AddParticles(particles, 40, 1);
    for (size_t i = 0; i < 40; ++i)
        particles.randomSeed[i] = static_cast<uint32_t>(i * 7919u);
    ParticleMeshBatchTable table;
    PlanParticleMeshBatches(*renderer, particles, table);
    ASSERT_EQ(table.meshCount, 2);
    EXPECT_EQ(table.largestVertexCount, 300u);
    uint32_t vertices = 0;
    int firstMesh = 0;
    for (size_t i = 0; i < 40; ++i)
    {
        const bool first = ParticleRandom01(particles.randomSeed[i], 0xBC524E5Fu) <= 0.5f;
        firstMesh += first ? 1 : 0;
        vertices += first ? 100 : 300;
    }
    // Both meshes are in use.
    EXPECT_GT(firstMesh, 0);
    EXPECT_LT(firstMesh, 40);
    ASSERT_EQ(table.batchCount, 1);
    EXPECT_EQ(table.batches[0].vertexEnd, vertices);
    ReleaseParticleMeshBatchTable(table);
}
