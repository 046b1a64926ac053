#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/ParticleSystem/Renderer/MeshParticleVertexKernels.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJobData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleMeshBatches.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
// One particle at rest, size 1, drawn as a copy of a unit quad mesh (corners (0, 0), (1, 0), (1, 1),
// (0, 1) in x and y, with the same texture coordinates) under the identity transform.
class MeshParticleKernels : public testing::Test
{
protected:
    void SetUp() override
    {
        mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        mesh->ResetToDefaults();
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        ASSERT_TRUE(mesh->SetVertices(positions, 4));
        AddParticles(particles, 1, 1);
        instance.transform.MakeIdentity();
        instance.rotation.MakeIdentity();
        instance.color = ColorRGBA32(255, 255, 255, 255);
        job.settings.streamMask = kStreamPosition | kStreamNormal | kStreamColor;
    }
    void TearDown() override
    {
        if (entry.sharedData != nullptr)
            entry.sharedData->DropReference(kMemVertexData);
        Object::DestroyAndFree(mesh);
    }
    void SetQuadUVs(int set)
    {
        const float uvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        ASSERT_TRUE(mesh->SetUVs(set, uvs, 2, 4));
    }
    std::vector<uint8_t> Write(int setCount = 0, bool sheet = false)
    {
        entry.sharedData = mesh->AcquireSharedMeshData();
        entry.vertexCount = 4;
        stride = GetParticleVertexStride(job.settings.streamMask) + (setCount > 0 ? 8 : 0) + (setCount > 1 ? 16 : 0);
        std::vector<uint8_t> bytes(4 * stride + 32, 0xCD);
        uint8_t* cursor = bytes.data();
        if (sheet)
            WriteMeshParticleVerticesSheet(cursor, entry, instance, job, setCount, work, particles);
        else
            WriteMeshParticleVertices(cursor, entry, instance, job, setCount, particles);
        EXPECT_EQ(cursor, bytes.data() + 4 * stride);
        return bytes;
    }
    float Float(const std::vector<uint8_t>& bytes, int vertex, uint32_t offset) const
    {
        float value;
        std::memcpy(&value, bytes.data() + vertex * stride + offset, sizeof value);
        return value;
    }
    Vector3f Position(const std::vector<uint8_t>& bytes, int vertex) const
    {
        return Vector3f(Float(bytes, vertex, 0), Float(bytes, vertex, 4), Float(bytes, vertex, 8));
    }
    ColorRGBA32 Color(const std::vector<uint8_t>& bytes, int vertex) const
    {
        const uint8_t* c =
            bytes.data() + vertex * stride + GetParticleVertexStreamOffset(job.settings.streamMask, kStreamColor);
        return ColorRGBA32(c[0], c[1], c[2], c[3]);
    }

    Mesh* mesh = nullptr;
    ParticleMeshEntry entry{};
    MeshParticleInstance instance;
    ParticleGeometryJobData job;
    ParticleWorkArrays work;
    ParticleBuffer particles;
    uint32_t stride = 0;
};

void ExpectColor(ColorRGBA32 actual, ColorRGBA32 expected)
{
    EXPECT_EQ(actual.r, expected.r);
    EXPECT_EQ(actual.g, expected.g);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.a, expected.a);
}
} // namespace

TEST_F(MeshParticleKernels, MissingNormalsAreZeroAndMissingColoursLeaveTheParticleColour)
{
    instance.color = ColorRGBA32(12, 34, 56, 78);
    const std::vector<uint8_t> bytes = Write();
    const uint32_t normal = GetParticleVertexStreamOffset(job.settings.streamMask, kStreamNormal);
    for (int j = 0; j < 4; ++j)
    {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Float(bytes, j, normal + 4 * c), 0.0f);
        ExpectColor(Color(bytes, j), ColorRGBA32(12, 34, 56, 78));
    }
    // The positions are the mesh's own under the identity.
    EXPECT_EQ(Position(bytes, 2), Vector3f(1, 1, 0));
}

TEST_F(MeshParticleKernels, MeshColoursTintTheParticleColourAndNormalsTurnWithTheParticle)
{
    const ColorRGBA32 colors[4] = {ColorRGBA32(128, 255, 255, 255), ColorRGBA32(0, 0, 0, 0),
                                   ColorRGBA32(255, 255, 255, 255), ColorRGBA32(128, 255, 255, 255)};
    ASSERT_TRUE(mesh->SetColors32(colors, 4));
    const Vector3f normals[4] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    ASSERT_TRUE(mesh->SetNormals(normals, 4));
    instance.color = ColorRGBA32(255, 128, 0, 255);
    // A quarter turn about z, scaled by 3: the normal turns but keeps its length.
    instance.rotation.MakeRotationTranslation(Vector3f(0, 0, 0),
                                              EulerToQuaternion(Vector3f(0, 0, 1.5707964f), kOrderZXY));
    instance.transform = instance.rotation;
    instance.transform.ScaleColumns(Vector3f(3, 3, 3));
    const std::vector<uint8_t> bytes = Write();
    ExpectColor(Color(bytes, 0), ColorRGBA32(128, 128, 0, 255));
    ExpectColor(Color(bytes, 1), ColorRGBA32(0, 0, 0, 0));
    ExpectColor(Color(bytes, 2), ColorRGBA32(255, 128, 0, 255));
    const uint32_t normal = GetParticleVertexStreamOffset(job.settings.streamMask, kStreamNormal);
    EXPECT_NEAR(Float(bytes, 0, normal), 0, 1e-5f);
    EXPECT_NEAR(Float(bytes, 0, normal + 4), 1, 1e-5f);
    EXPECT_NEAR(Position(bytes, 1).y, 3, 1e-5f);
}

TEST_F(MeshParticleKernels, ThePivotIsScaledWithTheMeshAndADeadParticleCollapses)
{
    // Pivot (1, 0, 0) at size 2 is an offset of 2 in mesh space, 4 once the transform scales it.
    instance.transform.MakeTranslation(Vector3f(10, 0, 0));
    instance.transform.ScaleColumns(Vector3f(2, 2, 2));
    instance.pivotOffset = Vector3f(2, 0, 0);
    std::vector<uint8_t> bytes = Write();
    EXPECT_EQ(Position(bytes, 0), Vector3f(14, 0, 0));
    EXPECT_EQ(Position(bytes, 2), Vector3f(16, 2, 0));

    entry.sharedData->DropReference(kMemVertexData);
    instance.transform.MakeTranslation(Vector3f(10, 5, 0));
    instance.transform.ScaleColumns(Vector3f(0, 0, 0));
    bytes = Write();
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(Position(bytes, j), Vector3f(10, 5, 0));
}

TEST_F(MeshParticleKernels, TheSheetMapsTheFirstSetOnTheFrameAndTheSecondOnTheNext)
{
    SetQuadUVs(0);
    SetQuadUVs(1);
    job.settings.streamMask = kStreamPosition;
    // 4 × 2 tiles, both sets driven by the sheet, frame 0.5: F = 4, row 1, column 0.
    job.sheetWord = 4 | (2 << 12) | kSheetDrivesFirstUV | kSheetDrivesSecondUV | kSheetHasFrames;
    job.frameCount = 8;
    job.invTilesX = 0.25f;
    job.invTilesY = 0.5f;
    const float frames[4] = {0.5f, 0, 0, 0};
    work.sheetFrame = frames;
    std::vector<uint8_t> bytes = Write(2, true);
    struct Expected
    {
        int vertex;
        float u0, v0, u1, v1;
    };
    for (const Expected& e : {Expected{0, 0, 0, 0.25f, 0}, Expected{2, 0.25f, 0.5f, 0.5f, 0.5f}})
    {
        EXPECT_FLOAT_EQ(Float(bytes, e.vertex, 12), e.u0);
        EXPECT_FLOAT_EQ(Float(bytes, e.vertex, 16), e.v0);
        EXPECT_FLOAT_EQ(Float(bytes, e.vertex, 20), e.u1);
        EXPECT_FLOAT_EQ(Float(bytes, e.vertex, 24), e.v1);
        EXPECT_FLOAT_EQ(Float(bytes, e.vertex, 28), 0);
        EXPECT_FLOAT_EQ(Float(bytes, e.vertex, 32), 4);
    }

    // Without the sheet the sets are the mesh's, the second padded with zeros.
    entry.sharedData->DropReference(kMemVertexData);
    bytes = Write(2, false);
    EXPECT_FLOAT_EQ(Float(bytes, 2, 12), 1);
    EXPECT_FLOAT_EQ(Float(bytes, 2, 16), 1);
    EXPECT_FLOAT_EQ(Float(bytes, 2, 20), 1);
    EXPECT_FLOAT_EQ(Float(bytes, 2, 28), 0);
    EXPECT_FLOAT_EQ(Float(bytes, 2, 32), 0);
}
