#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/Physics2D/Common/b2FrameStackAllocator.h"
#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Contacts/b2ContactSolver.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/tests/b2ShapeTestSupport.h"

using physics2dtests::At;
using physics2dtests::MakeBox;

namespace
{
// A static ground box (island index 0, top at y = 0.5) and one dynamic body of mass 1 (index 1)
// touching it through one contact.
class SolverScene
{
public:
    SolverScene(b2Shape* shape, b2Vector2 position, float inverseInertia = 0.0f)
    {
        m_Ground.kind = b2BodyKind::Static;
        m_Body.kind = b2BodyKind::Dynamic;
        m_Body.islandIndex = 1;
        m_Body.inverseMass = 1.0f;
        m_Body.inverseInertia = inverseInertia;
        m_Body.transform = At(position.x, position.y);
        m_GroundInstance.shape = &m_GroundBox;
        m_GroundInstance.body = &m_Ground;
        m_GroundInstance.friction = 0.5f;
        m_BodyInstance.shape = shape;
        m_BodyInstance.body = &m_Body;
        m_BodyInstance.friction = 0.5f;
        m_Contact = CreateContact(&m_GroundInstance, 0, &m_BodyInstance, 0, &m_Blocks);
        UpdateContact(m_Contact, nullptr);
        positions[1].centre = position;
    }
    ~SolverScene() { ReleaseContact(m_Contact, &m_Blocks); }

    b2Contact& Contact() { return *m_Contact; }
    b2ShapeInstance& BodyInstance() { return m_BodyInstance; }

    std::unique_ptr<b2ContactSolver> Solver(bool warmStarting = false, float dtRatio = 1.0f)
    {
        b2ContactSolverDef def;
        def.step.dt = 1.0f / 60.0f;
        def.step.inverseDt = 60.0f;
        def.step.dtRatio = dtRatio;
        def.step.warmStarting = warmStarting;
        def.contacts = &m_Contact;
        def.count = 1;
        def.positions = positions;
        def.velocities = velocities;
        def.allocator = m_Stack.get();
        return std::make_unique<b2ContactSolver>(def);
    }

    b2IslandPosition positions[2];
    b2IslandVelocity velocities[2];

private:
    b2PolygonShape m_GroundBox = MakeBox(2.0f, 0.5f);
    b2RigidBody m_Ground;
    b2RigidBody m_Body;
    b2ShapeInstance m_GroundInstance;
    b2ShapeInstance m_BodyInstance;
    b2SmallBlockAllocator m_Blocks;
    std::unique_ptr<b2FrameStackAllocator> m_Stack = std::make_unique<b2FrameStackAllocator>();
    b2Contact* m_Contact = nullptr;
};

// A ball of radius r whose surface sinks `depth` into the ground's skin-wrapped top.
b2Vector2 BallAt(float radius, float depth)
{
    return {0.0f, 0.5f + b2DefaultSkinRadius() + radius - depth};
}
} // namespace

TEST(b2ContactSolver, RestitutionOnlyAboveTheVelocityThreshold)
{
    struct Case
    {
        float approach;
        float expected;
    };
    for (const Case c : {Case{-0.5f, 0.0f}, Case{-0.99f, 0.0f}, Case{-3.0f, 1.5f}})
    {
        b2CircleShape ball({0, 0}, 0.5f);
        SolverScene scene(&ball, BallAt(0.5f, 0.001f));
        scene.BodyInstance().restitution = 0.5f;
        scene.Contact().restitution = 0.5f;
        scene.velocities[1].linear = {0, c.approach};
        auto solver = scene.Solver();
        solver->PrepareVelocityConstraints();
        for (int i = 0; i < 8; i++)
            solver->SolveVelocities();
        EXPECT_NEAR(scene.velocities[1].linear.y, c.expected, 1e-5f) << c.approach;
    }
}

TEST(b2ContactSolver, FrictionIsBoundedByTheNormalImpulse)
{
    b2CircleShape ball({0, 0}, 0.5f);
    SolverScene scene(&ball, BallAt(0.5f, 0.001f));
    scene.velocities[1].linear = {2.0f, -0.5f};
    auto solver = scene.Solver();
    solver->PrepareVelocityConstraints();
    for (int i = 0; i < 8; i++)
        solver->SolveVelocities();
    solver->StoreImpulses();
    // Normal impulse 0.5 stops the fall; friction 0.5 allows at most 0.25 of sideways impulse.
    EXPECT_NEAR(scene.velocities[1].linear.y, 0.0f, 1e-5f);
    EXPECT_NEAR(scene.velocities[1].linear.x, 1.75f, 1e-5f);
    EXPECT_NEAR(scene.Contact().manifold.points[0].normalImpulse, 0.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(scene.Contact().manifold.points[0].tangentImpulse), 0.25f, 1e-5f);
}

TEST(b2ContactSolver, AnIllConditionedPairOfPointsIsSolvedWithItsFirstPoint)
{
    for (const float secondPointOffset : {0.0f, 1e-4f})
    {
        b2PolygonShape box = MakeBox(0.5f, 0.5f);
        SolverScene scene(&box, {0.0f, 0.99f}, 6.0f);
        b2ContactManifold& manifold = scene.Contact().manifold;
        ASSERT_EQ(manifold.pointCount, 2);
        if (secondPointOffset > 0.0f)
            manifold.points[1].localPoint = manifold.points[0].localPoint + b2Vector2(secondPointOffset, 0.0f);
        scene.velocities[1].linear = {0.0f, -0.5f};
        auto solver = scene.Solver();
        solver->PrepareVelocityConstraints();
        for (int i = 0; i < 8; i++)
            solver->SolveVelocities();
        solver->StoreImpulses();
        if (secondPointOffset == 0.0f)
        {
            // A box apart, the block shares the stop evenly between the corners.
            EXPECT_NEAR(manifold.points[0].normalImpulse, 0.25f, 1e-4f);
            EXPECT_NEAR(manifold.points[1].normalImpulse, 0.25f, 1e-4f);
            EXPECT_NEAR(scene.velocities[1].linear.y, 0.0f, 1e-4f);
        }
        else
        {
            EXPECT_GT(manifold.points[0].normalImpulse, 0.1f);
            EXPECT_EQ(manifold.points[1].normalImpulse, 0.0f);
        }
    }
}

TEST(b2ContactSolver, WarmStartingCarriesScaledImpulsesAndOffStartsFromZero)
{
    b2CircleShape ball({0, 0}, 0.5f);
    SolverScene scene(&ball, BallAt(0.5f, 0.001f));
    scene.Contact().manifold.points[0].normalImpulse = 4.0f;
    scene.Contact().manifold.points[0].tangentImpulse = 2.0f;
    {
        auto solver = scene.Solver(true, 0.5f);
        solver->PrepareVelocityConstraints();
        solver->ApplyWarmStart();
        // Normal (0, 1) and tangent (1, 0), both halved by the dt ratio.
        EXPECT_NEAR(scene.velocities[1].linear.x, 1.0f, 1e-6f);
        EXPECT_NEAR(scene.velocities[1].linear.y, 2.0f, 1e-6f);
    }
    scene.velocities[1].linear = {0, 0};
    auto solver = scene.Solver(false);
    solver->PrepareVelocityConstraints();
    solver->ApplyWarmStart();
    EXPECT_EQ(scene.velocities[1].linear, b2Vector2(0, 0));
    solver->StoreImpulses();
    EXPECT_EQ(scene.Contact().manifold.points[0].normalImpulse, 0.0f);
    EXPECT_EQ(scene.Contact().manifold.points[0].tangentImpulse, 0.0f);
}

TEST(b2ContactSolver, PositionCorrectionLeavesTheSlopAndBoundsEachStep)
{
    struct Case
    {
        const char* name;
        float radius;
        float depth;
        float correction;
        bool accepted;
    };
    const Case cases[] = {
        {"within the slop", 0.5f, 0.004f, 0.0f, true},
        {"moderate", 0.5f, 0.1f, 0.2f * 0.095f, false},
        {"deep, capped by the maximum correction", 3.0f, 2.0f, 0.2f, false},
    };
    for (const Case& c : cases)
    {
        b2CircleShape ball({0, 0}, c.radius);
        const b2Vector2 start = BallAt(c.radius, c.depth);
        SolverScene scene(&ball, start);
        ASSERT_EQ(scene.Contact().manifold.pointCount, 1) << c.name;
        auto solver = scene.Solver();
        EXPECT_EQ(solver->SolvePositions(), c.accepted) << c.name;
        EXPECT_NEAR(scene.positions[1].centre.y - start.y, c.correction, 1e-5f) << c.name;
        EXPECT_EQ(scene.positions[0].centre, b2Vector2(0, 0)) << c.name;
    }
}

TEST(b2ContactSolver, ImpactPositionsMoveOnlyTheImpactBodies)
{
    b2CircleShape ball({0, 0}, 0.5f);
    const b2Vector2 start = BallAt(0.5f, 0.1f);
    SolverScene scene(&ball, start);
    auto solver = scene.Solver();
    EXPECT_FALSE(solver->SolveImpactPositions(0, 7));
    EXPECT_EQ(scene.positions[1].centre, start);
    EXPECT_FALSE(solver->SolveImpactPositions(0, 1));
    EXPECT_NEAR(scene.positions[1].centre.y - start.y, 0.75f * 0.095f, 1e-5f);
}
