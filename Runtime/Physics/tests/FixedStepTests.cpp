#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Platform/PhysX/RigidDynamic.h"
#include "Platform/PhysX/Scene.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Physics/tests/PhysicsMessageLog.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace physicstests;

constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;

class FixedStepTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        PhysicsMessageLog::Entries().clear();
    }
    void Step(int count)
    {
        for (int i = 0; i < count; i++)
            m_Manager->Simulate(kStep);
    }
    static Vector3f Position(Tessaly::Component& component) { return TransformOf(component).GetPosition(); }
};

TEST_F(FixedStepTest, ABodyDroppedFromRestFollowsTheStepsClosedForm)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 100.0f, 0.0f));
    int stepped = 0;
    for (const int n : {1, 10, 50})
    {
        Step(n - stepped);
        stepped = n;
        // v = n·g·dt and y = y₀ + g·dt²·n(n+1)/2 for semi-implicit Euler.
        EXPECT_NEAR(Position(body).y, 100.0f + kGravity * kStep * kStep * n * (n + 1) / 2.0f, 1e-3f) << n;
        EXPECT_NEAR(body.GetVelocity().y, n * kGravity * kStep, 1e-4f) << n;
    }
}

TEST_F(FixedStepTest, InterpolationBlendsThePosesAndExtrapolationRunsAhead)
{
    Rigidbody& blended = MakeBodyWithBox(Vector3f(0.0f, 100.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), "Blended");
    blended.SetInterpolation(kInterpolate);
    Rigidbody& ahead = MakeBodyWithBox(Vector3f(10.0f, 100.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), "Ahead");
    ahead.SetInterpolation(kExtrapolate);
    Step(3);
    const float before = blended.GetInterpolationRecord()->previousPosition.y;
    const float now = blended.GetActor()->GetGlobalPose().p.y;
    m_Manager->InterpolateBodies(kStep / 2.0f, kStep);
    EXPECT_NEAR(Position(blended).y, (before + now) / 2.0f, 1e-5f);
    const physx::RigidDynamic& actor = *ahead.GetActor();
    EXPECT_NEAR(Position(ahead).y, actor.GetGlobalPose().p.y + actor.GetLinearVelocity().y * kStep / 2.0f, 1e-5f);

    // A teleport blends from the teleported pose, not from where the body was.
    blended.SetPosition(Vector3f(0.0f, 50.0f, 0.0f));
    m_Manager->InterpolateBodies(kStep / 2.0f, kStep);
    EXPECT_NEAR(Position(blended).y, (before + now) / 2.0f, 1e-5f);
    Step(1);
    m_Manager->InterpolateBodies(kStep / 2.0f, kStep);
    EXPECT_NEAR(Position(blended).y, (50.0f + blended.GetActor()->GetGlobalPose().p.y) / 2.0f, 1e-5f);
}

TEST_F(FixedStepTest, ASleepingBodyIsNeitherWrittenNorBlended)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetUseGravity(false);
    body.SetInterpolation(kInterpolate);
    for (int i = 0; i < 100 && !body.GetActor()->IsSleeping(); i++)
        Step(1);
    ASSERT_TRUE(body.GetActor()->IsSleeping());
    TransformOf(body).SetPositionAndRotationSilently(Vector3f(5.0f, 0.0f, 0.0f), Quaternionf::Identity());
    Step(1);
    m_Manager->InterpolateBodies(kStep / 2.0f, kStep);
    m_Manager->ResetInterpolatedPoses();
    EXPECT_EQ(Position(body), Vector3f(5.0f, 0.0f, 0.0f));
}

TEST_F(FixedStepTest, AChildBodyIsWrittenAfterItsParent)
{
    Rigidbody& parent = MakeBodyWithBox(Vector3f(0.0f, 100.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), "Parent");
    parent.SetVelocity(Vector3f(3.0f, 0.0f, 0.0f));
    GameObject& childObject =
        MakeObject<Rigidbody, SphereCollider>(Vector3f(0.0f, 110.0f, 0.0f), "Child", &TransformOf(parent));
    Rigidbody& child = Get<Rigidbody>(childObject);
    ASSERT_EQ(child.GetActor()->GetNbShapes(), 1u);
    Step(5);
    // Written before its parent, the child would have been carried on by the parent's move.
    const physx::Vec3 simulated = child.GetActor()->GetGlobalPose().p;
    EXPECT_NEAR(Position(child).x, simulated.x, 1e-4f);
    EXPECT_NEAR(Position(child).y, simulated.y, 1e-4f);
    EXPECT_NEAR(Position(parent).x, 5 * 3.0f * kStep, 1e-4f);
}

TEST_F(FixedStepTest, TooDeepANestingIsReportedAndTakesTheLastBucket)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    LogCapture log;
    m_Manager->SetRigidbodyDepth(62, body.GetOrderingLink());
    EXPECT_EQ(log.Count("Too deep hierarchy"), 0);
    m_Manager->SetRigidbodyDepth(63, body.GetOrderingLink());
    m_Manager->SetRigidbodyDepth(70, body.GetOrderingLink());
    EXPECT_EQ(log.Count("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"), 2);
    EXPECT_TRUE(body.GetOrderingLink().IsLinked());
}

TEST_F(FixedStepTest, AFrozenHeightStaysWithNoVerticalVelocity)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 10.0f, 0.0f));
    body.SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    body.SetConstraints(kFreezePositionY);
    Step(10);
    EXPECT_FLOAT_EQ(Position(body).y, 10.0f);
    EXPECT_EQ(body.GetVelocity().y, 0.0f);
    EXPECT_NEAR(Position(body).x, 10 * kStep, 1e-4f);
}

TEST_F(FixedStepTest, AFrozenRotationAxisLosesItsInertiaOnce)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 10.0f, 0.0f));
    body.SetConstraints(kFreezeRotationX);
    const physx::Vec3 inertia = body.GetActor()->GetMassSpaceInertiaTensor();
    EXPECT_EQ(inertia.x, 0.0f);
    EXPECT_GT(inertia.y, 0.0f);
    body.SetAngularVelocity(Vector3f(0.0f, 1.0f, 0.0f));
    Step(2);
    EXPECT_EQ(body.GetActor()->GetMassSpaceInertiaTensor(), inertia);
    EXPECT_NEAR(body.GetAngularVelocity().y, 1.0f, 0.01f);
}

TEST_F(FixedStepTest, StaticsAndTriggersAloneAreNotSimulated)
{
    GameObject& trigger = MakeObject<BoxCollider, PhysicsMessageLog>(Vector3f(0.0f, 0.0f, 0.0f), "Trigger");
    Get<BoxCollider>(trigger).SetIsTrigger(true);
    MakeObject<SphereCollider, PhysicsMessageLog>(Vector3f(0.0f, 0.0f, 0.0f), "Wall");
    Step(3);
    EXPECT_TRUE(PhysicsMessageLog::Entries().empty());
}

TEST_F(FixedStepTest, QueuedWarningsPrintOnceWithTheScenePath)
{
    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f), 0, "Flipped");
    LogCapture log;
    for (int i = 0; i < 2; i++)
    {
        box.SetSize(Vector3f(1.0f, -1.0f, 1.0f));
        Step(1);
        EXPECT_EQ(m_Manager->GetPendingWarnings().Count(), 0u);
    }
    EXPECT_EQ(log.Count("If you absolutely need to use negative scaling you can use the convex MeshCollider. Scene "
                        "hierarchy path \"Flipped\""),
              1);
}
} // namespace

namespace
{
// A thousand boxes dropped from three heights onto a floor in a 40 x 25 grid; where they rest after the
// steps.
std::vector<Vector3f> DropThousandBoxes(int steps, const std::function<Rigidbody&(const Vector3f&)>& make,
                                        PhysicsManager& manager)
{
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 1000; i++)
        bodies.push_back(&make(Vector3f(1.1f * float(i % 40), 1.0f + 0.7f * float(i % 3), 1.1f * float(i / 40))));
    for (int step = 0; step < steps; step++)
        manager.Simulate(kStep);
    std::vector<Vector3f> positions;
    for (Rigidbody* body : bodies)
        positions.push_back(body->GetTransform().GetPosition());
    return positions;
}

TEST_F(FixedStepTest, AThousandBodiesStepTheSameOnFourWorkersAsOnTheCallingThread)
{
    BoxCollider& floor = AddCollider<BoxCollider>(Vector3f(20.0f, -0.5f, 12.0f), 0, "Floor");
    floor.SetSize(Vector3f(100.0f, 1.0f, 100.0f));
    const auto make = [this](const Vector3f& position) -> Rigidbody& { return MakeBodyWithBox(position); };
    const std::vector<Vector3f> inline_ = DropThousandBoxes(200, make, *m_Manager);
    for (size_t i = m_GameObjects.size(); i-- > 1;)
        DestroyGameObject(m_GameObjects[i]);
    m_GameObjects.resize(1);

    ASSERT_FALSE(IsJobSystemRunning());
    CreateWorkerJobQueue("Physics Test Jobs", "Physics Worker", 4);
    const std::vector<Vector3f> threaded = DropThousandBoxes(200, make, *m_Manager);
    StopJobSystem();
    ASSERT_EQ(threaded.size(), inline_.size());
    for (size_t i = 0; i < threaded.size(); i++)
    {
        EXPECT_EQ(threaded[i], inline_[i]) << i;
        EXPECT_NEAR(threaded[i].y, 0.5f, 0.02f) << i;
    }
}
} // namespace
