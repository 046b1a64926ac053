#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/tests/b2WorldTestSupport.h"

using namespace physics2dtests;

namespace
{
constexpr float kDt = 1.0f / 60.0f;

b2RigidBody* MakeGround(b2PhysicsWorld& world)
{
    static const b2PolygonShape ground = MakeBox(40.0f, 1.0f);
    return MakeBodyWith(world, b2BodyKind::Static, {0.0f, -1.0f}, ground);
}

// Polygons wear a skin, so boxes touch at their cores' distance plus two skins.
constexpr float kSkin = 0.01f;
constexpr float kPitch = 1.0f + 2.0f * kSkin;
constexpr float kFirstRow = 0.5f + 2.0f * kSkin;

// Rows of unit boxes just touching, each row half a box in from the one below; the ground's core
// top is y = 0.
std::vector<b2RigidBody*> BuildPyramid(b2PhysicsWorld& world, int rows)
{
    static const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    std::vector<b2RigidBody*> boxes;
    for (int row = 0; row < rows; row++)
        for (int i = 0; i < rows - row; i++)
            boxes.push_back(MakeBodyWith(world, b2BodyKind::Dynamic,
                                         {kPitch * (-0.5f * (rows - row - 1) + i), kFirstRow + row * kPitch}, box,
                                         1.0f));
    return boxes;
}

float DeepestPenetration(const b2PhysicsWorld& world)
{
    float deepest = 0.0f;
    for (const b2Contact* c = world.contactManager.contactList; c != nullptr; c = c->next)
    {
        if ((c->flags & b2ContactTouching) == 0)
            continue;
        b2WorldContactManifold manifold;
        BuildWorldManifold(&manifold, c->manifold, c->instanceA->body->transform, c->radiusA,
                           c->instanceB->body->transform, c->radiusB);
        for (int i = 0; i < c->manifold.pointCount; i++)
            deepest = std::fmin(deepest, manifold.separations[i]);
    }
    return -deepest;
}

bool AllAsleep(const std::vector<b2RigidBody*>& bodies)
{
    for (const b2RigidBody* body : bodies)
        if (body->IsAwake())
            return false;
    return true;
}

class EventListener : public b2ContactListener
{
public:
    void ContactBegan(b2Contact*) override { began++; }
    void AfterSolve(b2Contact*, const b2ContactImpulses&) override { solved++; }

    int began = 0;
    int solved = 0;
};
} // namespace

TEST(b2WorldStep, AFreeBodyFollowsTheIntegratorsClosedForm)
{
    auto world = MakeWorld({0.0f, -10.0f});
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    def.position = {1.0f, 2.0f};
    def.linearVelocity = {3.0f, 4.0f};
    def.angularVelocity = 1.5f;
    def.linearDamping = 0.5f;
    b2RigidBody* body = world->CreateBody(def);
    Attach(body, b2CircleShape({0.0f, 0.0f}, 0.5f));
    const int steps = 90;
    for (int i = 0; i < steps; i++)
        world->StepSimulation(8, 3, kDt);

    // Velocity first, then position with the new velocity: v' = (v + h g) / (1 + h c), x' = x + h v'.
    double vx = 3.0, vy = 4.0, x = 1.0, y = 2.0;
    const double h = kDt, damping = 1.0 / (1.0 + h * 0.5);
    for (int i = 0; i < steps; i++)
    {
        vx = vx * damping;
        vy = (vy - 10.0 * h) * damping;
        x += h * vx;
        y += h * vy;
    }
    EXPECT_NEAR(body->transform.position.x, x, 1e-4);
    EXPECT_NEAR(body->transform.position.y, y, 1e-4);
    EXPECT_NEAR(body->linearVelocity.y, vy, 1e-4);
    EXPECT_NEAR(body->sweep.a, steps * h * 1.5, 1e-4);
}

TEST(b2WorldStep, WithoutPositionIterationsNothingSleeps)
{
    auto world = MakeWorld();
    MakeGround(*world);
    const std::vector<b2RigidBody*> boxes = BuildPyramid(*world, 2);
    for (int i = 0; i < 300; i++)
        world->StepSimulation(8, 0, kDt);
    for (const b2RigidBody* body : boxes)
        EXPECT_TRUE(body->IsAwake());
}

TEST(b2WorldStep, ARestingIslandSleepsTogetherAfterTheTimeToSleep)
{
    auto world = MakeWorld();
    MakeGround(*world);
    const std::vector<b2RigidBody*> boxes = BuildPyramid(*world, 2);
    int quietSince = -1;
    int asleepAt = -1;
    for (int i = 0; i < 600 && asleepAt < 0; i++)
    {
        world->StepSimulation(8, 3, kDt);
        bool quiet = true;
        for (const b2RigidBody* body : boxes)
            quiet = quiet && b2Length(body->linearVelocity) <= 0.01f && std::fabs(body->angularVelocity) <= 0.03490659f;
        if (!quiet)
            quietSince = -1;
        else if (quietSince < 0)
            quietSince = i;
        // One body asleep means all of them: the island sleeps as one.
        const bool anyAsleep = !boxes[0]->IsAwake() || !boxes[1]->IsAwake() || !boxes[2]->IsAwake();
        if (anyAsleep)
        {
            EXPECT_TRUE(AllAsleep(boxes));
            asleepAt = i;
        }
    }
    ASSERT_GE(asleepAt, 0);
    ASSERT_GE(quietSince, 0);
    // 0.5 s is 30 steps at 60 Hz, counted from the first quiet step.
    EXPECT_GE(asleepAt - quietSince + 1, 29);
    EXPECT_LE(asleepAt - quietSince + 1, 31);
    for (const b2RigidBody* body : boxes)
        EXPECT_EQ(body->linearVelocity, b2Vector2(0.0f, 0.0f));
}

TEST(b2WorldStep, ATenRowPyramidStandsThenSleepsTheSameOnEveryRun)
{
    std::vector<b2Transform2> finals[2];
    for (int run = 0; run < 2; run++)
    {
        auto world = MakeWorld();
        MakeGround(*world);
        const std::vector<b2RigidBody*> boxes = BuildPyramid(*world, 10);
        float deepest = 0.0f;
        for (int i = 0; i < 600; i++)
        {
            world->StepSimulation(8, 3, kDt);
            deepest = std::fmax(deepest, DeepestPenetration(*world));
        }
        EXPECT_LT(deepest, 0.02f);
        for (const b2RigidBody* body : boxes)
        {
            const b2Vector2 p = body->transform.position;
            EXPECT_NEAR(std::fabs(std::remainder(p.y - kFirstRow, kPitch)), 0.0f, 0.02f);
        }
        EXPECT_NEAR(boxes.back()->transform.position.y, kFirstRow + 9.0f * kPitch, 0.1f);
        for (int i = 0; i < 600 && !AllAsleep(boxes); i++)
            world->StepSimulation(8, 3, kDt);
        EXPECT_TRUE(AllAsleep(boxes));
        for (const b2RigidBody* body : boxes)
            finals[run].push_back(body->transform);
    }
    ASSERT_EQ(finals[0].size(), finals[1].size());
    EXPECT_EQ(std::memcmp(finals[0].data(), finals[1].data(), finals[0].size() * sizeof(b2Transform2)), 0);
}

TEST(b2WorldStep, AFastSmallCircleStopsAtAThinWallOnlyWithContinuousCollision)
{
    for (bool continuous : {false, true})
    {
        auto world = MakeWorld({0.0f, 0.0f});
        MakeBodyWith(*world, b2BodyKind::Static, {10.0f, 0.0f}, MakeBox(0.05f, 2.0f));
        b2RigidBodyDef def;
        def.kind = b2BodyKind::Dynamic;
        def.linearVelocity = {500.0f, 0.0f};
        def.continuousCollision = continuous;
        b2RigidBody* bullet = world->CreateBody(def);
        Attach(bullet, b2CircleShape({0.0f, 0.0f}, 0.1f));
        for (int i = 0; i < 10; i++)
            world->StepSimulation(8, 3, kDt);
        if (continuous)
            EXPECT_LT(bullet->transform.position.x, 9.95f);
        else
            EXPECT_GT(bullet->transform.position.x, 10.0f);
    }
}

TEST(b2WorldStep, AContactImpactedMoreThanEightTimesIsLeftToTheNextStep)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape wall = MakeBox(0.05f, 2.0f);
    b2RigidBody* left = MakeBody(*world, b2BodyKind::Static, {-0.2f, 0.0f});
    Attach(left, wall)->restitution = 1.0f;
    b2RigidBody* right = MakeBody(*world, b2BodyKind::Static, {0.2f, 0.0f});
    Attach(right, wall)->restitution = 1.0f;
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    def.linearVelocity = {500.0f, 0.0f};
    def.continuousCollision = true;
    b2RigidBody* bullet = world->CreateBody(def);
    Attach(bullet, b2CircleShape({0.0f, 0.0f}, 0.1f))->restitution = 1.0f;
    // 8.3 units a step between walls 0.1 apart: far more bounces than a pass may resolve.
    world->StepSimulation(8, 3, kDt);
    ASSERT_EQ(world->contactManager.contactCount, 2);
    for (const b2Contact* c = world->contactManager.contactList; c != nullptr; c = c->next)
        EXPECT_EQ(c->impactCount, 9);
    EXPECT_TRUE(world->stepComplete);
}

TEST(b2WorldStep, ABodyBeyondTheMaximumTranslationMovesExactlyThatFar)
{
    auto world = MakeWorld({0.0f, 0.0f});
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    def.linearVelocity = {0.0f, 12000.0f};
    b2RigidBody* body = world->CreateBody(def);
    Attach(body, b2CircleShape({0.0f, 0.0f}, 0.5f));
    world->StepSimulation(8, 3, kDt);
    EXPECT_NEAR(body->transform.position.y, 100.0f, 1e-3f);
    EXPECT_NEAR(body->linearVelocity.y, 100.0f / kDt, 0.5f);
    EXPECT_EQ(body->transform.position.x, 0.0f);
}

TEST(b2WorldStep, AStepOfZeroMovesNothingAndKeepsThePreviousInverseDt)
{
    auto world = MakeWorld();
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    def.linearVelocity = {1.0f, 0.0f};
    b2RigidBody* body = world->CreateBody(def);
    Attach(body, b2CircleShape({0.0f, 0.0f}, 0.5f));
    world->StepSimulation(8, 3, kDt);
    const b2Vector2 position = body->transform.position;
    const b2Vector2 velocity = body->linearVelocity;
    world->StepSimulation(8, 3, 0.0f);
    EXPECT_EQ(body->transform.position, position);
    EXPECT_EQ(body->linearVelocity, velocity);
    EXPECT_FLOAT_EQ(world->previousInverseDt, 60.0f);
}

TEST(b2WorldStep, TouchingKinematicBodiesReportButAreNeverSolved)
{
    auto world = MakeWorld();
    EventListener listener;
    world->SetContactListener(&listener);
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2RigidBody* a = MakeBodyWith(*world, b2BodyKind::Kinematic, {0.0f, 0.0f}, box);
    b2RigidBody* b = MakeBodyWith(*world, b2BodyKind::Kinematic, {0.9f, 0.0f}, box);
    a->linearVelocity = {1.0f, 0.0f};
    for (int i = 0; i < 10; i++)
        world->StepSimulation(8, 3, kDt);
    EXPECT_EQ(listener.began, 1);
    EXPECT_EQ(listener.solved, 0);
    EXPECT_EQ(world->contactManager.contactList->flags & b2ContactIsland, 0);
    // Kinematic bodies keep their velocities: contacts do not push them.
    EXPECT_EQ(a->linearVelocity, b2Vector2(1.0f, 0.0f));
    EXPECT_EQ(b->linearVelocity, b2Vector2(0.0f, 0.0f));
    world->SetContactListener(nullptr);
}

TEST(b2WorldStep, ASensorEnteredDuringAStepReportsItsBeginningInThatStep)
{
    auto world = MakeWorld({0.0f, 0.0f});
    EventListener listener;
    world->SetContactListener(&listener);
    b2RigidBody* trigger = MakeBody(*world, b2BodyKind::Static, {2.0f, 0.0f});
    Attach(trigger, MakeBox(0.5f, 0.5f), 1.0f, true);
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    def.linearVelocity = {60.0f, 0.0f};
    b2RigidBody* body = world->CreateBody(def);
    Attach(body, b2CircleShape({0.0f, 0.0f}, 0.25f));
    // One unit a step: outside after the first, inside after the second.
    world->StepSimulation(8, 3, kDt);
    EXPECT_EQ(listener.began, 0);
    world->StepSimulation(8, 3, kDt);
    EXPECT_NEAR(body->transform.position.x, 2.0f, 1e-4f);
    EXPECT_EQ(listener.began, 1);
    world->SetContactListener(nullptr);
}

TEST(b2WorldStep, AfterWarmUpAStepAllocatesNothing)
{
    auto world = MakeWorld();
    MakeGround(*world);
    BuildPyramid(*world, 10);
    for (int i = 0; i < 30; i++)
        world->StepSimulation(8, 3, kDt);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int i = 0; i < 30; i++)
        world->StepSimulation(8, 3, kDt);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
}
