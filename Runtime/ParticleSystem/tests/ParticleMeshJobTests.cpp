#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/ParticleSystem/ParticleSharedData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJob.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
constexpr uint32_t kMask = kStreamPosition | kStreamColor;

// A mesh-particle record over one mesh whose first three vertices are (0, 0, 0), (1, 0, 0), (0, 1, 0) and
// whose one triangle is (0, 1, 2), run through the geometry job with room for every particle.
class ParticleMeshJob : public testing::Test
{
protected:
    void SetUp() override
    {
        record.shared = shared;
        record.data.settings.renderMode = kParticleRenderMesh;
        record.data.settings.streamMask = kMask;
        for (Matrix4x4f* m : {&record.data.worldToCamera, &record.data.cameraToWorld, &record.data.simulationToWorld,
                              &record.data.simulationToCamera, &record.data.systemRotation})
            m->MakeIdentity();
    }
    void TearDown() override
    {
        ReleaseParticleMeshBatchTable(record.meshes);
        shared->DropReference();
        Object::DestroyAndFree(mesh);
    }
    void UseMesh(size_t vertexCount, uint16_t batchCount)
    {
        mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        mesh->ResetToDefaults();
        std::vector<Vector3f> positions(vertexCount, Vector3f(0, 0, 0));
        positions[1] = Vector3f(1, 0, 0);
        positions[2] = Vector3f(0, 1, 0);
        ASSERT_TRUE(mesh->SetVertices(positions.data(), positions.size()));
        const int32_t triangle[] = {0, 1, 2};
        ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0));
        ParticleMeshBatchTable& table = record.meshes;
        table.meshCount = 1;
        table.batchCount = batchCount;
        table.meshes[0] = {3, mesh->GetSubMeshIndexPointer(0), uint32_t(vertexCount), mesh->AcquireSharedMeshData()};
    }
    void Run()
    {
        const size_t count = shared->particles.GetParticleCount();
        vertices.assign(count * record.meshes.meshes[0].vertexCount * Stride(), 0xCD);
        indices.assign(count * 3, 0xFFFF);
        DynamicGeometryJob header{vertices.data(), indices.data(), 0, int32_t(indices.size()), int32_t(Stride()), 0};
        ParticleGeometryJobBlock block{DynamicGeometryJobSet{&header, nullptr, 0}, 1, 1, &record};
        RunParticleGeometryJob(&block.set, 0);
    }
    uint32_t Stride() const { return GetParticleVertexStride(record.data.settings.streamMask); }
    Vector3f Position(size_t vertex) const
    {
        float v[3];
        std::memcpy(v, vertices.data() + vertex * Stride(), sizeof v);
        return Vector3f(v[0], v[1], v[2]);
    }

    ParticleSharedData* shared = new ParticleSharedData;
    ParticleGeometryRecord record;
    Mesh* mesh = nullptr;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
};
} // namespace

TEST_F(ParticleMeshJob, EachParticleDrawsItsMeshAtItsPlaceScaledByItsSizeWithThePivot)
{
    UseMesh(3, 1);
    ParticleBuffer& particles = shared->particles;
    AddParticles(particles, 3, 1);
    particles.position.x[1] = 5;
    particles.size.x[1] = 2;
    particles.position.y[2] = 7;
    particles.agePercent[2] = 100;
    particles.color[0] = ColorRGBA32(1, 2, 3, 4);
    record.data.settings.pivot = Vector3f(1, 0, 0);
    Run();

    // Pivot (1, 0, 0) moves a particle of size s by s² along its x axis: 1 for the first, 4 for the second.
    EXPECT_EQ(Position(0), Vector3f(1, 0, 0));
    EXPECT_EQ(Position(1), Vector3f(2, 0, 0));
    EXPECT_EQ(Position(3), Vector3f(9, 0, 0));
    EXPECT_EQ(Position(5), Vector3f(9, 2, 0));
    // The dead one collapses onto its position.
    for (size_t j = 6; j < 9; ++j)
        EXPECT_EQ(Position(j), Vector3f(0, 7, 0));
    const uint8_t* color = vertices.data() + GetParticleVertexStreamOffset(kMask, kStreamColor);
    EXPECT_EQ(std::vector<uint8_t>(color, color + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ParticleMeshJob, ABatchFullOfVerticesStartsTheNextAtZeroAndTheLoopStopsWherePlanningDid)
{
    // 40000 vertices: two particles cannot share a batch below 65535.
    UseMesh(40000, 2);
    AddParticles(shared->particles, 3, 1);
    shared->particles.position.x[1] = 3;
    Run();
    EXPECT_EQ(Position(40000), Vector3f(3, 0, 0));
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 6), (std::vector<uint16_t>{0, 1, 2, 0, 1, 2}));
    // The third particle would open a third batch: nothing of it is written.
    EXPECT_EQ(indices[6], 0xFFFF);
}

TEST_F(ParticleMeshJob, WithSheetFramesTheFirstSetIsMappedOntoTheParticlesTile)
{
    UseMesh(3, 1);
    const float uvs[] = {0, 0, 1, 0, 0, 1};
    ASSERT_TRUE(mesh->SetUVs(0, uvs, 2, 3));
    ReleaseParticleMeshBatchTable(record.meshes);
    record.meshes.meshCount = 1;
    record.meshes.batchCount = 1;
    record.meshes.meshes[0] = {3, mesh->GetSubMeshIndexPointer(0), 3, mesh->AcquireSharedMeshData()};
    record.data.settings.streamMask = kMask | kStreamUV;
    record.texCoordSetCount = 1;
    record.data.sheetWord = 4 | (2 << 12);
    AddParticles(shared->particles, 1, 1);
    // Over a 4 × 2 sheet the default frame curve puts 60 % of a life on tile 4: column 0 of the lower row.
    shared->particles.agePercent[0] = 60;
    const size_t uvOffset = GetParticleVertexStreamOffset(kMask | kStreamUV, kStreamUV);
    const auto texCoord = [&](size_t vertex)
    {
        float uv[2];
        std::memcpy(uv, vertices.data() + vertex * Stride() + uvOffset, sizeof uv);
        return std::vector<float>{uv[0], uv[1]};
    };
    struct Case
    {
        bool sheet;
        std::vector<float> second, third;
    };
    for (const Case& c : {Case{false, {1, 0}, {0, 1}}, Case{true, {0.25f, 0}, {0, 0.5f}}})
    {
        shared->uv.SetEnabled(c.sheet);
        shared->uv.tilesX = 4;
        shared->uv.tilesY = 2;
        Run();
        EXPECT_EQ(texCoord(1), c.second) << c.sheet;
        EXPECT_EQ(texCoord(2), c.third) << c.sheet;
    }
}
