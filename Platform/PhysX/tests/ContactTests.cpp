#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/PhysX/tests/EventLog.h"
#include "Platform/PhysX/tests/TestWorld.h"

using namespace physx;

namespace
{
constexpr float kG = 9.81f;

class ContactTest : public TestWorld
{
protected:
    ContactTest() { scene->SetSimulationEventCallback(&log); }

    // The ground's top face is at y = 0.
    RigidStatic* AddGround() { return AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f)); }

    EventLog log;
};

TEST_F(ContactTest, ADroppedBoxComesToRestOnAStaticBoxTouchesOnceAndSleeps)
{
    AddStaticBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    RigidDynamic* box = AddBox(Vec3(0.0f, 2.0f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    float restedAt = -1.0f;
    for (int n = 1; n <= 150 && !box->IsSleeping(); ++n)
    {
        Step();
        if (restedAt < 0.0f && box->GetLinearVelocity().MagnitudeSquared() < 1e-6f && n > 10)
            restedAt = n * dt;
    }
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_LT(1.0f - box->GetGlobalPose().p.y, 0.01f);
    EXPECT_GT(1.0f - box->GetGlobalPose().p.y, -0.02f);
    EXPECT_NEAR(box->GetGlobalPose().p.x, 0.0f, 1e-3f);
    EXPECT_EQ(log.CountEvents(kNotifyTouchFound), 1);
    EXPECT_EQ(log.CountEvents(kNotifyTouchLost), 0);
    ASSERT_EQ(log.slept.size(), 1u);
    EXPECT_EQ(log.slept[0], box);

    // Asleep, it stays put and reports nothing more.
    const Transform rest = box->GetGlobalPose();
    const size_t reports = log.contacts.size();
    Step(20);
    EXPECT_EQ(box->GetGlobalPose(), rest);
    EXPECT_EQ(log.contacts.size(), reports);
    EXPECT_EQ(log.CountEvents(kNotifyTouchLost), 0);
}

TEST_F(ContactTest, AStackOfTenBoxesStandsForTenSecondsAndThenSleeps)
{
    AddGround();
    std::vector<RigidDynamic*> stack;
    for (int i = 0; i < 10; ++i)
    {
        stack.push_back(AddBox(Vec3(0.0f, 0.5f + i * 1.0f, 0.0f), Vec3(0.5f, 0.5f, 0.5f)));
        // A tall stack needs more iterations than the default to carry its weight down within a step.
        stack.back()->SetSolverIterationCounts(20, 1);
    }
    for (int n = 0; n < 500; ++n)
    {
        Step();
        for (int i = 0; i < 10; ++i)
        {
            const Vec3 p = stack[i]->GetGlobalPose().p;
            ASSERT_LT(std::hypot(p.x, p.z), 0.01f) << "box " << i << " step " << n;
            // Each box's centre lies within a centimetre of where an exact stack would hold it.
            ASSERT_NEAR(p.y, 0.5f + i, 0.01f * (i + 1)) << "box " << i << " step " << n;
        }
        for (int i = 1; i < 10; ++i)
            ASSERT_GT(stack[i]->GetGlobalPose().p.y - stack[i - 1]->GetGlobalPose().p.y, 1.0f - 0.01f);
    }
    for (RigidDynamic* box : stack)
        EXPECT_TRUE(box->IsSleeping());
}

// Dropped from 2 m the ball meets the ground at √(2g·2) and leaves it at half that, so it rises 0.5 m.
TEST_F(ContactTest, RestitutionOfOneHalfReturnsAQuarterOfTheDropHeight)
{
    // The bounce starts where the step that meets the ground ends, up to one step's travel (v·dt) away
    // from the surface, so a fine step keeps the rebound within its 3 %.
    dt = 0.001f;
    material->SetRestitution(0.5f);
    AddGround();
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 2.0f + 0.25f, 0.0f), 0.25f);
    bool bounced = false;
    float apex = 0.0f;
    for (int n = 0; n < 2000; ++n)
    {
        Step();
        const float height = ball->GetGlobalPose().p.y - 0.25f;
        if (ball->GetLinearVelocity().y > 0.0f)
            bounced = true;
        if (bounced)
            apex = std::max(apex, height);
    }
    EXPECT_NEAR(apex, 0.5f, 0.5f * 0.03f);
}

TEST_F(ContactTest, AnImpactBelowTheBounceThresholdDoesNotBounce)
{
    material->SetRestitution(1.0f);
    AddGround();
    // From 0.1 m it lands at 1.4 m/s, below the threshold of 2 m/s.
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 0.35f, 0.0f), 0.25f);
    for (int n = 0; n < 40; ++n)
    {
        Step();
        ASSERT_LT(ball->GetGlobalPose().p.y, 0.35f + 1e-4f);
    }
    EXPECT_NEAR(ball->GetGlobalPose().p.y, 0.25f, 0.01f);
    EXPECT_LT(std::fabs(ball->GetLinearVelocity().y), 0.05f);
}

// Sliding friction takes μ·g·dt off the speed each step: the box stops after v²/(2μg).
TEST_F(ContactTest, ASlidingBoxStopsAfterTheDistanceItsFrictionAllows)
{
    AddGround();
    RigidDynamic* box = AddBox(Vec3(0.0f, 0.5f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    Step(10);
    box->SetLinearVelocity(Vec3(5.0f, 0.0f, 0.0f));
    const float start = box->GetGlobalPose().p.x;
    for (int n = 0; n < 100; ++n)
        Step();
    const float expected = 25.0f / (2.0f * 0.5f * kG);
    EXPECT_NEAR(box->GetGlobalPose().p.x - start, expected, expected * 0.03f);
    EXPECT_LT(box->GetLinearVelocity().Magnitude(), 1e-3f);
    EXPECT_NEAR(box->GetGlobalPose().p.z, 0.0f, 1e-3f);
}

// On a slope of θ > atan(μs) the box slides with acceleration g(sin θ − μd cos θ); below it, it holds.
TEST_F(ContactTest, OnASlopeABoxHoldsBelowTheStaticLimitAndSlidesAboveItWithTheDynamicFriction)
{
    material->SetStaticFriction(0.6f);
    material->SetDynamicFriction(0.4f);
    struct Case
    {
        float degrees;
        bool slides;
    };
    for (const Case c : {Case{25.0f, false}, Case{40.0f, true}})
    {
        const float theta = c.degrees * 3.14159265f / 180.0f;
        const Quat tilt = Quat::FromAxisAngle(Vec3(0.0f, 0.0f, 1.0f), theta);
        const Vec3 offset(100.0f * c.slides, 0.0f, 0.0f);
        RigidStatic* slope = AddStaticBox(offset, Vec3(20.0f, 0.5f, 2.0f), tilt);
        RigidDynamic* box = physics->CreateRigidDynamic(Transform(offset + tilt.Rotate(Vec3(0.0f, 1.0f, 0.0f)), tilt));
        box->CreateShape(BoxGeometry{Vec3(0.5f, 0.5f, 0.5f)}, *material, kSimulationShape);
        SetSolidInertia(*box);
        scene->AddActor(*box);
        Step(10);
        const Vec3 down = tilt.Rotate(Vec3(-1.0f, 0.0f, 0.0f));
        const float v0 = box->GetLinearVelocity().Dot(down);
        Step(50);
        const float v1 = box->GetLinearVelocity().Dot(down);
        const float acceleration = (v1 - v0) / (50 * dt);
        if (c.slides)
        {
            const float expected = kG * (std::sin(theta) - 0.4f * std::cos(theta));
            EXPECT_NEAR(acceleration, expected, expected * 0.03f);
        }
        else
        {
            EXPECT_LT(std::fabs(v1), 1e-3f);
        }
        box->Release();
        slope->Release();
    }
}

TEST(CombineTest, TheLaterModeOfTwoMaterialsDecides)
{
    struct Case
    {
        CombineMode a, b;
        float expected;
    };
    for (const Case c :
         {Case{CombineMode::kAverage, CombineMode::kAverage, 0.4f},
          Case{CombineMode::kMin, CombineMode::kAverage, 0.2f},
          Case{CombineMode::kAverage, CombineMode::kMultiply, 0.12f}, Case{CombineMode::kMax, CombineMode::kMin, 0.6f}})
        EXPECT_NEAR(CombineCoefficients(0.2f, c.a, 0.6f, c.b), c.expected, 1e-6f);
}

TEST_F(ContactTest, ASleepingBoxWakesWhenAnAwakeBodyHitsIt)
{
    AddGround();
    RigidDynamic* box = AddBox(Vec3(0.0f, 0.5f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    Step(60);
    ASSERT_TRUE(box->IsSleeping());
    RigidDynamic* ball = AddSphere(Vec3(0.3f, 3.0f, 0.0f), 0.25f);
    Step(40);
    EXPECT_FALSE(std::find(log.woken.begin(), log.woken.end(), box) == log.woken.end());
    EXPECT_GT(ball->GetGlobalPose().p.y, 1.0f);
}

// Without gravity the ground is all that stops the box, so its impulses add up to the momentum.
TEST_F(ContactTest, TheImpulsesOfALandingSumToTheMomentumItStops)
{
    AddGround();
    RigidDynamic* box = AddBox(Vec3(0.0f, 1.5f, 0.0f), Vec3(0.5f, 0.5f, 0.5f), 3.0f);
    box->SetGravityDisabled(true);
    box->SetLinearVelocity(Vec3(0.0f, -5.0f, 0.0f));
    Step(30);
    float total = 0.0f;
    for (const EventLog::Contact& contact : log.contacts)
    {
        EXPECT_TRUE(contact.flags & kHasImpulses);
        for (const ContactPairPoint& point : contact.points)
        {
            total += std::fabs(point.impulse.y);
            EXPECT_NEAR(std::fabs(point.normal.y), 1.0f, 1e-5f);
            EXPECT_LT(point.separation, 0.03f);
        }
    }
    EXPECT_NEAR(total, 3.0f * 5.0f, 3.0f * 5.0f * 0.05f);
    EXPECT_NEAR(box->GetLinearVelocity().y, 0.0f, 1e-3f);
}

// A pile of boxes and balls, stepped on a number of workers; its poses must be the same bit for bit.
class DeterminismTest : public testing::Test
{
protected:
    static std::vector<Transform> Run(uint32_t workers)
    {
        class Pile : public TestWorld
        {
        public:
            explicit Pile(uint32_t n) : TestWorld(n) {}
            void TestBody() override {}
            std::vector<Transform> Simulate()
            {
                AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f));
                std::vector<RigidActor*> bodies;
                for (int i = 0; i < 120; ++i)
                {
                    const Vec3 p(float(i % 5) * 1.1f - 2.2f + 0.05f * (i % 3), 0.5f + float(i / 5) * 1.05f,
                                 float(i % 7) * 0.3f - 1.0f);
                    bodies.push_back(i % 2 ? static_cast<RigidActor*>(AddSphere(p, 0.45f))
                                           : AddBox(p, Vec3(0.45f, 0.45f, 0.45f)));
                }
                Step(150);
                std::vector<Transform> poses;
                for (RigidActor* body : bodies)
                    poses.push_back(body->GetGlobalPose());
                return poses;
            }
        };
        Pile pile(workers);
        return pile.Simulate();
    }
};

TEST_F(DeterminismTest, RunsOnNoWorkersAndOnFourGiveBitwiseEqualPoses)
{
    const std::vector<Transform> first = Run(0), second = Run(0), threaded = Run(4);
    ASSERT_EQ(first.size(), threaded.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Transform)), 0);
    EXPECT_EQ(std::memcmp(first.data(), threaded.data(), first.size() * sizeof(Transform)), 0);
    // The pile did move.
    EXPECT_LT(first.back().p.y, 0.5f + 23 * 1.05f - 1.0f);
}
} // namespace
