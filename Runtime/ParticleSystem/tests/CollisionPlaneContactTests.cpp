#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/Modules/CollisionPlaneContacts.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
const CollisionPlane kGround{{0, 1, 0}, 0, 7};
const CollisionPlane kWall{{1, 0, 0}, 0, 9};

void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxCurveConstant;
    curve.scalar = value;
    curve.BuildOptimized();
}

// A particle of size 1 at (0, 0.1, 0) moving (1, −2, 0) over the ground plane y = 0, radius scale 1.
class CollisionPlaneContacts : public testing::Test
{
protected:
    void SetUp() override
    {
        module.ResetToDefaults();
        SetConstant(module.m_Bounce, 1);
        SetConstant(module.m_Dampen, 0);
        SetConstant(module.m_EnergyLossOnCollision, 0);
        AddParticles(particles, 1, 1);
        Place(Vector3f(0, 0.1f, 0), Vector3f(1, -2, 0));
    }
    void Place(const Vector3f& position, const Vector3f& velocity)
    {
        particles.position.x[0] = position.x;
        particles.position.y[0] = position.y;
        particles.position.z[0] = position.z;
        particles.velocity.x[0] = velocity.x;
        particles.velocity.y[0] = velocity.y;
        particles.velocity.z[0] = velocity.z;
    }
    dynamic_array<ParticleCollisionHit> Collide(const CollisionPlane* planes, size_t count)
    {
        dynamic_array<ParticleCollisionHit> hits(kMemTempAlloc);
        FindPlaneContacts(planes, count, particles, 0, 0.5f, hits);
        RespondToCollisions(module, particles, hits.data(), hits.size(), false, 0.1f, nullptr);
        return hits;
    }
    Vector3f Position() const
    {
        return Vector3f(particles.position.x[0], particles.position.y[0], particles.position.z[0]);
    }
    Vector3f Velocity() const
    {
        return Vector3f(particles.velocity.x[0], particles.velocity.y[0], particles.velocity.z[0]);
    }

    CollisionModule module;
    ParticleBuffer particles;
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(actual[a], expected[a], 1e-5f) << what << " axis " << a;
}
} // namespace

TEST_F(CollisionPlaneContacts, ABounceReflectsAboutWhereTheSphereTouchedAndDampenSlowsBothParts)
{
    struct Case
    {
        float bounce, dampen;
        Vector3f position, velocity;
    };
    const Case cases[] = {
        {1, 0, {0, 0.9f, 0}, {1, 2, 0}},
        {0.5f, 0, {0, 0.7f, 0}, {1, 1, 0}},
        {1, 0.5f, {-0.1f, 0.7f, 0}, {0.5f, 1, 0}},
        // Stored out of range, as a bound write leaves them: each acts as its nearest loadable value.
        {3, 0, {0, 1.3f, 0}, {1, 4, 0}},
        {-1, 0, {0, 0.5f, 0}, {1, 0, 0}},
        {1, 2, {-0.2f, 0.5f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SetConstant(module.m_Bounce, c.bounce);
        SetConstant(module.m_Dampen, c.dampen);
        Place(Vector3f(0, 0.1f, 0), Vector3f(1, -2, 0));
        const dynamic_array<ParticleCollisionHit> hits = Collide(&kGround, 1);
        ASSERT_EQ(hits.size(), 1u);
        ExpectNear(hits[0].position, Vector3f(-0.2f, 0.5f, 0), "contact");
        ExpectNear(Position(), c.position, "position");
        ExpectNear(Velocity(), c.velocity, "velocity");
        EXPECT_EQ(particles.agePercent[0], 0.0f);
    }
}

TEST_F(CollisionPlaneContacts, LifetimeLossAndKillSpeedsKillTheParticle)
{
    struct Case
    {
        float lifetimeLoss, age, minKill, maxKill;
        Vector3f velocity;
        float expectedAge;
    };
    const Case cases[] = {
        {0.25f, 80, 0, 10000, {1, -2, 0}, 100.00001f},
        {0.1f, 50, 0, 10000, {1, -2, 0}, 60},
        {0, 0, 1, 10000, {0, -0.5f, 0}, 100.00001f},
        {0, 0, 0, 10, {0, -12, 0}, 100.00001f},
        {0, 0, 1, 10, {1, -2, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SetConstant(module.m_EnergyLossOnCollision, c.lifetimeLoss);
        module.minKillSpeed = c.minKill;
        module.maxKillSpeed = c.maxKill;
        particles.agePercent[0] = c.age;
        Place(Vector3f(0, 0.1f, 0), c.velocity);
        Collide(&kGround, 1);
        EXPECT_FLOAT_EQ(particles.agePercent[0], c.expectedAge) << c.lifetimeLoss << " " << c.minKill;
    }
}

TEST_F(CollisionPlaneContacts, OnlyTheFirstTouchingPlaneAnswersAndAParticleClearOfAllHasNone)
{
    const CollisionPlane planes[2] = {kGround, kWall};
    dynamic_array<ParticleCollisionHit> hits = Collide(planes, 2);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].colliderInstanceID, 7);
    EXPECT_EQ(hits[0].bodyInstanceID, 7);

    Place(Vector3f(3, 0.6f, 0), Vector3f(1, -2, 0));
    EXPECT_EQ(Collide(planes, 2).size(), 0u);
    // Resting on the plane without moving along its normal is no contact either.
    Place(Vector3f(3, 0.1f, 0), Vector3f(1, 0, 0));
    EXPECT_EQ(Collide(&kGround, 1).size(), 0u);
}

TEST_F(CollisionPlaneContacts, AContactTheStepDoesNotCrossGivesNoResponse)
{
    const ParticleCollisionHit cached{0, {}, {}, {0, 1, 0}, {0, 0, 0}, 7, 7};
    struct Case
    {
        Vector3f position, velocity;
        bool responds;
    };
    // Steps of 1 second: moving away, ending short of the plane, and crossing it.
    const Case cases[] = {
        {{0, 0.5f, 0}, {0, 2, 0}, false},
        {{0, 5, 0}, {0, -1, 0}, false},
        {{0, -0.5f, 0}, {0, -1, 0}, true},
    };
    for (const Case& c : cases)
    {
        Place(c.position, c.velocity);
        RespondToCollisions(module, particles, &cached, 1, true, 1, nullptr);
        if (c.responds)
        {
            ExpectNear(Position(), Vector3f(0, 0.5f, 0), "position");
            ExpectNear(Velocity(), Vector3f(0, 1, 0), "velocity");
        }
        else
        {
            ExpectNear(Position(), c.position, "position");
            ExpectNear(Velocity(), c.velocity, "velocity");
        }
    }
}

TEST_F(CollisionPlaneContacts, RecordedContactsAreEventsInWorldSpace)
{
    particles.SetRecordsCollisionEvents(true);
    Matrix4x4f localToWorld;
    localToWorld.MakeTranslation(Vector3f(0, 10, 0));
    dynamic_array<ParticleCollisionHit> hits(kMemTempAlloc);
    FindPlaneContacts(&kGround, 1, particles, 0, 0.5f, hits);
    RespondToCollisions(module, particles, hits.data(), hits.size(), false, 0.1f, &localToWorld);
    ASSERT_EQ(particles.collisionEvents.size(), 1u);
    const ParticleCollisionEvent& event = particles.collisionEvents[0];
    ExpectNear(event.point, Vector3f(-0.2f, 10.5f, 0), "point");
    ExpectNear(event.normal, Vector3f(0, 1, 0), "normal");
    ExpectNear(event.velocity, Vector3f(1, -2, 0), "velocity");
    EXPECT_EQ(event.colliderInstanceID, 7);
}

Transform* TransformOf(ParticleSystem* system)
{
    return static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform());
}

TEST(CollisionPlanes, LivePlaneTransformsGiveUpAxisPlanesInReferenceOrder)
{
    ParticleSystem* first = NewParticleSystem();
    ParticleSystem* destroyed = NewParticleSystem();
    ParticleSystem* fourth = NewParticleSystem();
    Transform* a = TransformOf(first);
    a->SetPosition(Vector3f(0, 2, 0));
    Transform* d = TransformOf(fourth);
    // A quarter turn about z points the up axis along −x.
    d->SetPositionAndRotation(Vector3f(5, 0, 0), EulerToQuaternion(Vector3f(0, 0, 1.5707964f), kOrderZXY));
    CollisionModule module;
    module.ResetToDefaults();
    module.planes[0] = PPtr<Transform>(a);
    module.planes[1] = PPtr<Transform>(TransformOf(destroyed));
    module.planes[3] = PPtr<Transform>(d);
    DestroyParticleSystem(destroyed);

    dynamic_array<CollisionPlane> planes(kMemTempAlloc);
    BuildCollisionPlanes(module, planes);
    ASSERT_EQ(planes.size(), 2u);
    ExpectNear(planes[0].normal, Vector3f(0, 1, 0), "first normal");
    EXPECT_NEAR(planes[0].distance, -2, 1e-5f);
    EXPECT_EQ(planes[0].transformInstanceID, a->GetInstanceID());
    ExpectNear(planes[1].normal, Vector3f(-1, 0, 0), "second normal");
    EXPECT_NEAR(planes[1].distance, 5, 1e-5f);
    EXPECT_EQ(planes[1].transformInstanceID, d->GetInstanceID());

    // In the space of a system standing at y = 10 the first plane lies 8 below the origin.
    Matrix4x4f worldToLocal;
    worldToLocal.MakeTranslation(Vector3f(0, -10, 0));
    TransformCollisionPlanes(planes, worldToLocal);
    ExpectNear(planes[0].normal, Vector3f(0, 1, 0), "local normal");
    EXPECT_NEAR(planes[0].distance, 8, 1e-5f);

    module.type = kParticleCollisionWorld;
    BuildCollisionPlanes(module, planes);
    EXPECT_EQ(planes.size(), 0u);
    DestroyParticleSystem(first);
    DestroyParticleSystem(fourth);
}
