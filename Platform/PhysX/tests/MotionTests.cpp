#include <cmath>

#include "Platform/PhysX/tests/TestWorld.h"

using namespace physx;

namespace
{
constexpr float kG = 9.81f;

class MotionTest : public TestWorld
{
};

// Semi-implicit Euler from rest: after n steps the body has fallen g·dt²·n(n+1)/2.
TEST_F(MotionTest, FreeFallFollowsTheIntegratorsClosedFormWithinGDtTOfTheContinuousOne)
{
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 100.0f, 0.0f), 0.5f);
    for (int n = 1; n <= 50; ++n)
    {
        Step();
        const float t = n * dt;
        const float expected = 100.0f - kG * dt * dt * n * (n + 1) / 2.0f;
        ASSERT_NEAR(ball->GetGlobalPose().p.y, expected, 1e-4f) << "step " << n;
        ASSERT_NEAR(ball->GetLinearVelocity().y, -kG * dt * n, 1e-4f);
        ASSERT_LE(std::fabs(ball->GetGlobalPose().p.y - (100.0f - 0.5f * kG * t * t)), kG * dt * t + 1e-4f);
    }
    EXPECT_EQ(ball->GetGlobalPose().p.x, 0.0f);
    EXPECT_EQ(ball->GetGlobalPose().q, Quat());
}

TEST_F(MotionTest, AThrownBodyKeepsItsHorizontalSpeedAndPeaksAtTheStepThatStopsItsRise)
{
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 0.0f + 50.0f, 0.0f), 0.5f);
    ball->SetLinearVelocity(Vec3(3.0f, 4.0f, 0.0f));
    int apexStep = 0;
    float apex = -1e30f;
    for (int n = 1; n <= 40; ++n)
    {
        Step();
        const Vec3 p = ball->GetGlobalPose().p;
        ASSERT_NEAR(p.x, 3.0f * n * dt, 1e-4f);
        ASSERT_NEAR(p.y - 50.0f, 4.0f * n * dt - kG * dt * dt * n * (n + 1) / 2.0f, 1e-4f);
        if (p.y > apex)
        {
            apex = p.y;
            apexStep = n;
        }
    }
    // The rise lasts while 4 − g·dt·n stays positive.
    EXPECT_EQ(apexStep, static_cast<int>(std::floor(4.0f / (kG * dt))));
    EXPECT_NEAR(apexStep * dt, 4.0f / kG, dt);
    EXPECT_NEAR(apex - 50.0f, 16.0f / (2.0f * kG), kG * dt * (4.0f / kG));
}

// Damping divides the velocity by (1 + c·dt) each step, so v = v₀·aⁿ and x = v₀·dt·a(1 − aⁿ)/(1 − a)
// with a = 1/(1 + c·dt); the continuous solution is v₀·e^(−ct).
TEST_F(MotionTest, LinearDampingDecaysTheVelocityGeometrically)
{
    for (const float damping : {0.5f, 2.0f, 4.0f})
    {
        RigidDynamic* body = AddSphere(Vec3(0.0f, 10.0f, 0.0f), 0.5f);
        body->SetGravityDisabled(true);
        body->SetLinearDamping(damping);
        body->SetLinearVelocity(Vec3(10.0f, 0.0f, 0.0f));
        Step(50);
        const float a = 1.0f / (1.0f + damping * dt);
        const float an = std::pow(a, 50.0f);
        EXPECT_NEAR(body->GetLinearVelocity().x, 10.0f * an, 1e-4f) << damping;
        EXPECT_NEAR(body->GetGlobalPose().p.x, 10.0f * dt * a * (1.0f - an) / (1.0f - a), 1e-3f) << damping;
        EXPECT_NEAR(body->GetLinearVelocity().x, 10.0f * std::exp(-damping * 1.0f), 10.0f * damping * dt) << damping;
        body->Release();
    }
}

// Angular damping divides ω by (1 + c·dt) each step, and the cap then shortens it to the maximum.
TEST_F(MotionTest, AngularVelocityIsDampedThenCapped)
{
    RigidDynamic* body = AddSphere(Vec3(0.0f, 10.0f, 0.0f), 0.5f);
    body->SetGravityDisabled(true);
    body->SetAngularDamping(1.0f);
    body->SetAngularVelocity(Vec3(0.0f, 5.0f, 0.0f));
    Step(10);
    EXPECT_NEAR(body->GetAngularVelocity().y, 5.0f * std::pow(1.0f / (1.0f + dt), 10.0f), 1e-4f);
    body->SetAngularVelocity(Vec3(0.0f, 30.0f, 40.0f));
    Step();
    EXPECT_NEAR(body->GetAngularVelocity().Magnitude(), body->GetMaxAngularVelocity(), 1e-4f);
    EXPECT_NEAR(body->GetAngularVelocity().y / body->GetAngularVelocity().z, 0.75f, 1e-5f);
}

TEST_F(MotionTest, AnOverlapIsPushedOutNoFasterThanTheDepenetrationCap)
{
    AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f));
    for (const float cap : {1e32f, 0.5f})
    {
        RigidDynamic* box = AddBox(Vec3(5.0f * (cap < 1.0f), 0.3f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
        box->SetGravityDisabled(true);
        box->SetMaxDepenetrationVelocity(cap);
        Step();
        const float rise = box->GetGlobalPose().p.y - 0.3f;
        if (cap < 1.0f)
            EXPECT_LE(rise, cap * dt + 1e-5f);
        else
            EXPECT_GT(rise, 0.5f * dt);
        EXPECT_EQ(box->GetLinearVelocity().y, 0.0f);
    }
}

TEST_F(MotionTest, AKinematicBodyReachesItsTargetInOneStepAndPushesADynamicBoxAside)
{
    RigidDynamic* pusher = AddBox(Vec3(-1.5f, 0.0f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    pusher->SetRigidBodyFlag(kKinematicBody, true);
    RigidDynamic* box = AddBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    box->SetGravityDisabled(true);
    for (int n = 1; n <= 30; ++n)
    {
        const Transform target(Vec3(-1.5f + 0.05f * n, 0.0f, 0.0f));
        pusher->SetKinematicTarget(target);
        Step();
        ASSERT_EQ(pusher->GetGlobalPose(), target);
        ASSERT_GE(box->GetGlobalPose().p.x - pusher->GetGlobalPose().p.x, 1.0f - 0.01f) << "step " << n;
    }
    EXPECT_GT(box->GetGlobalPose().p.x, 0.4f);
    EXPECT_NEAR(box->GetLinearVelocity().x, 0.05f / dt, 0.05f / dt * 0.5f);
    EXPECT_NEAR(box->GetGlobalPose().p.y, 0.0f, 1e-2f);
}

// A ball falling onto the box off its centre, in z, pushes it round x unless its inertia about x is 0.
TEST_F(MotionTest, AZeroInertiaComponentKeepsAnOffCentreHitFromTurningTheBodyAboutThatAxis)
{
    for (const bool locked : {false, true})
    {
        RigidDynamic* box = AddBox(Vec3(10.0f * locked, 0.0f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
        box->SetGravityDisabled(true);
        if (locked)
            box->SetMassSpaceInertiaTensor(Vec3(0.0f, 1.0f / 6.0f, 1.0f / 6.0f));
        RigidDynamic* ball = AddSphere(Vec3(10.0f * locked, 1.5f, 0.4f), 0.2f);
        ball->SetGravityDisabled(true);
        ball->SetLinearVelocity(Vec3(0.0f, -10.0f, 0.0f));
        Step(10);
        if (locked)
            EXPECT_EQ(box->GetAngularVelocity().x, 0.0f);
        else
            EXPECT_GT(std::fabs(box->GetAngularVelocity().x), 0.1f);
        EXPECT_LT(box->GetLinearVelocity().y, -0.5f) << locked;
    }
}
} // namespace
