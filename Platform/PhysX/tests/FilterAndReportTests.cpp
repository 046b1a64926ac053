#include <thread>

#include "Platform/PhysX/tests/EventLog.h"
#include "Platform/PhysX/tests/TestWorld.h"

using namespace physx;

namespace
{
struct ShaderCall
{
    FilterObjectAttributes attributes[2];
    FilterData data[2];
};
std::vector<ShaderCall> g_ShaderCalls;
PairFlags g_PairFlags = 0;

// Records what it sees; suppresses pairs whose word0 has bit 0 on either side, and gives the others
// g_PairFlags.
FilterFlag RecordingShader(FilterObjectAttributes a, FilterData da, FilterObjectAttributes b, FilterData db,
                           PairFlags& flags)
{
    g_ShaderCalls.push_back({{a, b}, {da, db}});
    if ((da.word0 | db.word0) & 1)
        return FilterFlag::kSuppress;
    flags = g_PairFlags;
    return FilterFlag::kKeep;
}

class FilterTest : public TestWorld
{
protected:
    FilterTest() : TestWorld(0, 0, RecordingShader)
    {
        g_ShaderCalls.clear();
        g_PairFlags = kSolveContact | kDetectDiscreteContact;
        scene->SetSimulationEventCallback(&log);
    }
    Shape* ShapeOf(RigidActor* actor)
    {
        Shape* shape;
        actor->GetShapes(&shape, 1);
        return shape;
    }
    RigidStatic* AddGround() { return AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f)); }
    RigidStatic* AddTrigger(const Vec3& position)
    {
        RigidStatic* actor = physics->CreateRigidStatic(Transform(position));
        actor->CreateShape(BoxGeometry{Vec3(1.0f, 1.0f, 1.0f)}, *material, kTriggerShape | kSceneQueryShape);
        scene->AddActor(*actor);
        return actor;
    }

    EventLog log;
};

TEST_F(FilterTest, TheShaderSeesBothShapesAttributesAndFourWordsOncePerNewPair)
{
    RigidStatic* ground = AddGround();
    ShapeOf(ground)->SetSimulationFilterData({0x100, 2, 3, 4});
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 0.25f, 0.0f), 0.25f);
    ShapeOf(ball)->SetSimulationFilterData({0x200, 6, 7, 8});
    AddTrigger(Vec3(5.0f, 3.0f, 0.0f));
    RigidDynamic* inside = AddSphere(Vec3(5.0f, 3.0f, 0.0f), 0.25f);
    inside->SetGravityDisabled(true);
    Step(10);
    ASSERT_EQ(g_ShaderCalls.size(), 2u);
    const ShaderCall& solid = g_ShaderCalls[0];
    EXPECT_EQ(solid.attributes[0], kRigidStatic);
    EXPECT_EQ(solid.attributes[1], kRigidDynamic);
    EXPECT_EQ(solid.data[0], (FilterData{0x100, 2, 3, 4}));
    EXPECT_EQ(solid.data[1], (FilterData{0x200, 6, 7, 8}));
    const ShaderCall& sensed = g_ShaderCalls[1];
    EXPECT_EQ(sensed.attributes[0], kRigidStatic | kTrigger);
    EXPECT_EQ(sensed.attributes[1], kRigidDynamic);

    // Writing a shape's filter data, even unchanged, has its pairs filtered again.
    ShapeOf(ball)->SetSimulationFilterData(ShapeOf(ball)->GetSimulationFilterData());
    Step();
    EXPECT_EQ(g_ShaderCalls.size(), 3u);
}

TEST_F(FilterTest, ASuppressedPairPassesThrough)
{
    RigidStatic* ground = AddGround();
    ShapeOf(ground)->SetSimulationFilterData({1, 0, 0, 0});
    RigidDynamic* box = AddBox(Vec3(0.0f, 0.5f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    Step(50);
    EXPECT_LT(box->GetGlobalPose().p.y, -2.0f);
    EXPECT_TRUE(log.contacts.empty());
}

TEST_F(FilterTest, ATriggerReportsFoundAndLostOnceEach)
{
    g_PairFlags = kNotifyTouchFound | kNotifyTouchLost | kDetectDiscreteContact;
    RigidStatic* trigger = AddTrigger(Vec3(0.0f, 0.0f, 0.0f));
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 2.0f, 0.0f), 0.25f);
    Step(60);
    ASSERT_LT(ball->GetGlobalPose().p.y, -2.0f);
    ASSERT_EQ(log.triggers.size(), 2u);
    EXPECT_EQ(log.triggers[0].status, kNotifyTouchFound);
    EXPECT_EQ(log.triggers[1].status, kNotifyTouchLost);
    for (const TriggerPair& pair : log.triggers)
    {
        EXPECT_EQ(pair.triggerShape, ShapeOf(trigger));
        EXPECT_EQ(pair.triggerActor, trigger);
        EXPECT_EQ(pair.otherShape, ShapeOf(ball));
        EXPECT_EQ(pair.otherActor, ball);
        EXPECT_EQ(pair.flags, 0);
    }
    EXPECT_TRUE(log.contacts.empty());
}

TEST_F(FilterTest, NewFilterWordsThatKeepAPairKeepItsTouchAndSuppressingOneLosesIt)
{
    g_PairFlags = kNotifyTouchFound | kNotifyTouchLost | kDetectDiscreteContact;
    AddTrigger(Vec3(0.0f, 0.0f, 0.0f));
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 0.0f, 0.0f), 0.25f);
    ball->SetGravityDisabled(true);
    Step(2);
    ASSERT_EQ(log.triggers.size(), 1u);
    ShapeOf(ball)->SetSimulationFilterData({0x200, 0, 0, 0});
    Step(2);
    EXPECT_EQ(log.triggers.size(), 1u);
    ShapeOf(ball)->SetSimulationFilterData({0x201, 0, 0, 0});
    Step(1);
    ASSERT_EQ(log.triggers.size(), 2u);
    EXPECT_EQ(log.triggers[1].status, kNotifyTouchLost);
}

// A ball lands, rests for a while, and is lifted away.
TEST_F(FilterTest, AContactPairReportsTheEventsAndPointsItsFlagsAskFor)
{
    struct Case
    {
        PairFlags flags;
        int found, persists, lost;
        bool points;
    };
    const PairFlags solve = kSolveContact | kDetectDiscreteContact;
    for (const Case c : {Case{solve, 0, 0, 0, false}, Case{solve | kNotifyTouchFound, 1, 0, 0, false},
                         Case{solve | kNotifyTouchLost | kNotifyContactPoints, 0, 0, 1, false},
                         Case{solve | kNotifyTouchFound | kNotifyTouchPersists | kNotifyTouchLost, 1, 9, 1, false},
                         Case{solve | kNotifyTouchFound | kNotifyTouchPersists | kNotifyContactPoints, 1, 9, 0, true}})
    {
        g_PairFlags = c.flags;
        log.contacts.clear();
        RigidStatic* ground = AddGround();
        RigidDynamic* ball = AddSphere(Vec3(0.0f, 0.25f, 0.0f), 0.25f);
        Step(10);
        ball->SetGlobalPose(Transform(Vec3(0.0f, 5.0f, 0.0f)));
        Step(1);
        EXPECT_EQ(log.CountEvents(kNotifyTouchFound), c.found) << c.flags;
        EXPECT_EQ(log.CountEvents(kNotifyTouchPersists), c.persists) << c.flags;
        EXPECT_EQ(log.CountEvents(kNotifyTouchLost), c.lost) << c.flags;
        for (const EventLog::Contact& contact : log.contacts)
        {
            EXPECT_EQ(contact.points.empty(), !c.points || (contact.events & kNotifyTouchLost)) << c.flags;
            for (const ContactPairPoint& point : contact.points)
            {
                EXPECT_NEAR(point.position.y, 0.0f, 1e-3f);
                EXPECT_NEAR(point.normal.y, -1.0f, 1e-5f);
                EXPECT_LT(point.separation, 0.01f);
                EXPECT_GE(point.impulse.Dot(point.normal), 0.0f);
            }
        }
        ball->Release();
        ground->Release();
    }
}

TEST_F(FilterTest, ReleasingAnActorReportsItsPairsLostWithTheRemovedFlags)
{
    g_PairFlags = kSolveContact | kDetectDiscreteContact | kNotifyTouchFound | kNotifyTouchLost;
    AddGround();
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 0.25f, 0.0f), 0.25f);
    RigidStatic* trigger = AddTrigger(Vec3(5.0f, 3.0f, 0.0f));
    RigidDynamic* inside = AddSphere(Vec3(5.0f, 3.0f, 0.0f), 0.25f);
    inside->SetGravityDisabled(true);
    Step(5);
    const Shape* ballShape = ShapeOf(ball);
    const Shape* insideShape = ShapeOf(inside);
    log.contacts.clear();
    log.triggers.clear();
    ball->Release();
    inside->Release();
    Step();
    ASSERT_EQ(log.contacts.size(), 1u);
    const EventLog::Contact& lost = log.contacts[0];
    EXPECT_EQ(lost.events, kNotifyTouchLost);
    const int side = lost.shapes[0] == ballShape ? 0 : 1;
    EXPECT_EQ(lost.shapes[side], ballShape);
    EXPECT_EQ(lost.header.flags, side == 0 ? kRemovedActor0 : kRemovedActor1);
    EXPECT_EQ(lost.flags, side == 0 ? kRemovedShape0 : kRemovedShape1);
    ASSERT_EQ(log.triggers.size(), 1u);
    EXPECT_EQ(log.triggers[0].status, kNotifyTouchLost);
    EXPECT_EQ(log.triggers[0].triggerActor, trigger);
    EXPECT_EQ(log.triggers[0].otherShape, insideShape);
    EXPECT_EQ(log.triggers[0].flags, kRemovedShapeOther);
}

class ThreadedReportTest : public TestWorld
{
protected:
    ThreadedReportTest() : TestWorld(4) { scene->SetSimulationEventCallback(&log); }
    EventLog log;
};

TEST_F(ThreadedReportTest, ReportsArriveInsideTheBlockingFetchOnTheFetchingThread)
{
    AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f));
    for (int i = 0; i < 40; ++i)
        AddSphere(Vec3(float(i % 8) * 1.2f, 0.3f + float(i / 8), 0.0f), 0.25f);
    for (int n = 0; n < 30; ++n)
    {
        ASSERT_TRUE(scene->Simulate(dt));
        // However far the workers got, nothing is reported before the fetch.
        const size_t before = log.contacts.size();
        std::this_thread::yield();
        EXPECT_EQ(log.contacts.size(), before);
        ASSERT_TRUE(scene->FetchResults(true));
    }
    ASSERT_FALSE(log.threads.empty());
    for (const std::thread::id& id : log.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_GT(dispatcher.submitted.load(), 30);
}

class ContinuousTest : public TestWorld
{
protected:
    ContinuousTest() : TestWorld(0, kSceneEnableContinuousCollision) {}
};

// At 500 m/s the ball moves 10 m a step, a hundred times the wall's thickness.
TEST_F(ContinuousTest, AFastBallPassesAThinWallWithoutTheContinuousFlagAndStopsAtItWithIt)
{
    for (const bool continuous : {false, true})
    {
        const float z = continuous ? 10.0f : 0.0f;
        RigidStatic* wall = AddStaticBox(Vec3(0.0f, 0.0f, z), Vec3(0.05f, 5.0f, 5.0f));
        RigidDynamic* ball = AddSphere(Vec3(-1.0f, 0.0f, z), 0.05f);
        ball->SetGravityDisabled(true);
        ball->SetRigidBodyFlag(kContinuousCollision, continuous);
        ball->SetLinearVelocity(Vec3(500.0f, 0.0f, 0.0f));
        Step(5);
        if (continuous)
        {
            EXPECT_LT(ball->GetGlobalPose().p.x, -0.05f - 0.05f + 1e-3f);
            EXPECT_GT(ball->GetGlobalPose().p.x, -0.05f - 0.05f - 0.02f);
            EXPECT_LT(ball->GetLinearVelocity().x, 1.0f);
        }
        else
        {
            EXPECT_GT(ball->GetGlobalPose().p.x, 40.0f);
        }
        ball->Release();
        wall->Release();
    }
}
} // namespace
