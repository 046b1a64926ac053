#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/ParticleSystem/ParticleSharedData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJob.h"

namespace
{
// A camera turned half a turn about y (looking down −z of the world, its right along −x), and a record
// with the particles' shared data.
class ParticleGeometryJobSetUp : public testing::Test
{
protected:
    void SetUp() override
    {
        Matrix4x4f& w = record.data.worldToCamera;
        w.MakeIdentity();
        w.Get(0, 0) = -1;
        w.Get(2, 2) = -1;
        Matrix4x4f::InvertAffine(w, record.data.cameraToWorld);
        record.shared = shared;
        shared->particles.Reserve(4);
        shared->particles.Resize(2);
        for (size_t i = 0; i < 2; ++i)
            shared->particles.rotation.z[i] = 0.5f;
    }
    void TearDown() override { shared->DropReference(); }

    ParticleSharedData* shared = new ParticleSharedData;
    ParticleGeometryRecord record;
};

void ExpectVector(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(actual[a], expected[a], 1e-6f) << what << " axis " << a;
}

TEST_F(ParticleGeometryJobSetUp, TheModeAxesAreTheWorldsTurnedIntoTheCamera)
{
    record.data.settings.renderMode = kParticleRenderHorizontalBillboard;
    SetUpParticleGeometryJob(record);
    ExpectVector(record.data.modeRight, Vector3f(1, 0, 0), "horizontal right");
    ExpectVector(record.data.modeUp, Vector3f(0, 0, -1), "horizontal up");

    // Vertical: up is the world's, right across the camera's forward in the ground plane.
    ParticleGeometryRecord vertical;
    vertical.data.worldToCamera = record.data.worldToCamera;
    vertical.data.settings.renderMode = kParticleRenderVerticalBillboard;
    SetUpParticleGeometryJob(vertical);
    ExpectVector(vertical.data.modeUp, Vector3f(0, 1, 0), "vertical up");
    ExpectVector(vertical.data.modeRight, Vector3f(1, 0, 0), "vertical right");
}

TEST_F(ParticleGeometryJobSetUp, TheNormalBendsFromFacingTheCameraToSphericalWithTheDirection)
{
    record.normalDirection = 0;
    SetUpParticleGeometryJob(record);
    EXPECT_FLOAT_EQ(record.data.normalBendFactor, 0.70710677f);
    ExpectVector(record.data.normalBendVector, Vector3f(0, 0, 0), "facing");

    ParticleGeometryRecord spherical;
    spherical.data.cameraToWorld = record.data.cameraToWorld;
    spherical.data.settings.renderMode = kParticleRenderStretchedBillboard;
    spherical.normalDirection = 1;
    SetUpParticleGeometryJob(spherical);
    EXPECT_NEAR(spherical.data.normalBendFactor, 0, 1e-6f);
    // The camera's forward in world terms.
    ExpectVector(spherical.data.normalBendVector, Vector3f(0, 0, -1), "spherical");
}

TEST_F(ParticleGeometryJobSetUp, TheSheetWordCarriesTilesChannelsFlipsAndTheSharedRotation)
{
    record.data.sheetWord = 2 | (3 << 12) | (1u << 31);
    shared->uv.SetEnabled(true);
    shared->uv.uvChannelMask = 0x12;
    shared->uv.flipU = 0.5f;
    SetUpParticleGeometryJob(record);
    const uint32_t word = record.data.sheetWord;
    EXPECT_EQ(word & 0xFFFFFFu, 2u | (3u << 12));
    EXPECT_EQ((word >> 24) & 0xF, 0x2u);
    EXPECT_NE(word & kSheetRandomFlip, 0u);
    EXPECT_NE(word & kSheetSharedRotation, 0u);
    EXPECT_NE(word & (1u << 31), 0u);
    EXPECT_FLOAT_EQ(record.data.frameCount, 6);
    EXPECT_FLOAT_EQ(record.data.invTilesY, 1.0f / 3);

    // A particle turned apart, or a rotation module, and the rotations are each particle's own.
    ParticleGeometryRecord turned = record;
    turned.data.sheetWord = 0x1001;
    shared->particles.rotation.z[1] = 0.25f;
    SetUpParticleGeometryJob(turned);
    EXPECT_EQ(turned.data.sheetWord & kSheetSharedRotation, 0u);
    ParticleGeometryRecord spinning = record;
    spinning.data.sheetWord = 0x1001;
    shared->particles.rotation.z[1] = 0.5f;
    shared->rotation.SetEnabled(true);
    SetUpParticleGeometryJob(spinning);
    EXPECT_EQ(spinning.data.sheetWord & kSheetSharedRotation, 0u);

    // Without sheet channels there is nothing to flip.
    ParticleGeometryRecord plain = record;
    plain.data.sheetWord = 0x1001;
    shared->uv.uvChannelMask = 0x10;
    SetUpParticleGeometryJob(plain);
    EXPECT_EQ(plain.data.sheetWord & (kSheetRandomFlip | 0x0F000000u), 0u);
}
} // namespace
