#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/ParticleSystem/Renderer/BillboardVertexKernels.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJobData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
// A camera at the origin looking down −z with its axes on the world's, no size limit worth the name, and
// particles of size 1 at rest.
class BillboardKernels : public testing::Test
{
protected:
    void SetUp() override
    {
        for (Matrix4x4f* m : {&job.worldToCamera, &job.cameraToWorld, &job.simulationToWorld, &job.simulationToCamera,
                              &job.systemRotation})
            m->MakeIdentity();
        job.maxConstantSize = 1000;
        job.normalBendFactor = 1;
    }
    void UseParticles(size_t count)
    {
        AddParticles(particles, count, 1);
        const size_t rounded = (count + 3) & ~size_t(3);
        colors.assign(rounded, ColorRGBA32(10, 20, 30, 40));
        sizeX.assign(rounded, 1.0f);
        sizeY.assign(rounded, 1.0f);
        work.color = colors.data();
        work.sizeX = sizeX.data();
        work.sizeY = sizeY.data();
    }
    // The vertices of every quad up to the rounded count, read back as floats.
    std::vector<uint8_t> Generate(bool general = false)
    {
        const size_t rounded = (particles.GetParticleCount() + 3) & ~size_t(3);
        std::vector<uint8_t> bytes(rounded * 4 * GetParticleVertexStride(job.settings.streamMask) + 64, 0xCD);
        if (general)
            GenerateParticleQuadsGeneral(bytes.data(), job, flips, particles, work);
        else
            GenerateParticleQuadsUniform(bytes.data(), job, flips, particles, work);
        return bytes;
    }
    float Read(const std::vector<uint8_t>& bytes, int vertex, ParticleVertexStream stream, int component = 0) const
    {
        const uint32_t mask = job.settings.streamMask;
        float value;
        std::memcpy(&value,
                    bytes.data() + vertex * GetParticleVertexStride(mask) +
                        GetParticleVertexStreamOffset(mask, stream) + 4 * component,
                    sizeof(float));
        return value;
    }
    Vector3f Corner(const std::vector<uint8_t>& bytes, int vertex) const
    {
        return Vector3f(Read(bytes, vertex, kStreamPosition, 0), Read(bytes, vertex, kStreamPosition, 1),
                        Read(bytes, vertex, kStreamPosition, 2));
    }
    void ExpectCorners(const std::vector<uint8_t>& bytes, const std::vector<Vector3f>& expected) const
    {
        for (int j = 0; j < 4; ++j)
        {
            const Vector3f c = Corner(bytes, j);
            EXPECT_NEAR(c.x, expected[j].x, 1e-5f) << "vertex " << j;
            EXPECT_NEAR(c.y, expected[j].y, 1e-5f) << "vertex " << j;
            EXPECT_NEAR(c.z, expected[j].z, 1e-5f) << "vertex " << j;
        }
    }

    ParticleGeometryJobData job;
    ParticleFlipChances flips;
    ParticleBuffer particles;
    ParticleWorkArrays work;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizeX, sizeY;
};
} // namespace

TEST_F(BillboardKernels, FiveParticlesFillEightQuadsOfTheDefaultVertex)
{
    UseParticles(5);
    const std::vector<uint8_t> bytes = Generate();
    const size_t written = 8 * 4 * 36;
    EXPECT_NE(bytes[written - 1], 0xCD);
    EXPECT_EQ(bytes[written], 0xCD);
    ColorRGBA32 color;
    std::memcpy(&color, bytes.data() + 24, sizeof(color));
    EXPECT_EQ(color.g, 20);
}

TEST_F(BillboardKernels, AViewAlignedBillboardSpansHalfTheSizeAroundItsCentre)
{
    UseParticles(1);
    particles.position.x[0] = 1;
    particles.position.y[0] = 2;
    particles.position.z[0] = -5;
    job.settings.streamMask = kDefaultParticleStreamMask | kStreamTangent;
    const std::vector<uint8_t> bytes = Generate();
    ExpectCorners(bytes, {Vector3f(0.5f, 2.5f, -5), Vector3f(1.5f, 2.5f, -5), Vector3f(1.5f, 1.5f, -5),
                          Vector3f(0.5f, 1.5f, -5)});
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_EQ(Read(bytes, j, kStreamUV, 0), uvs[j][0]);
        EXPECT_EQ(Read(bytes, j, kStreamUV, 1), uvs[j][1]);
        EXPECT_FLOAT_EQ(Read(bytes, j, kStreamTangent, 0), 1);
        EXPECT_EQ(Read(bytes, j, kStreamTangent, 3), -1);
    }
}

TEST_F(BillboardKernels, ScaleAgeAndSizeLimitsShapeTheQuad)
{
    UseParticles(1);
    job.settings.streamMask = kDefaultParticleStreamMask | kStreamSize;
    // The scale's y multiplies world z and its z world y.
    job.systemScale = Vector3f(1, 2, 3);
    ExpectCorners(Generate(), {Vector3f(-0.5f, 1.5f, 0), Vector3f(0.5f, 1.5f, 0), Vector3f(0.5f, -1.5f, 0),
                               Vector3f(-0.5f, -1.5f, 0)});
    job.systemScale = Vector3f(1, 1, 1);

    particles.agePercent[0] = 99.9f;
    EXPECT_EQ(Read(Generate(), 0, kStreamSize, 0), 1);
    particles.agePercent[0] = 100;
    ExpectCorners(Generate(), std::vector<Vector3f>(4, Vector3f(0, 0, 0)));
    particles.agePercent[0] = 0;

    sizeX[0] = 4;
    sizeY[0] = 2;
    job.maxConstantSize = 1;
    const std::vector<uint8_t> limited = Generate(true);
    EXPECT_FLOAT_EQ(Read(limited, 0, kStreamSize, 0), 1);
    EXPECT_FLOAT_EQ(Read(limited, 0, kStreamSize, 1), 0.5f);
}

TEST_F(BillboardKernels, HorizontalQuadsLieOnTheModeAxesAtOneOverRootTwo)
{
    UseParticles(1);
    job.settings.renderMode = kParticleRenderHorizontalBillboard;
    job.modeRight = Vector3f(1, 0, 0);
    job.modeUp = Vector3f(0, 0, -1);
    const float a = 0.5f / std::sqrt(2.0f);
    ExpectCorners(Generate(), {Vector3f(a, 0, -a), Vector3f(-a, 0, -a), Vector3f(-a, 0, a), Vector3f(a, 0, a)});
}

TEST_F(BillboardKernels, AFacingParticleAtTheCameraLooksAlongZ)
{
    UseParticles(1);
    job.settings.renderAlignment = kParticleAlignFacing;
    // The uniform entry still takes the pivot when facing; its z moves along the facing direction.
    job.settings.pivot = Vector3f(0, 0, 1);
    ExpectCorners(Generate(), {Vector3f(-0.5f, 0.5f, 1), Vector3f(0.5f, 0.5f, 1), Vector3f(0.5f, -0.5f, 1),
                               Vector3f(-0.5f, -0.5f, 1)});
}

TEST_F(BillboardKernels, AStretchedParticleTrailsTwiceItsSizeBehindIt)
{
    UseParticles(1);
    particles.position.z[0] = -5;
    particles.velocity.x[0] = 3;
    job.settings.renderMode = kParticleRenderStretchedBillboard;
    job.settings.lengthScale = 2;
    ExpectCorners(Generate(),
                  {Vector3f(0, -0.5f, -5), Vector3f(-2, -0.5f, -5), Vector3f(-2, 0.5f, -5), Vector3f(0, 0.5f, -5)});
}

TEST_F(BillboardKernels, TheSheetPicksTheFrameTileAndTheNextFrameAndFlipsMirrorCorners)
{
    UseParticles(1);
    std::vector<float> frames(4, 0.5f);
    work.sheetFrame = frames.data();
    job.sheetWord = 4 | (2 << 12) | kSheetDrivesFirstUV | kSheetDrivesSecondUV | kSheetHasFrames;
    job.frameCount = 8;
    job.invTilesX = 0.25f;
    job.invTilesY = 0.5f;
    job.settings.streamMask = kDefaultParticleStreamMask | kStreamUV2Blend;
    std::vector<uint8_t> bytes = Generate();
    const float current[4][2] = {{0, 0.5f}, {0.25f, 0.5f}, {0.25f, 0}, {0, 0}};
    const float next[4][2] = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0.25f, 0}};
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_FLOAT_EQ(Read(bytes, j, kStreamUV, 0), current[j][0]) << j;
        EXPECT_FLOAT_EQ(Read(bytes, j, kStreamUV, 1), current[j][1]) << j;
        EXPECT_FLOAT_EQ(Read(bytes, j, kStreamUV2Blend, 0), next[j][0]) << j;
        EXPECT_FLOAT_EQ(Read(bytes, j, kStreamUV2Blend, 1), next[j][1]) << j;
        EXPECT_EQ(Read(bytes, j, kStreamUV2Blend, 2), 0);
        EXPECT_EQ(Read(bytes, j, kStreamUV2Blend, 3), 4);
    }

    // Just below the last frame: the next frame lies a row below the sheet.
    frames[0] = 0.99f;
    bytes = Generate();
    EXPECT_FLOAT_EQ(Read(bytes, 0, kStreamUV2Blend, 1), 0);
    EXPECT_FLOAT_EQ(Read(bytes, 3, kStreamUV2Blend, 1), -0.5f);

    work.sheetFrame = nullptr;
    job.sheetWord = 0x1001 | kSheetRandomFlip;
    flips.flipU = 1;
    bytes = Generate();
    const float mirrored[4] = {1, 0, 0, 1};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(Read(bytes, j, kStreamUV, 0), mirrored[j]) << j;
}

TEST_F(BillboardKernels, EveryStreamMakesA176ByteVertexWithTheTangentLast)
{
    UseParticles(1);
    particles.agePercent[0] = 50;
    job.settings.streamMask = 0x3FFF;
    std::vector<uint8_t> bytes = Generate();
    EXPECT_EQ(GetParticleVertexStride(job.settings.streamMask), 176u);
    EXPECT_FLOAT_EQ(Read(bytes, 0, kStreamTangent, 0), 1);
    EXPECT_EQ(Read(bytes, 0, kStreamTangent, 3), -1);
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(Read(bytes, 0, kStreamCustom1, c), 0);
        EXPECT_EQ(Read(bytes, 0, kStreamCustom2, c), 0);
    }
    EXPECT_EQ(Read(bytes, 2, kStreamCenter, 3), 2);
    EXPECT_FLOAT_EQ(Read(bytes, 0, kStreamLifetime, 0), 0.5f);
    // The first three random values stay over the particle's life, the fourth moves with its age.
    const float before[4] = {Read(bytes, 0, kStreamRandom, 0), Read(bytes, 0, kStreamRandom, 1),
                             Read(bytes, 0, kStreamRandom, 2), Read(bytes, 0, kStreamRandom, 3)};
    particles.agePercent[0] = 60;
    bytes = Generate();
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Read(bytes, 0, kStreamRandom, c), before[c]);
    EXPECT_NE(Read(bytes, 0, kStreamRandom, 3), before[3]);
}

TEST_F(BillboardKernels, ThreeDimensionalRotationsTurnTheBasisByTheNegatedAngles)
{
    UseParticles(1);
    particles.rotation.z[0] = 1.5707964f;
    const std::vector<uint8_t> flat = Generate();
    // The basis turns by the negated angle: a quarter turn takes the top left corner to the top right.
    ExpectCorners(
        flat, {Vector3f(0.5f, 0.5f, 0), Vector3f(0.5f, -0.5f, 0), Vector3f(-0.5f, -0.5f, 0), Vector3f(-0.5f, 0.5f, 0)});

    particles.Ensure3DRotation();
    particles.rotation.x[0] = 0;
    particles.rotation.y[0] = 0;
    ExpectCorners(Generate(), {Vector3f(0.5f, 0.5f, 0), Vector3f(0.5f, -0.5f, 0), Vector3f(-0.5f, -0.5f, 0),
                               Vector3f(-0.5f, 0.5f, 0)});

    // A quarter turn about x tips the up axis to −z.
    particles.rotation.z[0] = 0;
    particles.rotation.x[0] = 1.5707964f;
    ExpectCorners(Generate(), {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 0, -0.5f), Vector3f(0.5f, 0, 0.5f),
                               Vector3f(-0.5f, 0, 0.5f)});
}
