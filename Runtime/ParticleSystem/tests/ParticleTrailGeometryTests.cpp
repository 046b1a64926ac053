#include <gtest/gtest.h>

#include <vector>

#include "Runtime/ParticleSystem/ParticleSharedData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleTrailGeometry.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
// A camera at the origin looking down −z, one particle at (0, 0, −10) whose history holds the given
// points, and a second particle without history.
class ParticleTrailGeometry : public testing::Test
{
protected:
    void SetUp() override
    {
        for (Matrix4x4f* m : {&job.trailToCamera, &job.cameraToWorld, &job.simulationToWorld})
            m->MakeIdentity();
        job.shared = shared;
        shared->trail.ResetToDefaults();
        ParticleBuffer& particles = shared->particles;
        AddParticles(particles, 2, 1);
        particles.position.z[0] = -10;
        particles.EnsureTrailRecords();
        UseHistory({Vector3f(2, 0, -10)});
    }
    void TearDown() override { shared->DropReference(); }

    // Newest first.
    void UseHistory(const std::vector<Vector3f>& history)
    {
        TrailRecords& records = shared->particles.trailRecords;
        const size_t ring = size_t(records.pointsPerParticle);
        ASSERT_LE(history.size(), ring);
        // The ring starts late so the walk wraps.
        const size_t oldest = ring - 1;
        for (size_t k = 0; k < history.size(); ++k)
        {
            const Vector3f& p = history[history.size() - 1 - k];
            records.points[(oldest + k) % ring] = Vector4f{p.x, p.y, p.z, 0};
        }
        records.oldestIndex[0] = oldest;
        records.pointCount[0] = history.size();
        records.pointCount[1] = 0;
    }
    std::vector<ParticleTrailVertex> Write()
    {
        std::vector<ParticleTrailVertex> vertices(CountParticleTrailVertices(shared->particles));
        WriteParticleTrailVertices(vertices.data(), job);
        return vertices;
    }

    ParticleSharedData* shared = new ParticleSharedData;
    ParticleTrailJobData job;
};

void ExpectColor(ColorRGBA32 actual, ColorRGBA32 expected)
{
    EXPECT_EQ((std::vector<int>{actual.r, actual.g, actual.b, actual.a}),
              (std::vector<int>{expected.r, expected.g, expected.b, expected.a}));
}
} // namespace

TEST_F(ParticleTrailGeometry, AOnePointHistoryIsTwoPairsWithItsEndsDoubled)
{
    const std::vector<ParticleTrailVertex> v = Write();
    ASSERT_EQ(v.size(), 6u);
    const Vector3f expected[6] = {{0, 0.5f, -10}, {0, 0.5f, -10},  {0, -0.5f, -10},
                                  {2, 0.5f, -10}, {2, -0.5f, -10}, {2, -0.5f, -10}};
    const float across[6] = {1, 1, 0, 1, 0, 0};
    const float along[6] = {0, 0, 0, 1, 1, 1};
    for (int j = 0; j < 6; ++j)
    {
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(v[j].position[a], expected[j][a], 1e-5f) << "vertex " << j;
        EXPECT_EQ(v[j].v, across[j]) << "vertex " << j;
        EXPECT_EQ(v[j].u, along[j]) << "vertex " << j;
    }
}

TEST_F(ParticleTrailGeometry, TextureModeOneRunsUAlongTheDistanceWalked)
{
    UseHistory({Vector3f(1, 0, -10), Vector3f(4, 0, -10)});
    shared->trail.textureMode = 1;
    const std::vector<ParticleTrailVertex> v = Write();
    ASSERT_EQ(v.size(), 8u);
    const float along[8] = {0, 0, 0, 1, 1, 4, 4, 4};
    for (int j = 0; j < 8; ++j)
        EXPECT_FLOAT_EQ(v[j].u, along[j]) << "vertex " << j;
    // The inner point's pair straddles the straight line at the same half width.
    EXPECT_NEAR(v[3].position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v[4].position.y, -0.5f, 1e-5f);
}

TEST_F(ParticleTrailGeometry, TheWidthFollowsSizeWhenAskedAndTheSystemScalesMeanMagnitude)
{
    struct Case
    {
        bool sizeAffectsWidth;
        float size;
        Vector3f scale;
        float halfWidth;
    };
    const Case cases[] = {
        {true, 2, {1, 1, 1}, 1},     {false, 2, {1, 1, 1}, 0.5f}, {true, 1, {2, 2, 2}, 1},
        {true, 1, {-1, 1, 1}, 0.5f}, {true, 1, {8, 1, 1}, 1},
    };
    for (const Case& c : cases)
    {
        job.sizeAffectsWidth = c.sizeAffectsWidth;
        job.systemScale = c.scale;
        shared->particles.size.x[0] = c.size;
        const std::vector<ParticleTrailVertex> v = Write();
        EXPECT_NEAR(v[0].position.y, c.halfWidth, 1e-5f) << c.size << " " << c.scale.x;
        EXPECT_NEAR(v[2].position.y, -c.halfWidth, 1e-5f) << c.size << " " << c.scale.x;
    }
}

TEST_F(ParticleTrailGeometry, ColoursTintTheParticleColourOrWhiteByLifetimeThenAlongTheTrail)
{
    shared->particles.color[0] = ColorRGBA32(200, 100, 50, 255);
    // White gradients leave the particle's colour as it is.
    ExpectColor(Write()[0].color, ColorRGBA32(200, 100, 50, 255));

    TrailModule& trail = shared->trail;
    trail.colorOverLifetime.minMaxState = kMinMaxGradientColor;
    trail.colorOverLifetime.maxColor = ColorRGBA32(255, 128, 0, 255);
    trail.colorOverTrail.minMaxState = kMinMaxGradientColor;
    trail.colorOverTrail.maxColor = ColorRGBA32(128, 255, 255, 255);
    job.inheritParticleColor = false;
    for (const ParticleTrailVertex& vertex : Write())
        ExpectColor(vertex.color, ColorRGBA32(128, 128, 0, 255));
}
