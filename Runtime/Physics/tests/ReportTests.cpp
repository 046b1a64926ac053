#include <gtest/gtest.h>

#include "Platform/PhysX/RigidDynamic.h"
#include "Platform/PhysX/Shape.h"
#include "Platform/PhysX/SimulationEventCallback.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Physics/tests/PhysicsMessageLog.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace physicstests;
using Lines = std::vector<std::string>;

constexpr float kStep = 0.02f;

class ReportTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        PhysicsMessageLog::Entries().clear();
        PhysicsMessageLog::s_OnCollision = nullptr;
    }
    void Step(int count = 1)
    {
        for (int i = 0; i < count; i++)
            m_Manager->Simulate(kStep);
    }
    // The engine's report of a touching pair of the two colliders, as the fetch delivers it.
    void ReportContact(Collider& a, Collider& b, uint32_t events)
    {
        physx::ContactPairPoint point;
        point.position = physx::Vec3(0.0f, 0.5f, 0.0f);
        point.normal = physx::Vec3(0.0f, 1.0f, 0.0f);
        point.separation = -0.01f;
        physx::ContactPairHeader header;
        header.actors[0] = a.GetShape()->GetActor();
        header.actors[1] = b.GetShape()->GetActor();
        for (int side = 0; side < 2; side++)
        {
            if (header.actors[side]->GetType() == physx::ActorType::kRigidDynamic)
                header.preSolverVelocities[side] =
                    static_cast<physx::RigidDynamic*>(header.actors[side])->GetLinearVelocity();
        }
        physx::ContactPair pair;
        pair.shapes[0] = a.GetShape();
        pair.shapes[1] = b.GetShape();
        pair.events = events;
        pair.contactCount = 1;
        pair.points = &point;
        m_Manager->GetReports().OnContact(header, &pair, 1);
        m_Manager->GetReports().ProcessReports();
    }
    // A sphere body at rest with no gravity, logging what it receives.
    Rigidbody& MakeFloatingBall(const Vector3f& position, const char* name = "Ball")
    {
        GameObject& ball = MakeObject<Rigidbody, SphereCollider, PhysicsMessageLog>(position, name);
        Get<Rigidbody>(ball).SetUseGravity(false);
        return Get<Rigidbody>(ball);
    }
    BoxCollider& MakeTrigger(const Vector3f& position, const char* name = "Trigger")
    {
        GameObject& trigger = MakeObject<BoxCollider, PhysicsMessageLog>(position, name);
        Get<BoxCollider>(trigger).SetSize(Vector3f(2.0f, 2.0f, 2.0f));
        Get<BoxCollider>(trigger).SetIsTrigger(true);
        return Get<BoxCollider>(trigger);
    }
};

TEST_F(ReportTest, EnterComesBeforeExitOnBothSidesAndAChildsCollisionGoesToTheBody)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 2.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), "Body");
    GameObject& child =
        MakeObject<SphereCollider, PhysicsMessageLog>(Vector3f(0.0f, 1.0f, 0.0f), "Child", &TransformOf(body));
    AddComponentByName(body.GetGameObject(), "PhysicsMessageLog", nullptr);
    GameObject& ground = MakeObject<BoxCollider, PhysicsMessageLog>(Vector3f(0.0f, 0.0f, 0.0f), "Ground");

    ReportContact(Get<SphereCollider>(child), Get<BoxCollider>(ground),
                  PhysicsReports::kTouchFound | PhysicsReports::kTouchLost);
    EXPECT_EQ(PhysicsMessageLog::Lines(), (Lines{"OnCollisionEnter Body Ground", "OnCollisionEnter Ground Child",
                                                 "OnCollisionExit Body Ground", "OnCollisionExit Ground Child"}));
}

TEST_F(ReportTest, EachSideSeesTheCollisionFromItsOwnSide)
{
    Rigidbody& a = MakeFloatingBall(Vector3f(0.0f, 0.0f, 0.0f), "A");
    Rigidbody& b = MakeFloatingBall(Vector3f(0.9f, 0.0f, 0.0f), "B");
    a.SetVelocity(Vector3f(2.0f, 0.0f, 0.0f));
    b.SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    ReportContact(Get<SphereCollider>(a.GetGameObject()), Get<SphereCollider>(b.GetGameObject()),
                  PhysicsReports::kTouchFound);
    const auto& entries = PhysicsMessageLog::Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].flipped);
    EXPECT_EQ(entries[0].other, "B");
    EXPECT_TRUE(entries[1].flipped);
    EXPECT_EQ(entries[1].other, "A");
    EXPECT_EQ(entries[1].relativeVelocity, Vector3f(1.0f, 0.0f, 0.0f));
}

TEST_F(ReportTest, ABallFallingThroughATriggerEntersOnceStaysEachStepAndExitsOnce)
{
    MakeTrigger(Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody& ball = MakeFloatingBall(Vector3f(0.0f, 2.0f, 0.0f));
    ball.SetVelocity(Vector3f(0.0f, -5.0f, 0.0f));
    Step(60);
    int enter = 0, stay = 0, exit = 0;
    std::string order;
    for (const auto& entry : PhysicsMessageLog::Entries())
    {
        if (entry.receiver != "Trigger")
            continue;
        enter += entry.message == "OnTriggerEnter";
        stay += entry.message == "OnTriggerStay";
        exit += entry.message == "OnTriggerExit";
        const std::string kind = entry.message.substr(9, 2);
        if (order.size() < 2 || order.substr(order.size() - 2) != kind)
            order += kind;
    }
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(exit, 1);
    // 3 m of trigger and ball at 5 m/s is about 30 steps inside.
    EXPECT_GT(stay, 20);
    EXPECT_LT(stay, 40);
    EXPECT_EQ(order, "EnStEx");
    EXPECT_EQ(m_Manager->GetReports().GetStayPairCount(), 0u);
}

TEST_F(ReportTest, TriggerMessagesReachTheTriggerAndTheOtherBodysObject)
{
    BoxCollider& trigger = MakeTrigger(Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody& holder = MakeFloatingBall(Vector3f(20.0f, 0.0f, 0.0f), "Holder");
    TransformOf(trigger).SetParent(&TransformOf(holder), kWorldPositionStays);
    Rigidbody& ball = MakeFloatingBall(Vector3f(0.0f, 0.0f, 0.0f));
    (void)ball;
    Step(1);
    Lines enters;
    for (const std::string& line : PhysicsMessageLog::Lines())
    {
        if (line.rfind("OnTriggerEnter", 0) == 0)
            enters.push_back(line);
    }
    EXPECT_EQ(enters,
              (Lines{"OnTriggerEnter Trigger Ball", "OnTriggerEnter Ball Trigger", "OnTriggerEnter Holder Ball"}));
}

TEST_F(ReportTest, AStayHandlerAddedLaterGetsStaysFromTheNextStep)
{
    BoxCollider& trigger = MakeTrigger(Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody& ball = MakeFloatingBall(Vector3f(0.0f, 0.0f, 0.0f));
    for (GameObject* gameObject : {&trigger.GetGameObject(), &ball.GetGameObject()})
        Get<PhysicsMessageLog>(*gameObject).SetMask(PhysicsMessageLog::kHandlesCollisionEnterExit);
    Step(3);
    EXPECT_EQ(PhysicsMessageLog::Lines(), (Lines{"OnTriggerEnter Trigger Ball", "OnTriggerEnter Ball Trigger"}));
    EXPECT_EQ(m_Manager->GetReports().GetSilentPairCount(), 1u);

    PhysicsMessageLog::Entries().clear();
    Get<PhysicsMessageLog>(trigger.GetGameObject()).SetMask(PhysicsMessageLog::kHandlesTriggerStay);
    Step(1);
    EXPECT_EQ(PhysicsMessageLog::Lines(), (Lines{"OnTriggerStay Trigger Ball", "OnTriggerStay Ball Trigger"}));
}

TEST_F(ReportTest, DisablingATriggerForgetsItsPairsWithoutAnExit)
{
    BoxCollider& trigger = MakeTrigger(Vector3f(0.0f, 0.0f, 0.0f));
    MakeFloatingBall(Vector3f(0.0f, 0.0f, 0.0f));
    Step(2);
    PhysicsMessageLog::Entries().clear();
    trigger.SetEnabled(false);
    Step(2);
    EXPECT_TRUE(PhysicsMessageLog::Entries().empty());
    EXPECT_EQ(m_Manager->GetReports().GetStayPairCount(), 0u);
}

TEST_F(ReportTest, ADestroyedColliderInsideATriggerEndsItsPairWithoutAnExit)
{
    MakeTrigger(Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody& ball = MakeFloatingBall(Vector3f(0.0f, 0.0f, 0.0f));
    Step(2);
    PhysicsMessageLog::Entries().clear();
    DestroyObjectChecked(&Get<SphereCollider>(ball.GetGameObject()), false);
    Step(2);
    for (const std::string& line : PhysicsMessageLog::Lines())
        EXPECT_EQ(line.find("OnTriggerExit"), std::string::npos) << line;
    EXPECT_EQ(m_Manager->GetReports().GetStayPairCount(), 0u);
}

TEST_F(ReportTest, ImmediateDestructionInsideACollisionMessageIsRefused)
{
    Rigidbody& ball = MakeFloatingBall(Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& ground = MakeObject<BoxCollider, PhysicsMessageLog>(Vector3f(0.0f, -1.0f, 0.0f), "Ground");
    static SphereCollider* s_Victim;
    s_Victim = &Get<SphereCollider>(ball.GetGameObject());
    PhysicsMessageLog::s_OnCollision = [](Collision&) { DestroyObjectChecked(s_Victim, false); };
    LogCapture log;
    ReportContact(*s_Victim, Get<BoxCollider>(ground), PhysicsReports::kTouchFound);
    EXPECT_EQ(log.Count("Destroying components immediately is not permitted during physics trigger/contact"), 1);
    EXPECT_EQ(&Get<SphereCollider>(ball.GetGameObject()), s_Victim);
    EXPECT_EQ(GetObjectCallbackGuard(), 0);
}
} // namespace
