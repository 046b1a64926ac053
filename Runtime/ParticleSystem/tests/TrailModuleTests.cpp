#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Modules/TrailModule.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
// Particles at rest at the origin with empty rings, each living 10 s, stepped by 0.1 s.
struct Trails
{
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    TrailModule trail;
    const float steps[4] = {0.1f, 0.1f, 0.1f, 0.1f};

    explicit Trails(size_t count)
    {
        AddParticles(particles, count, 10);
        particles.EnsureTrailRecords();
        trail.minVertexDistance = 0;
    }
    void Step() { trail.Update(settings, state, particles, 0, steps); }
    void MoveAll(float dx)
    {
        for (size_t i = 0; i < particles.GetParticleCount(); ++i)
            particles.position.x[i] += dx;
    }
    uint64_t Count(size_t i) const { return particles.trailRecords.pointCount[i]; }
    // Point k of particle i, oldest first.
    Vector4f Point(size_t i, size_t k) const
    {
        const TrailRecords& r = particles.trailRecords;
        const size_t length = size_t(r.pointsPerParticle);
        return r.points[i * length + (r.oldestIndex[i] + k) % length];
    }
};
} // namespace

TEST(TrailModule, MovementPastTheMinimumDistanceRecordsAndAStillParticleOnlyItsFirstPoint)
{
    Trails t(2);
    for (int s = 0; s < 3; ++s)
    {
        t.particles.position.x[0] += 0.001f;
        t.Step();
    }
    EXPECT_EQ(t.Count(0), 3u);
    EXPECT_EQ(t.Count(1), 1u);
    EXPECT_FLOAT_EQ(t.Point(0, 2).w, t.trail.GetClock());

    t.trail.minVertexDistance = 0.5f;
    // Exactly the distance away is not far enough.
    t.particles.position.x[1] = 0.5f;
    t.Step();
    EXPECT_EQ(t.Count(1), 1u);
    t.particles.position.x[1] = 0.51f;
    t.Step();
    EXPECT_EQ(t.Count(1), 2u);
}

TEST(TrailModule, RatioZeroRecordsNothingButOldPointsStillExpire)
{
    Trails t(3);
    t.Step();
    ASSERT_EQ(t.Count(0), 1u);
    t.trail.ratio = 0;
    // A life of 10 s: the trail lifetime share 0.15 lets a point live 1.5 s.
    ResetToConstant(t.trail.lifetime, 0.15f);
    for (int s = 0; s < 14; ++s)
    {
        t.MoveAll(1);
        t.Step();
        EXPECT_EQ(t.Count(0), 1u) << s;
    }
    t.Step();
    t.Step();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(t.Count(i), 0u) << i;
}

TEST(TrailModule, AFullRingDoublesEveryRingKeepingThePointsInOrderUpToTheBound)
{
    Trails t(3);
    // Lives long enough that no point expires here.
    for (size_t i = 0; i < 3; ++i)
        t.particles.invStartLifetime[i] = 1e-4f;
    for (int s = 0; s < 5; ++s)
    {
        t.particles.position.x[0] = float(s + 1);
        if (s < 2)
            t.particles.position.x[1] = float(s + 1);
        t.Step();
    }
    const TrailRecords& rings = t.particles.trailRecords;
    EXPECT_EQ(rings.pointsPerParticle, 8);
    ASSERT_EQ(t.Count(0), 5u);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(t.Point(0, k).x, float(k + 1)) << k;
    ASSERT_EQ(t.Count(1), 2u);
    EXPECT_EQ(t.Point(1, 1).x, 2);

    // At the bound a full ring drops its oldest point instead of growing.
    for (int s = 5; s < TrailRecords::kMaxPointsPerParticle + 3; ++s)
    {
        t.particles.position.x[0] = float(s + 1);
        t.Step();
    }
    EXPECT_EQ(rings.pointsPerParticle, TrailRecords::kMaxPointsPerParticle);
    EXPECT_EQ(t.Count(0), uint64_t(TrailRecords::kMaxPointsPerParticle));
    EXPECT_EQ(t.Point(0, 0).x, 4);
    EXPECT_EQ(t.Point(0, TrailRecords::kMaxPointsPerParticle - 1).x, float(TrailRecords::kMaxPointsPerParticle + 3));
}

TEST(TrailModule, ALifetimeOfZeroDropsEachPointOnceTheClockPassesIt)
{
    Trails t(1);
    ResetToConstant(t.trail.lifetime, 0);
    t.Step();
    EXPECT_EQ(t.Count(0), 1u);
    t.MoveAll(1);
    t.Step();
    // The first point expired, the new one was recorded at the clock.
    ASSERT_EQ(t.Count(0), 1u);
    EXPECT_EQ(t.Point(0, 0).x, 1);
}

TEST(TrailModule, WorldSpacePointsOfALocalSystemAndTheVertexCount)
{
    Trails t(3);
    t.trail.worldSpace = true;
    t.state.localToWorld.MakeTranslation(Vector3f(0, 5, 0));
    t.particles.position.x[0] = 1;
    t.Step();
    EXPECT_EQ(t.Point(0, 0).y, 5);
    t.MoveAll(1);
    t.particles.agePercent[2] = 100;
    t.Step();
    // The dead particle recorded nothing more; its trail is dropped by hand.
    EXPECT_EQ(t.Count(2), 1u);
    t.particles.trailRecords.pointCount[2] = 0;
    t.Step();
    // Two points each for the living: 2 × 2 + 4 vertices apiece, none for a particle without points.
    t.trail.CountVertices(t.particles);
    EXPECT_EQ(t.trail.GetVertexCount(), uint64_t(2 * (2 * 2 + 4)));
}
