#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Physics2D/Components/ContactFilter2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Physics2D/Components/tests/Collider2DTest.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"

namespace
{
using ContactFilter2DTest = Collider2DTest;

TEST_F(ContactFilter2DTest, BodyKindsTriggersEnabledStateAndLayersDecide)
{
    BoxCollider2D& first = AddBox(Vector3f(0.0f, 0.0f, 0.0f), Quaternionf::Identity(), 8);
    BoxCollider2D& second = AddBox(Vector3f(0.0f, 0.0f, 0.0f), Quaternionf::Identity(), 9);
    BoxCollider2D& disabled = AddBox(Vector3f(0.0f, 0.0f, 0.0f));
    disabled.SetEnabled(false);
    BoxCollider2D& plain = AddBox(Vector3f(0.0f, 0.0f, 0.0f));

    struct Case
    {
        const char* what;
        Collider2D* colliderA;
        b2BodyKind kindA;
        bool sensorA;
        Collider2D* colliderB;
        b2BodyKind kindB;
        bool sensorB;
        bool collides;
        bool fullKinematicA = false;
    };
    const Case cases[] = {
        {"dynamic against static", &plain, b2BodyKind::Dynamic, false, &first, b2BodyKind::Static, false, true},
        {"kinematic against static", &plain, b2BodyKind::Kinematic, false, &first, b2BodyKind::Static, false, false},
        {"kinematic against kinematic", &plain, b2BodyKind::Kinematic, false, &first, b2BodyKind::Kinematic, false,
         false},
        {"a static trigger against a kinematic body", &plain, b2BodyKind::Kinematic, false, &first, b2BodyKind::Static,
         true, true},
        {"a disabled collider", &disabled, b2BodyKind::Dynamic, false, &plain, b2BodyKind::Dynamic, false, false},
        {"layers 8 and 9 with both bits cleared", &first, b2BodyKind::Dynamic, false, &second, b2BodyKind::Dynamic,
         false, false},
        {"the row read is the first instance's", &second, b2BodyKind::Dynamic, false, &first, b2BodyKind::Dynamic,
         false, true},
        {"a kinematic body with full contacts against static", &plain, b2BodyKind::Kinematic, false, &first,
         b2BodyKind::Static, false, true, true},
        {"kinematic bodies, one with full contacts", &first, b2BodyKind::Kinematic, false, &plain,
         b2BodyKind::Kinematic, false, true, true},
        {"full contacts on a static body count for nothing", &plain, b2BodyKind::Static, false, &first,
         b2BodyKind::Kinematic, false, false, true},
    };
    objecttransfertests::Owned<Rigidbody2D> full = objecttransfertests::NewReset<Rigidbody2D>();
    full->SetUseFullKinematicContacts(true);
    objecttransfertests::Owned<Physics2DSettings> settings = objecttransfertests::NewReset<Physics2DSettings>();
    settings->SetLayerCollisionRow(8, ~(1u << 9));
    SetGameManagerByIndex(kPhysics2DSettingsManager, settings.get());
    ContactFilter2D filter;
    for (const Case& c : cases)
    {
        b2RigidBody bodyA, bodyB;
        bodyA.kind = c.kindA;
        bodyB.kind = c.kindB;
        bodyA.userData = c.fullKinematicA ? full.get() : nullptr;
        b2ShapeInstance a, b;
        a.body = &bodyA;
        a.userData = c.colliderA;
        a.sensor = c.sensorA;
        b.body = &bodyB;
        b.userData = c.colliderB;
        b.sensor = c.sensorB;
        EXPECT_EQ(filter.ShouldPairCollide(&a, &b), c.collides) << c.what;
    }
    SetGameManagerByIndex(kPhysics2DSettingsManager, nullptr);
}

TEST_F(ContactFilter2DTest, AnIgnoredPairNeverTouchesUntilOneOfItsCollidersIsDeactivated)
{
    BoxCollider2D& first = AddBox(Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D& second = AddBox(Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D& third = AddBox(Vector3f(0.0f, 0.0f, 0.0f));
    IgnoredColliderPairSet& ignored = GetPhysics2DManager().GetIgnoredPairs();
    ignored.Ignore(&second, &first);
    ignored.Ignore(&third, &third);
    ignored.Ignore(&third, nullptr);
    EXPECT_TRUE(ignored.IsIgnored(&first, &second)) << "either order";
    EXPECT_FALSE(ignored.IsIgnored(&first, &third));
    EXPECT_FALSE(ignored.IsIgnored(&third, &third));

    ContactFilter2D filter;
    b2RigidBody dynamic;
    dynamic.kind = b2BodyKind::Dynamic;
    b2ShapeInstance a, b;
    a.body = b.body = &dynamic;
    a.userData = &first;
    b.userData = &second;
    EXPECT_FALSE(filter.ShouldPairCollide(&a, &b));
    second.GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(ignored.IsIgnored(&first, &second));
}

TEST(ContactFilter2DWorldTest, TheWorldFiltersItsPairsThroughTheEngineObjects)
{
    EXPECT_NE(dynamic_cast<ContactFilter2D*>(GetWorld2D()->contactManager.filter), nullptr);
}
} // namespace
