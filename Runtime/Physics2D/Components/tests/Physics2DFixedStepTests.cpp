#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Physics2D/Components/tests/Physics2DSceneTest.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
double s_Now = 0.0;
double Now()
{
    return s_Now;
}

class Physics2DFixedStepTest : public Physics2DSceneTest
{
protected:
    void SetUp() override
    {
        Physics2DSceneTest::SetUp();
        s_Now = 0.0;
        m_Time->SetRealTimeClock(&Now);
        m_Time->ResetTime();
        m_Time->Update();
    }

    void TearDown() override
    {
        m_Time->SetRealTimeClock(nullptr);
        Physics2DSceneTest::TearDown();
    }

    // A frame at the given time: every fixed step due, then the interpolation after them.
    void FrameAt(double time)
    {
        s_Now = time;
        m_Time->Update();
        while (m_Time->StepFixedTime())
            Step();
        GetPhysics2DManager().InterpolateBodies();
    }

    // A body that drifts along x at 10 per second with no gravity.
    Rigidbody2D& AddDrifter(int32_t interpolation)
    {
        Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 3.0f));
        body.SetGravityScale(0.0f);
        body.SetInterpolation(interpolation);
        body.GetBody()->linearVelocity = b2Vector2(10.0f, 0.0f);
        return body;
    }
};

TEST_F(Physics2DFixedStepTest, AwakeBodiesAreWrittenBackKeepingTheirZAndTilt)
{
    // Tilted 60 degrees about x.
    const Quaternionf tilt(std::sin(0.5236f), 0.0f, 0.0f, std::cos(0.5236f));
    Rigidbody2D& body = Add<Rigidbody2D>(AddObject(Vector3f(1.0f, 2.0f, 7.0f), nullptr, tilt));
    body.GetBody()->angularVelocity = 5.0f;
    Step();
    const Transform& transform = TransformOf(body);
    EXPECT_NEAR(transform.GetPosition().y, 2.0f - 9.81f * 0.02f * 0.02f, 1e-5f);
    EXPECT_FLOAT_EQ(transform.GetPosition().z, 7.0f);
    // The tilt stays: the object's z axis still leans 60 degrees from the world's.
    const Vector3f up = transform.TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(up.z, 0.5f, 1e-4f);
    EXPECT_NEAR(ZAngleOfRotation(transform.GetRotation()), body.GetBody()->sweep.a, 1e-4f);

    // A sleeping body is left where it is.
    TransformOf(body).SetPosition(Vector3f(4.0f, 4.0f, 7.0f));
    body.SetBodySleeping(true);
    body.GetBody()->transform.position = b2Vector2(-1.0f, -1.0f);
    Step();
    EXPECT_EQ(TransformOf(body).GetPosition(), Vector3f(4.0f, 4.0f, 7.0f));
}

TEST_F(Physics2DFixedStepTest, AStaticChildBodyReturnsToItsPoseAfterItsParentMoves)
{
    Rigidbody2D& parent = AddBody(Vector3f(0.0f, 10.0f, 0.0f));
    GameObject& child = AddObject(Vector3f(3.0f, 10.0f, 0.0f), &TransformOf(parent));
    Rigidbody2D& fixed = Add<Rigidbody2D>(child);
    fixed.SetBodyType(kRigidbodyType2DStatic, false);
    Rigidbody2D& root = AddBody(Vector3f(-3.0f, 0.0f, 0.0f), kRigidbodyType2DStatic);
    TransformOf(root).SetPosition(Vector3f(-3.0f, 0.0f, 0.0f));

    Step(5);
    EXPECT_LT(TransformOf(parent).GetPosition().y, 10.0f);
    EXPECT_EQ(TransformOf(child).GetPosition(), Vector3f(3.0f, 10.0f, 0.0f)) << "written back below the root";
    root.GetBody()->transform.position = b2Vector2(8.0f, 8.0f);
    Step();
    EXPECT_EQ(TransformOf(root).GetPosition(), Vector3f(-3.0f, 0.0f, 0.0f)) << "a static root is never written";
}

TEST_F(Physics2DFixedStepTest, AParentsWriteBackCarriesKinematicChildrenButNotAwakeDynamicOnes)
{
    Rigidbody2D& parent = AddBody(Vector3f(0.0f, 10.0f, 0.0f));
    Rigidbody2D& carried = Add<Rigidbody2D>(AddObject(Vector3f(2.0f, 10.0f, 0.0f), &TransformOf(parent)));
    carried.SetBodyType(kRigidbodyType2DKinematic, false);
    Rigidbody2D& free = Add<Rigidbody2D>(AddObject(Vector3f(-2.0f, 10.0f, 0.0f), &TransformOf(parent)));
    free.SetGravityScale(0.0f);
    Step(3);
    const float parentY = parent.GetBody()->transform.position.y;
    ASSERT_LT(parentY, 10.0f);
    EXPECT_FLOAT_EQ(carried.GetBody()->transform.position.y, parentY);
    EXPECT_FLOAT_EQ(free.GetBody()->transform.position.y, 10.0f);
    EXPECT_FLOAT_EQ(TransformOf(free).GetPosition().y, 10.0f) << "its own write-back follows its body";
}

TEST_F(Physics2DFixedStepTest, BodiesDeeperThanTheListsGoToTheLastList)
{
    Transform* parent = nullptr;
    for (int depth = 0; depth < 70; depth++)
        parent = &TransformOf(AddObject(Vector3f(0.0f, 0.0f, 0.0f), parent));
    Rigidbody2D& deep = Add<Rigidbody2D>(AddObject(Vector3f(0.0f, 5.0f, 0.0f), parent));
    EXPECT_EQ(GetPhysics2DManager().DepthListOf(deep), 63);
    Step();
    EXPECT_LT(TransformOf(deep).GetPosition().y, 5.0f);
}

TEST_F(Physics2DFixedStepTest, ANonFinitePoseIsResetToTheOriginWithOneWarning)
{
    Rigidbody2D& body = AddBody(Vector3f(1.0f, 1.0f, 0.0f));
    LogCapture log;
    for (int i = 0; i < 2; i++)
    {
        body.GetBody()->transform.position.x = std::numeric_limits<float>::quiet_NaN();
        body.GetBody()->sweep.c.x = std::numeric_limits<float>::quiet_NaN();
        body.GetBody()->sweep.c0.x = std::numeric_limits<float>::quiet_NaN();
        Step();
        EXPECT_EQ(TransformOf(body).GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(log.Count("The 2D body's pose is not finite; it is reset to the origin."), 1);
}

TEST_F(Physics2DFixedStepTest, InterpolationBlendsTheLastTwoPosesAndStopsAtTheLatest)
{
    Rigidbody2D& body = AddDrifter(kRigidbodyInterpolation2DInterpolate);
    FrameAt(0.0);
    FrameAt(0.02);
    FrameAt(0.04);
    // Steps at 0, 0.02 and 0.04 left the body at 0.6, the pose before at 0.4.
    ASSERT_NEAR(body.GetBody()->transform.position.x, 0.6f, 1e-4f);
    FrameAt(0.05);
    EXPECT_NEAR(TransformOf(body).GetPosition().x, 0.5f, 1e-4f) << "half way through the step";
    EXPECT_FLOAT_EQ(TransformOf(body).GetPosition().z, 3.0f);

    // A frame later than a step past the last one shows the latest pose and no further.
    s_Now = 0.1;
    m_Time->Update();
    GetPhysics2DManager().InterpolateBodies();
    EXPECT_NEAR(TransformOf(body).GetPosition().x, 0.6f, 1e-4f);

    // A teleport leaves no pose to interpolate from.
    TransformOf(body).SetPosition(Vector3f(9.0f, 0.0f, 3.0f));
    GetPhysics2DManager().InterpolateBodies();
    EXPECT_NEAR(TransformOf(body).GetPosition().x, 9.0f, 1e-4f);
}

TEST_F(Physics2DFixedStepTest, ExtrapolationMovesOnByTheElapsedTimeAtTheBodysVelocity)
{
    // Asked for after the body's first step, the extrapolation starts from the next ones.
    Rigidbody2D& body = AddDrifter(kRigidbodyInterpolation2DNone);
    FrameAt(0.0);
    body.SetInterpolation(kRigidbodyInterpolation2DExtrapolate);
    FrameAt(0.02);
    FrameAt(0.04);
    ASSERT_NEAR(body.GetBody()->transform.position.x, 0.6f, 1e-4f);
    s_Now = 0.1;
    m_Time->Update();
    GetPhysics2DManager().InterpolateBodies();
    EXPECT_NEAR(TransformOf(body).GetPosition().x, 0.6f + 10.0f * 0.06f, 1e-4f);
}
} // namespace
