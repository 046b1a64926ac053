#include <gtest/gtest.h>

#include "Runtime/Physics2D/Components/CollisionListener2D.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/tests/CollisionRecorder2D.h"
#include "Runtime/Physics2D/Components/tests/Physics2DSceneTest.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"

namespace
{
// A child contact between two shape instances that the listener is told about by hand.
struct ChildContact final : b2Contact
{
    ChildContact(b2ShapeInstance* a, b2ShapeInstance* b) : b2Contact(a, 0, b, 0) {}
    void ComputeManifold(b2ContactManifold*, const b2Transform2&, const b2Transform2&) override {}
};

class CollisionListener2DTest : public Physics2DSceneTest
{
protected:
    // A dynamic 1 × 1 box resting on a static 4 × 1 ground box without a body, each with a recorder;
    // the box's recorder sits on the object that holds both its body and its collider.
    void BuildBoxOnGround(float height = 1.0f)
    {
        GameObject& ground = AddObject(Vector3f(0.0f, 0.0f, 0.0f));
        m_Ground = &Add<BoxCollider2D>(ground);
        m_Ground->SetSize(Vector2f(4.0f, 1.0f));
        m_GroundHeard = &Attach<CollisionRecorder2D>(ground);
        m_Body = &AddBody(Vector3f(0.0f, height, 0.0f));
        m_Box = &Add<BoxCollider2D>(m_Body->GetGameObject());
        m_BoxHeard = &Attach<CollisionRecorder2D>(m_Body->GetGameObject());
    }

    static CollisionListener2D& Listener() { return *GetCollisionListener2D(); }

    BoxCollider2D* m_Ground = nullptr;
    BoxCollider2D* m_Box = nullptr;
    Rigidbody2D* m_Body = nullptr;
    CollisionRecorder2D* m_GroundHeard = nullptr;
    CollisionRecorder2D* m_BoxHeard = nullptr;
};

TEST_F(CollisionListener2DTest, ABoxLandingGetsOneEnterThenStaysAndEachObjectHearsEachReportOnce)
{
    BuildBoxOnGround(0.99f);
    m_Body->GetBody()->linearVelocity = b2Vector2(0.0f, -2.0f);
    Step();
    ASSERT_EQ(m_BoxHeard->Count("OnCollisionEnter2D"), 1);
    EXPECT_EQ(m_GroundHeard->Count("OnCollisionEnter2D"), 1);
    EXPECT_EQ(m_BoxHeard->heard.size(), 1u) << "body and collider on one object: one send";
    EXPECT_EQ(m_BoxHeard->heard[0].other, m_Ground);
    EXPECT_EQ(m_GroundHeard->heard[0].other, m_Box);
    // Each side's normal points from the other collider towards it.
    EXPECT_GT(m_BoxHeard->heard[0].normal.y, 0.99f);
    EXPECT_LT(m_GroundHeard->heard[0].normal.y, -0.99f);
    // The box's relative velocity is its own minus the ground's: downwards.
    EXPECT_LT(m_BoxHeard->heard[0].relativeVelocity.y, 0.0f);
    EXPECT_FLOAT_EQ(m_BoxHeard->heard[0].relativeVelocity.y, -m_GroundHeard->heard[0].relativeVelocity.y);

    Step(3);
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionEnter2D"), 1);
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionStay2D"), 3);

    // Rebuilding the box while it touches continues the touch.
    m_Box->SetOffset(Vector2f(0.01f, 0.0f));
    Step();
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionExit2D"), 0);
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionEnter2D"), 1);
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionStay2D"), 4);

    // Asleep on both sides, the pair reports no stays.
    m_Body->SetBodySleeping(true);
    Step();
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionStay2D"), 4);

    // Lifted off, the pair exits once.
    m_Body->SetBodySleeping(false);
    TransformOf(*m_Body).SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    Step();
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionExit2D"), 1);
    EXPECT_EQ(m_GroundHeard->Count("OnCollisionExit2D"), 1);
    Step();
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionExit2D"), 1);
}

TEST_F(CollisionListener2DTest, ChildContactsFoldIntoOnePairThatExitsWhenTheLastEnds)
{
    BuildBoxOnGround(5.0f);
    b2ShapeInstance* box = m_Box->GetShapeInstances()[0];
    b2ShapeInstance* ground = m_Ground->GetShapeInstances()[0];
    ChildContact first(box, ground);
    ChildContact second(ground, box);

    Listener().ContactBegan(&first);
    Listener().ContactBegan(&second);
    ASSERT_NE(Listener().FindPair(m_Box, m_Ground), nullptr);
    EXPECT_EQ(Listener().FindPair(m_Ground, m_Box)->touchCount, 2);
    Listener().ReportCollisionCallbacks();
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionEnter2D"), 1);

    Listener().ContactEnded(&first);
    Listener().ReportCollisionCallbacks();
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionExit2D"), 0);
    Listener().ContactEnded(&second);
    Listener().ReportCollisionCallbacks();
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionExit2D"), 1);
    EXPECT_EQ(Listener().FindPair(m_Box, m_Ground), nullptr);

    // Begun and ended between two passes: an enter, then an exit, in one pass.
    Listener().ContactBegan(&first);
    Listener().ContactEnded(&first);
    m_BoxHeard->heard.clear();
    Listener().ReportCollisionCallbacks();
    ASSERT_EQ(m_BoxHeard->heard.size(), 2u);
    EXPECT_EQ(m_BoxHeard->heard[0].message, "OnCollisionEnter2D");
    EXPECT_EQ(m_BoxHeard->heard[1].message, "OnCollisionExit2D");
}

TEST_F(CollisionListener2DTest, ADisabledColliderDropsItsPairsWithoutAnExit)
{
    BuildBoxOnGround(0.99f);
    Step();
    ASSERT_EQ(m_BoxHeard->Count("OnCollisionEnter2D"), 1);
    m_Ground->SetEnabled(false);
    Step();
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionExit2D"), 0);
    EXPECT_EQ(Listener().FindPair(m_Box, m_Ground), nullptr);
    Step(5);
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionEnter2D"), 1) << "a disabled collider never touches";
}

TEST_F(CollisionListener2DTest, WithChangeStopsCallbacksADisablingHandlerEndsTheReportsSends)
{
    // Whichever side hears first disables the other's collider.
    struct Case
    {
        bool changeStops;
        int heard;
    };
    for (const Case c : {Case{false, 2}, Case{true, 1}})
    {
        BuildBoxOnGround(0.99f);
        m_Settings->SetChangeStopsCallbacks(c.changeStops);
        BoxCollider2D* ground = m_Ground;
        BoxCollider2D* box = m_Box;
        m_BoxHeard->onMessage = [ground](CollisionRecorder2D&) { ground->SetEnabled(false); };
        m_GroundHeard->onMessage = [box](CollisionRecorder2D&) { box->SetEnabled(false); };
        Step();
        EXPECT_EQ(m_BoxHeard->Count("OnCollisionEnter2D") + m_GroundHeard->Count("OnCollisionEnter2D"), c.heard)
            << "change stops " << c.changeStops;
        DestroyObjects();
    }
}

TEST_F(CollisionListener2DTest, ATriggerSendsTheOtherColliderToBothSides)
{
    BuildBoxOnGround(0.5f);
    m_Ground->SetIsTrigger(true);
    Step();
    EXPECT_EQ(m_BoxHeard->Count("OnTriggerEnter2D"), 1);
    EXPECT_EQ(m_GroundHeard->Count("OnTriggerEnter2D"), 1);
    EXPECT_EQ(m_BoxHeard->heard[0].other, m_Ground);
    EXPECT_EQ(m_GroundHeard->heard[0].other, m_Box);
    EXPECT_EQ(m_BoxHeard->Count("OnCollisionEnter2D"), 0);
}
} // namespace
