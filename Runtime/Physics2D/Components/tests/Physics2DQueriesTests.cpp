#include <gtest/gtest.h>

#include <limits>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Physics2D/Components/Physics2DQueries.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/tests/Collider2DTest.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int32_t kAllLayers = -1;

// Unit boxes along x: near at x 5, far at x 10, and one on layer 3 at x 7.
class Physics2DQueriesTest : public Collider2DTest
{
protected:
    void SetUp() override
    {
        m_Near = &AddBox(Vector3f(5.0f, 0.0f, 0.0f));
        m_Far = &AddBox(Vector3f(10.0f, 0.0f, 0.0f));
        m_Layered = &AddBox(Vector3f(7.0f, 0.0f, 2.0f), Quaternionf::Identity(), 3);
    }

    BoxCollider2D* m_Near = nullptr;
    BoxCollider2D* m_Far = nullptr;
    BoxCollider2D* m_Layered = nullptr;
};

TEST_F(Physics2DQueriesTest, ARayReportsEachColliderOnceNearestFirstThroughTheMaskAndDepths)
{
    RaycastHit2D hits[4];
    const int32_t count = Raycast2D(Vector2f(0.0f, 0.0f), Vector2f(2.0f, 0.0f), kAllLayers, nullptr, false, hits, 4,
                                    20.0f, -kInfinity, kInfinity);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].collider, m_Near);
    EXPECT_EQ(hits[1].collider, m_Layered);
    EXPECT_EQ(hits[2].collider, m_Far);
    EXPECT_NEAR(hits[0].point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, 4.5f / 20.0f, 1e-5f);
    EXPECT_EQ(hits[0].normal, Vector2f(-1.0f, 0.0f));

    struct Case
    {
        const char* what;
        int32_t mask;
        float minDepth;
        float maxDepth;
        int32_t expected;
    };
    const Case cases[] = {
        {"the mask leaves out layer 3", ~(1 << 3), -kInfinity, kInfinity, 2},
        {"a z on a bound passes", kAllLayers, 2.0f, 3.0f, 1},
        {"bounds in either order", kAllLayers, 3.0f, 2.0f, 1},
        {"a z outside the range is skipped", kAllLayers, 2.5f, 3.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Raycast2D(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), c.mask, nullptr, false, hits, 4, 20.0f,
                            c.minDepth, c.maxDepth),
                  c.expected)
            << c.what;
    EXPECT_EQ(Raycast2D(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, m_Near, false, hits, 1, 20.0f,
                        -kInfinity, kInfinity),
              1);
    EXPECT_EQ(hits[0].collider, m_Layered) << "the collider to ignore is passed through";
}

TEST_F(Physics2DQueriesTest, AnEndlessRayCountsFractionsInDistanceAndAStartInsideComesFirst)
{
    RaycastHit2D hit;
    ASSERT_EQ(Raycast2D(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, nullptr, false, &hit, 1, kInfinity,
                        -kInfinity, kInfinity),
              1);
    EXPECT_NEAR(hit.fraction, 4.5f, 1e-2f);

    RaycastHit2D hits[2];
    ASSERT_EQ(Raycast2D(Vector2f(5.0f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, nullptr, true, hits, 2, 20.0f,
                        -kInfinity, kInfinity),
              2);
    EXPECT_EQ(hits[0].collider, m_Near);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].normal, Vector2f(-1.0f, 0.0f));
    EXPECT_EQ(hits[1].collider, m_Layered);
    EXPECT_EQ(Raycast2D(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, nullptr, false, hits, 0, 20.0f,
                        -kInfinity, kInfinity),
              0);
}

// Three boxes stacked over the origin at z 5, -1 and 2.
class StackedPhysics2DQueriesTest : public Collider2DTest
{
protected:
    void SetUp() override
    {
        for (float z : {5.0f, -1.0f, 2.0f})
            m_Stack.push_back(&AddBox(Vector3f(0.0f, 0.0f, z)));
    }

    std::vector<BoxCollider2D*> m_Stack;
};

TEST_F(StackedPhysics2DQueriesTest, PointsFindTheLowestZFirstAndADownwardRayTheHighest)
{
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.2f, 0.2f), kAllLayers, nullptr, -kInfinity, kInfinity), m_Stack[1]);
    dynamic_array<Collider2D*> all(kMemTempAlloc);
    EXPECT_EQ(OverlapPointAll2D(Vector2f(0.2f, 0.2f), kAllLayers, nullptr, all, -kInfinity, kInfinity), 3);
    EXPECT_EQ(std::vector<Collider2D*>(all.begin(), all.end()),
              (std::vector<Collider2D*>{m_Stack[1], m_Stack[2], m_Stack[0]}));
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.6f, 0.0f), kAllLayers, nullptr, -kInfinity, kInfinity), nullptr);

    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    ASSERT_EQ(GetRayIntersection2D(Vector3f(0.1f, 0.0f, 10.0f), Vector3f(0.0f, 0.0f, -1.0f), kAllLayers, nullptr, hits,
                                   20.0f),
              3);
    EXPECT_EQ(hits[0].collider, m_Stack[0]);
    EXPECT_EQ(hits[1].collider, m_Stack[2]);
    EXPECT_EQ(hits[2].collider, m_Stack[1]);
    EXPECT_FLOAT_EQ(hits[0].fraction, 5.0f / 20.0f);
    EXPECT_EQ(hits[0].point, Vector2f(0.1f, 0.0f));
    hits.clear();
    EXPECT_EQ(
        GetRayIntersection2D(Vector3f(0.1f, 0.0f, 10.0f), Vector3f(1.0f, 0.0f, 0.0f), kAllLayers, nullptr, hits, 20.0f),
        0)
        << "a ray that keeps its depth meets no plane";
}

// Start-up publishes the module's interface: picking names the box's object, and the script setters
// reach the box.
TEST_F(StackedPhysics2DQueriesTest, TheInterfacePicksAndSetsThroughTheColliders)
{
    IPhysics2D* physics = Physics2DInterfaceInstance();
    ASSERT_NE(physics, nullptr);
    RaycastHit2D hit;
    ASSERT_TRUE(physics->RaycastFirstCollider(Ray{Vector3f(0.0f, 0.0f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f)}, kAllLayers,
                                              hit, kInfinity));
    EXPECT_EQ(hit.collider, m_Stack[1]);
    EXPECT_EQ(physics->GetHitGameObject(hit), &m_Stack[1]->GetGameObject());
    EXPECT_EQ(physics->GetHitGameObject(RaycastHit2D{}), nullptr);

    physics->SetSize(*m_Stack[1], Vector2f(4.0f, 4.0f));
    physics->SetOffset(*m_Stack[1], Vector2f(1.0f, 0.0f));
    EXPECT_EQ(physics->OverlapPoint(Vector2f(2.5f, 0.0f), kAllLayers, -kInfinity, kInfinity), m_Stack[1]);
    physics->SetIsTrigger(*m_Stack[1], true);
    EXPECT_TRUE(m_Stack[1]->GetIsTrigger());
}

TEST(Physics2DManagerTest, TheFixedStepAdvancesTheWorldByTheFixedTimeStep)
{
    objecttransfertests::Owned<TimeManager> time = objecttransfertests::NewReset<TimeManager>();
    objecttransfertests::Owned<Physics2DSettings> settings = objecttransfertests::NewReset<Physics2DSettings>();
    time->SetFixedDeltaTime(0.02f);
    SetGameManagerByIndex(kTimeManager, time.get());
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    b2RigidBody* body = GetWorld2D()->CreateBody(def);

    Physics2DInterfaceInstance()->SimulateFixedStep();
    EXPECT_EQ(body->linearVelocity, b2Vector2(0.0f, 0.0f)) << "without settings the world does not step";
    SetGameManagerByIndex(kPhysics2DSettingsManager, settings.get());
    Physics2DInterfaceInstance()->SimulateFixedStep();
    EXPECT_FLOAT_EQ(body->linearVelocity.y, -9.81f * 0.02f);

    GetWorld2D()->DestroyBody(body);
    SetGameManagerByIndex(kPhysics2DSettingsManager, nullptr);
    SetGameManagerByIndex(kTimeManager, nullptr);
}
} // namespace
