#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Physics2D/Joints/b2DistanceJoint.h"
#include "Runtime/Physics2D/Joints/b2FrictionJoint.h"
#include "Runtime/Physics2D/Joints/b2GearJoint.h"
#include "Runtime/Physics2D/Joints/b2MotorJoint.h"
#include "Runtime/Physics2D/Joints/b2MouseJoint.h"
#include "Runtime/Physics2D/Joints/b2PrismaticJoint.h"
#include "Runtime/Physics2D/Joints/b2PulleyJoint.h"
#include "Runtime/Physics2D/Joints/b2RevoluteJoint.h"
#include "Runtime/Physics2D/Joints/b2RopeJoint.h"
#include "Runtime/Physics2D/Joints/b2WeldJoint.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/tests/b2JointTestSupport.h"

using namespace physics2dtests;

namespace
{
constexpr float kDt = 1.0f / 60.0f;

struct KindWorld
{
    explicit KindWorld(b2Vector2 gravity = {0.0f, 0.0f}) : world(MakeWorld(gravity))
    {
        ground = MakeBody(*world, b2BodyKind::Static, {0.0f, 0.0f});
    }

    b2RigidBody* AddBall(b2Vector2 position)
    {
        return MakeBodyWith(*world, b2BodyKind::Dynamic, position, b2CircleShape({0.0f, 0.0f}, 0.25f));
    }

    template <class Def> Def Between(b2RigidBody* a, b2RigidBody* b)
    {
        Def def;
        def.bodyA = a;
        def.bodyB = b;
        return def;
    }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; i++)
            world->StepSimulation(8, 3, kDt);
    }

    std::unique_ptr<b2PhysicsWorld> world;
    b2RigidBody* ground;
};

bool Finite(const JointIsland& island)
{
    for (const b2IslandVelocity& v : island.velocities)
        if (!std::isfinite(v.linear.x) || !std::isfinite(v.linear.y) || !std::isfinite(v.angular))
            return false;
    return true;
}
} // namespace

TEST(b2DistanceJoint, ASoftJointIsSolvedAtOnceARigidOneWithinTheSlop)
{
    for (float frequency : {0.0f, 3.0f})
    {
        KindWorld w;
        b2RigidBody* ball = w.AddBall({1.1f, 0.0f});
        auto def = w.Between<b2DistanceJointDef>(w.ground, ball);
        def.length = 1.0f;
        def.frequencyHz = frequency;
        def.dampingRatio = 0.5f;
        b2Joint* joint = w.world->CreateJoint(&def);
        JointIsland island(joint);
        const b2SolverContext context = island.Context(kDt, 1.0f);
        joint->PrepareVelocitySolve(context);
        if (frequency > 0.0f)
        {
            EXPECT_TRUE(joint->SolvePosition(context));
            EXPECT_EQ(island.positions[1].centre, ball->sweep.c);
            continue;
        }
        EXPECT_FALSE(joint->SolvePosition(context));
        int passes = 1;
        while (!joint->SolvePosition(context) && passes < 10)
            passes++;
        EXPECT_LT(passes, 10);
        EXPECT_NEAR(b2Length(island.positions[1].centre), 1.0f, 0.005f);
    }
}

TEST(b2DistanceJoint, ARigidJointHoldsItsLengthWhileTheBodySwings)
{
    KindWorld w({0.0f, -10.0f});
    b2RigidBody* ball = w.AddBall({2.0f, 0.0f});
    auto def = w.Between<b2DistanceJointDef>(w.ground, ball);
    def.length = 2.0f;
    b2DistanceJoint* joint = static_cast<b2DistanceJoint*>(w.world->CreateJoint(&def));
    for (int i = 0; i < 60; i++)
    {
        w.Step();
        EXPECT_NEAR(b2Length(ball->sweep.c), 2.0f, 0.01f);
    }
    EXPECT_LT(ball->sweep.c.y, -1.0f);
    EXPECT_GT(b2Length(joint->ReactionForce(60.0f)), 0.0f);
}

TEST(b2RopeJoint, SlackRopeLetsTheBodiesPartAtUpToTheSpeedThatTakesItTaut)
{
    struct Case
    {
        float speed;
        float after;
    };
    // Slack by 0.1 at 60 steps a second: up to 6 units a second pass freely.
    for (const Case& c : {Case{5.0f, 5.0f}, Case{8.0f, 6.0f}})
    {
        KindWorld w;
        b2RigidBody* ball = w.AddBall({0.9f, 0.0f});
        auto def = w.Between<b2RopeJointDef>(w.ground, ball);
        def.maxLength = 1.0f;
        b2RopeJoint* joint = static_cast<b2RopeJoint*>(w.world->CreateJoint(&def));
        ball->linearVelocity = {c.speed, 0.0f};
        JointIsland island(joint);
        const b2SolverContext context = island.Context(kDt, 1.0f, false);
        joint->PrepareVelocitySolve(context);
        EXPECT_EQ(joint->GetLimitState(), b2LimitState::Inactive);
        joint->SolveVelocity(context);
        EXPECT_NEAR(island.velocities[1].linear.x, c.after, 1e-4f) << c.speed;
        EXPECT_EQ(joint->GetImpulse() < 0.0f, c.after < c.speed);
    }
}

TEST(b2PrismaticJoint, EqualLimitsHoldTheBodyAsAWeldAlongTheAxis)
{
    KindWorld w({0.0f, -10.0f});
    b2RigidBody* ball = w.AddBall({1.0f, 1.0f});
    ball->linearVelocity = {4.0f, 2.0f};
    ball->angularVelocity = 3.0f;
    auto def = w.Between<b2PrismaticJointDef>(w.ground, ball);
    def.localAnchorA = {1.0f, 1.0f};
    def.localAxisA = {3.0f, 0.0f};
    def.enableLimit = true;
    b2PrismaticJoint* joint = static_cast<b2PrismaticJoint*>(w.world->CreateJoint(&def));
    EXPECT_EQ(joint->localXAxisA, b2Vector2(1.0f, 0.0f));
    w.Step(60);
    EXPECT_EQ(joint->GetLimitState(), b2LimitState::Equal);
    EXPECT_NEAR(ball->sweep.c.x, 1.0f, 0.01f);
    EXPECT_NEAR(ball->sweep.c.y, 1.0f, 0.01f);
    EXPECT_NEAR(ball->sweep.a, 0.0f, 0.01f);
}

TEST(b2PrismaticJoint, ARangeLetsTheBodySlideUntilItsUpperLimit)
{
    KindWorld w;
    b2RigidBody* ball = w.AddBall({0.0f, 0.0f});
    auto def = w.Between<b2PrismaticJointDef>(w.ground, ball);
    def.enableLimit = true;
    def.lowerTranslation = -1.0f;
    def.upperTranslation = 0.5f;
    def.enableMotor = true;
    def.motorSpeed = 2.0f;
    def.maxMotorForce = 100.0f;
    b2PrismaticJoint* joint = static_cast<b2PrismaticJoint*>(w.world->CreateJoint(&def));
    w.Step(10);
    EXPECT_NEAR(ball->sweep.c.x, 2.0f * 10.0f * kDt, 0.01f);
    EXPECT_NEAR(ball->sweep.c.y, 0.0f, 1e-4f);
    w.Step(60);
    EXPECT_EQ(joint->GetLimitState(), b2LimitState::AtUpper);
    EXPECT_NEAR(ball->sweep.c.x, 0.5f, 0.01f);
}

TEST(b2MotorJoint, WithoutCorrectionTheMotorOnlyDamps)
{
    for (float correction : {0.0f, 0.3f})
    {
        KindWorld w;
        b2RigidBody* ball = w.AddBall({2.0f, 0.0f});
        ball->linearVelocity = {0.0f, 3.0f};
        auto def = w.Between<b2MotorJointDef>(w.ground, ball);
        def.maxForce = 1000.0f;
        def.maxTorque = 1000.0f;
        def.correctionFactor = correction;
        w.world->CreateJoint(&def);
        w.Step(120);
        EXPECT_NEAR(b2Length(ball->linearVelocity), 0.0f, 1e-3f);
        if (correction == 0.0f)
            EXPECT_NEAR(ball->sweep.c.x, 2.0f, 1e-3f);
        else
            EXPECT_NEAR(b2Length(ball->sweep.c), 0.0f, 0.01f);
    }
}

TEST(b2GearJoint, TwoRevoluteJointsTurnAtTheRatio)
{
    KindWorld w;
    b2RigidBody* a = w.AddBall({0.0f, 0.0f});
    b2RigidBody* b = w.AddBall({3.0f, 0.0f});
    auto first = w.Between<b2RevoluteJointDef>(w.ground, a);
    auto second = w.Between<b2RevoluteJointDef>(w.ground, b);
    second.localAnchorA = {3.0f, 0.0f};
    b2Joint* joint1 = w.world->CreateJoint(&first);
    b2Joint* joint2 = w.world->CreateJoint(&second);
    b2GearJointDef gear;
    gear.bodyA = a;
    gear.bodyB = b;
    gear.joint1 = joint1;
    gear.joint2 = joint2;
    gear.ratio = 2.0f;
    b2Joint* joint = w.world->CreateJoint(&gear);
    EXPECT_EQ(joint->bodyA, a);
    EXPECT_EQ(joint->bodyB, b);
    a->angularVelocity = 2.0f;
    w.Step(30);
    EXPECT_NEAR(a->sweep.a + 2.0f * b->sweep.a, 0.0f, 0.005f);
    EXPECT_GT(std::fabs(a->sweep.a), 0.2f);
    EXPECT_NEAR(a->angularVelocity + 2.0f * b->angularVelocity, 0.0f, 1e-3f);
}

TEST(b2GearJoint, ARevoluteAndAPrismaticJointCoupleTurnToSlide)
{
    KindWorld w;
    b2RigidBody* wheel = w.AddBall({0.0f, 0.0f});
    b2RigidBody* rack = w.AddBall({0.0f, -2.0f});
    auto pin = w.Between<b2RevoluteJointDef>(w.ground, wheel);
    auto slide = w.Between<b2PrismaticJointDef>(w.ground, rack);
    slide.localAnchorA = {0.0f, -2.0f};
    b2GearJointDef gear;
    gear.joint1 = w.world->CreateJoint(&pin);
    gear.joint2 = w.world->CreateJoint(&slide);
    gear.ratio = 0.5f;
    w.world->CreateJoint(&gear);
    rack->linearVelocity = {1.0f, 0.0f};
    w.Step(30);
    EXPECT_NEAR(wheel->sweep.a + 0.5f * rack->sweep.c.x, 0.0f, 0.005f);
    EXPECT_GT(std::fabs(rack->sweep.c.x), 0.1f);
}

TEST(b2PulleyJoint, ARopeOverTwoPulleysKeepsItsTotalLength)
{
    KindWorld w({0.0f, -10.0f});
    b2RigidBody* heavy = MakeBodyWith(*w.world, b2BodyKind::Dynamic, {-2.0f, 0.0f}, MakeBox(0.5f, 0.5f), 2.0f);
    b2RigidBody* light = MakeBodyWith(*w.world, b2BodyKind::Dynamic, {2.0f, 0.0f}, MakeBox(0.5f, 0.5f), 1.0f);
    auto def = w.Between<b2PulleyJointDef>(heavy, light);
    def.groundAnchorA = {-2.0f, 4.0f};
    def.groundAnchorB = {2.0f, 4.0f};
    def.localAnchorA = {0.0f, 0.0f};
    def.localAnchorB = {0.0f, 0.0f};
    def.lengthA = 4.0f;
    def.lengthB = 4.0f;
    def.ratio = 1.0f;
    b2PulleyJoint* joint = static_cast<b2PulleyJoint*>(w.world->CreateJoint(&def));
    w.Step(30);
    EXPECT_LT(heavy->sweep.c.y, -0.2f);
    EXPECT_NEAR(heavy->sweep.c.y + light->sweep.c.y, 0.0f, 0.01f);
    joint->MoveOrigin({1.0f, 1.0f});
    EXPECT_EQ(joint->GetGroundAnchorA(), b2Vector2(-3.0f, 3.0f));
}

TEST(b2MouseJoint, TheBodyIsDrawnToTheTargetByABoundedForce)
{
    KindWorld w;
    b2RigidBody* ball = w.AddBall({0.0f, 0.0f});
    b2MouseJointDef def = w.Between<b2MouseJointDef>(w.ground, ball);
    def.target = {3.0f, 1.0f};
    def.maxForce = 20.0f;
    b2MouseJoint* joint = static_cast<b2MouseJoint*>(w.world->CreateJoint(&def));
    for (int i = 0; i < 180; i++)
    {
        w.Step();
        EXPECT_LE(b2Length(joint->GetImpulse()), kDt * 20.0f + 1e-5f);
    }
    EXPECT_NEAR(ball->sweep.c.x, 3.0f, 0.05f);
    EXPECT_NEAR(ball->sweep.c.y, 1.0f, 0.05f);
    EXPECT_EQ(joint->AnchorOnA(), b2Vector2(3.0f, 1.0f));
}

TEST(b2FrictionJoint, SlidingSlowsByAtMostTheForceOverTheMass)
{
    KindWorld w;
    b2RigidBody* ball = w.AddBall({0.0f, 0.0f});
    ball->linearVelocity = {3.0f, 0.0f};
    ball->angularVelocity = 5.0f;
    auto def = w.Between<b2FrictionJointDef>(w.ground, ball);
    def.maxForce = 0.5f;
    def.maxTorque = 0.01f;
    w.world->CreateJoint(&def);
    w.Step(60);
    const float deceleration = 0.5f / ball->mass;
    EXPECT_NEAR(ball->linearVelocity.x, 3.0f - deceleration * 1.0f, 0.01f);
    EXPECT_NEAR(ball->angularVelocity, 5.0f - 0.01f * ball->inverseInertia, 0.01f);
    w.Step(600);
    EXPECT_NEAR(ball->linearVelocity.x, 0.0f, 1e-4f);
}

TEST(b2WeldJoint, AWeldHoldsPositionAndAngleUnderLoad)
{
    KindWorld w({0.0f, -10.0f});
    b2RigidBody* beam = MakeBodyWith(*w.world, b2BodyKind::Dynamic, {1.0f, 0.0f}, MakeBox(1.0f, 0.1f), 1.0f);
    auto def = w.Between<b2WeldJointDef>(w.ground, beam);
    def.localAnchorB = {-1.0f, 0.0f};
    b2WeldJoint* joint = static_cast<b2WeldJoint*>(w.world->CreateJoint(&def));
    w.Step(120);
    EXPECT_NEAR(beam->sweep.c.x, 1.0f, 0.01f);
    EXPECT_NEAR(beam->sweep.c.y, 0.0f, 0.02f);
    EXPECT_NEAR(beam->sweep.a, 0.0f, 0.02f);
    // The ground carries the beam's weight and its turning moment.
    EXPECT_NEAR(joint->ReactionForce(60.0f).y, 10.0f * beam->mass, 0.2f);
    EXPECT_GT(std::fabs(joint->ReactionTorque(60.0f)), 1.0f);
}

TEST(b2Joints, CoincidentAnchorsDisableTheirRowInsteadOfDividingByZero)
{
    KindWorld w;
    b2RigidBody* ball = w.AddBall({0.0f, 0.0f});
    ball->linearVelocity = {1.0f, 2.0f};
    auto distance = w.Between<b2DistanceJointDef>(w.ground, ball);
    auto rope = w.Between<b2RopeJointDef>(w.ground, ball);
    rope.maxLength = 1.0f;
    auto pulley = w.Between<b2PulleyJointDef>(w.ground, ball);
    pulley.groundAnchorA = {0.0f, 0.0f};
    pulley.groundAnchorB = {0.0f, 0.02f};
    pulley.localAnchorA = {0.0f, 0.0f};
    pulley.localAnchorB = {0.0f, 0.0f};
    const b2JointDef* defs[] = {&distance, &rope, &pulley};
    for (const b2JointDef* def : defs)
    {
        b2Joint* joint = w.world->CreateJoint(def);
        JointIsland island(joint);
        const b2SolverContext context = island.Context(kDt, 1.0f);
        joint->PrepareVelocitySolve(context);
        joint->SolveVelocity(context);
        joint->SolvePosition(context);
        EXPECT_TRUE(Finite(island)) << static_cast<int>(def->kind);
        EXPECT_EQ(island.velocities[1].linear, b2Vector2(1.0f, 2.0f)) << static_cast<int>(def->kind);
        EXPECT_EQ(joint->ReactionForce(60.0f), b2Vector2(0.0f, 0.0f));
        w.world->DestroyJoint(joint);
    }
}
