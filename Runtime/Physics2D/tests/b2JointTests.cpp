#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Physics2D/Joints/b2RevoluteJoint.h"
#include "Runtime/Physics2D/Joints/b2WheelJoint.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/tests/b2JointTestSupport.h"

using namespace physics2dtests;

namespace
{
constexpr float kDt = 1.0f / 60.0f;

struct JointWorld
{
    explicit JointWorld(b2Vector2 gravity = {0.0f, -10.0f}) : world(MakeWorld(gravity))
    {
        ground = MakeBody(*world, b2BodyKind::Static, {0.0f, 0.0f});
    }

    b2RigidBody* AddBall(b2Vector2 position, float radius = 0.25f, float density = 1.0f)
    {
        return MakeBodyWith(*world, b2BodyKind::Dynamic, position, b2CircleShape({0.0f, 0.0f}, radius), density);
    }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; i++)
            world->StepSimulation(8, 3, kDt);
    }

    std::unique_ptr<b2PhysicsWorld> world;
    b2RigidBody* ground;
};

float RelativeAngle(const b2Joint* joint)
{
    return joint->bodyB->sweep.a - joint->bodyA->sweep.a;
}
} // namespace

TEST(b2WheelJoint, ARigidWheelBlocksMotionAcrossItsAxisAndLeavesItFreeAlong)
{
    JointWorld w;
    b2RigidBody* body = w.AddBall({1.0f, 2.0f});
    body->linearVelocity = {3.0f, 5.0f};
    b2WheelJointDef def;
    InitWheelJointDef(&def, w.ground, body, body->sweep.c, {1.0f, 0.0f});
    b2WheelJoint* joint = static_cast<b2WheelJoint*>(w.world->CreateJoint(&def));
    ASSERT_NE(joint, nullptr);
    w.Step(60);
    EXPECT_NEAR(body->sweep.c.y, 2.0f, 0.005f);
    EXPECT_NEAR(body->linearVelocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(body->sweep.c.x, 1.0f + 3.0f * 60.0f * kDt, 1e-3f);
    EXPECT_NEAR(joint->ReactionForce(60.0f).y, 10.0f * body->mass, 0.05f);

    // Its impulse starts from zero every step, even where the step warm-starts.
    ASSERT_NE(joint->GetImpulse(), 0.0f);
    JointIsland island(joint);
    joint->PrepareVelocitySolve(island.Context(kDt, 1.0f));
    EXPECT_EQ(joint->GetImpulse(), 0.0f);
    EXPECT_EQ(island.velocities[1].linear, body->linearVelocity);
}

TEST(b2WheelJoint, ASprungWheelCarriesItsImpulsesScaledByTheStepRatio)
{
    JointWorld w;
    b2RigidBody* body = w.AddBall({0.0f, 2.0f});
    b2WheelJointDef def;
    InitWheelJointDef(&def, w.ground, body, body->sweep.c, {0.0f, 1.0f});
    def.frequencyHz = 4.0f;
    def.dampingRatio = 0.7f;
    b2WheelJoint* joint = static_cast<b2WheelJoint*>(w.world->CreateJoint(&def));
    w.Step(30);
    // The spring sags under gravity but holds: the body is moving little after half a second.
    EXPECT_LT(body->sweep.c.y, 2.0f);
    EXPECT_GT(body->sweep.c.y, 1.9f);
    const float spring = joint->GetSpringImpulse();
    ASSERT_NE(spring, 0.0f);
    JointIsland island(joint);
    joint->PrepareVelocitySolve(island.Context(kDt / 2.0f, 0.5f));
    EXPECT_FLOAT_EQ(joint->GetSpringImpulse(), 0.5f * spring);
    EXPECT_NE(island.velocities[1].linear, body->linearVelocity);
    joint->PrepareVelocitySolve(island.Context(kDt, 1.0f, false));
    EXPECT_EQ(joint->GetSpringImpulse(), 0.0f);
}

TEST(b2RevoluteJoint, LimitsCloserThanTwoSlopsHoldTheLowerAngle)
{
    JointWorld w({0.0f, 0.0f});
    b2RigidBody* body = w.AddBall({1.0f, 0.0f});
    body->angularVelocity = 4.0f;
    b2RevoluteJointDef def;
    def.bodyA = w.ground;
    def.bodyB = body;
    def.localAnchorA = {1.0f, 0.0f};
    def.enableLimit = true;
    def.lowerAngle = 0.3f;
    def.upperAngle = 0.35f;
    b2RevoluteJoint* joint = static_cast<b2RevoluteJoint*>(w.world->CreateJoint(&def));
    w.Step(120);
    EXPECT_EQ(joint->GetLimitState(), b2LimitState::Equal);
    EXPECT_NEAR(RelativeAngle(joint), 0.3f, 0.01f);
    EXPECT_NEAR(body->angularVelocity, 0.0f, 1e-3f);
    EXPECT_NEAR(b2Length(joint->AnchorOnA() - joint->AnchorOnB()), 0.0f, 0.005f);
}

TEST(b2RevoluteJoint, TheMotorsImpulseStaysWithinItsTorqueTimesTheStep)
{
    JointWorld w({0.0f, 0.0f});
    b2RigidBody* body = w.AddBall({0.0f, 0.0f}, 1.0f, 50.0f);
    b2RevoluteJointDef def;
    def.bodyA = w.ground;
    def.bodyB = body;
    def.enableMotor = true;
    def.motorSpeed = -20.0f;
    def.maxMotorTorque = 30.0f;
    b2RevoluteJoint* joint = static_cast<b2RevoluteJoint*>(w.world->CreateJoint(&def));
    float previousSpin = 0.0f;
    for (int i = 0; i < 30; i++)
    {
        w.Step();
        EXPECT_LE(std::fabs(joint->GetMotorImpulse()), kDt * 30.0f + 1e-6f);
        // Spin gained a step is the bounded impulse over the inertia.
        EXPECT_NEAR(body->angularVelocity - previousSpin, -kDt * 30.0f * body->inverseInertia, 1e-4f);
        previousSpin = body->angularVelocity;
    }
    EXPECT_FLOAT_EQ(joint->GetMotorImpulse(), -kDt * 30.0f);
    EXPECT_FLOAT_EQ(joint->ReactionTorque(60.0f), 0.0f);
}

TEST(b2RevoluteJoint, AOneMetrePendulumSwingsWithThePeriodOfTheSmallAngleLaw)
{
    JointWorld w;
    const float amplitude = 10.0f * 0.017453292f;
    b2RigidBody* bob = w.AddBall({std::sin(amplitude), 1.0f - std::cos(amplitude)}, 0.02f, 100.0f);
    b2RevoluteJointDef def;
    def.bodyA = w.ground;
    def.bodyB = bob;
    def.localAnchorA = {0.0f, 1.0f};
    def.localAnchorB = b2ApplyInverse(bob->transform, {0.0f, 1.0f});
    w.world->CreateJoint(&def);
    // Times of the bob's crossings from right to left, linearly interpolated.
    std::vector<double> crossings;
    float previousX = bob->sweep.c.x;
    for (int i = 1; i <= 60 * 12 && crossings.size() < 6; i++)
    {
        w.Step();
        const float x = bob->sweep.c.x;
        if (previousX > 0.0f && x <= 0.0f)
            crossings.push_back((i - 1 + previousX / (previousX - x)) * kDt);
        previousX = x;
    }
    ASSERT_EQ(crossings.size(), 6u);
    const double period = (crossings.back() - crossings.front()) / 5.0;
    const double expected = 2.0 * 3.14159265358979 * std::sqrt(1.0 / 10.0);
    EXPECT_NEAR(period / expected, 1.0, 0.01);
}
