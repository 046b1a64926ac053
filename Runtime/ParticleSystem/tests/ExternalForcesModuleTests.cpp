#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/Shaders/Wind/WindZone.h"

using namespace particletests;

namespace
{
constexpr float kOneSecond[4] = {1, 1, 1, 1};

Transform* NewTransform()
{
    auto* transform = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    return transform;
}

class ExternalForcesTest : public testing::Test
{
protected:
    void TearDown() override
    {
        zones.clear();
        for (Transform* transform : transforms)
            Object::DestroyAndFree(transform);
        ReleaseWindZones(state);
    }
    WindZone& AddZone(WindZoneMode mode, float radius, float strength, const Vector3f& position)
    {
        Transform* transform = NewTransform();
        transform->SetLocalPosition(position);
        transforms.push_back(transform);
        zones.push_back(std::make_unique<WindZone>(*transform, mode, radius, strength));
        zones.back()->AddToWindZoneList();
        return *zones.back();
    }
    void Capture(float time = 0)
    {
        PrepareWindZones(state, time);
        CaptureWindZones(state);
    }

    std::vector<Transform*> transforms;
    std::vector<std::unique_ptr<WindZone>> zones;
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ExternalForcesModule module;
};
} // namespace

TEST_F(ExternalForcesTest, NoZonesLeaveAnEmptySnapshotAndTheParticlesAlone)
{
    Capture();
    EXPECT_EQ(state.windZoneCount, 0);
    EXPECT_EQ(state.windZones, nullptr);
    ParticleBuffer particles;
    AddParticles(particles, 3, 1);
    module.Update(settings, state, particles, 0, 3, kOneSecond);
    EXPECT_EQ(particles.velocity.x[0] + particles.velocity.y[0] + particles.velocity.z[0], 0);
}

TEST_F(ExternalForcesTest, ADirectionalZonePushesAlongItsUnnormalizedForwardAxisThroughTheSystemsUpdate)
{
    AddZone(kWindZoneDirectional, 0, 2, Vector3f(50, 0, 0));
    // A quarter turn about x points forward down; scale 2 doubles it.
    transforms[0]->SetLocalRotation(Quaternionf(0.70710677f, 0, 0, 0.70710677f));
    transforms[0]->SetLocalScale(Vector3f(2, 2, 2));
    ParticleSystem* system = NewParticleSystem();
    system->externalForces.SetEnabled(true);
    system->externalForces.multiplier = 0.5f;
    AddParticles(system->GetParticles(), 5, 10);
    system->PrepareUpdate();
    ASSERT_EQ(system->GetState().windZoneCount, 1);
    system->UpdateParticles(0, 0.1f);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(system->GetParticles().velocity.x[i], 0, 1e-6f) << i;
        EXPECT_NEAR(system->GetParticles().velocity.y[i], -0.2f, 1e-6f) << i;
        EXPECT_NEAR(system->GetParticles().velocity.z[i], 0, 1e-6f) << i;
    }
    system->CompleteUpdate();
    EXPECT_EQ(system->GetState().windZones, nullptr);
    DestroyParticleSystem(system);
}

TEST_F(ExternalForcesTest, ASphericalZonePullsTowardsItsCentreWithAFalloffOverItsRadius)
{
    AddZone(kWindZoneSpherical, 10, 1, Vector3f(0, 0, 0));
    Capture();
    ParticleBuffer particles;
    AddParticles(particles, 4, 1);
    const float distances[4] = {5, 10, 12, 0};
    for (size_t i = 0; i < 4; ++i)
        particles.position.x[i] = distances[i];
    state.boundsMin = Vector3f(0, -1, -1);
    state.boundsMax = Vector3f(12, 1, 1);
    module.Update(settings, state, particles, 0, 4, kOneSecond);
    EXPECT_NEAR(particles.velocity.x[0], -0.75f, 1e-6f);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(particles.velocity.x[i], 0) << i;

    // A sphere whose reach misses the bounds does nothing, whatever lies inside it.
    state.boundsMin = Vector3f(20, 20, 20);
    state.boundsMax = Vector3f(30, 30, 30);
    module.Update(settings, state, particles, 0, 4, kOneSecond);
    EXPECT_NEAR(particles.velocity.x[0], -0.75f, 1e-6f);
}

TEST_F(ExternalForcesTest, ALocalSystemMeetsTheZonesInItsOwnSpace)
{
    AddZone(kWindZoneSpherical, 10, 1, Vector3f(100, 0, 5));
    Capture();
    settings.moveWithTransform = kParticleSimulationLocal;
    state.localToWorld.MakeTranslation(Vector3f(100, 0, 0));
    state.boundsMin = Vector3f(-1, -1, -1);
    state.boundsMax = Vector3f(1, 1, 1);
    ParticleBuffer particles;
    AddParticles(particles, 1, 1);
    module.Update(settings, state, particles, 0, 1, kOneSecond);
    EXPECT_NEAR(particles.velocity.z[0], 0.75f, 1e-6f);
    EXPECT_NEAR(particles.velocity.x[0], 0, 1e-6f);
}

TEST_F(ExternalForcesTest, ThePulseScalesTheStrengthAtTheSnapshotTime)
{
    EXPECT_FLOAT_EQ(PulsedWindStrength(3, 1, 0.7f, 0), 3 * 1.999f);
    for (float time : {0.0f, 1.3f, 40.0f})
        EXPECT_FLOAT_EQ(PulsedWindStrength(3, 0, 0.7f, time), 3) << time;
    WindZone& zone = AddZone(kWindZoneDirectional, 0, 2, Vector3f(0, 0, 0));
    zone.pulseMagnitude = 1;
    zone.pulseFrequency = 0.5f;
    Capture(2);
    ASSERT_EQ(state.windZoneCount, 1);
    // At time 2 and frequency 0.5 the angle is π: cos π + cos 0.375π + cos 0.05π.
    const float sum = -1 + std::cos(0.375f * 3.1415927f) + std::cos(0.05f * 3.1415927f);
    EXPECT_NEAR(state.windZones[0].strength, 2 * (sum * 0.333f + 1), 1e-5f);
}
