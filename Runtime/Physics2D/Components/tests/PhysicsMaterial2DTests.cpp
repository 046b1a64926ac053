#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Physics2D/Components/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Components/tests/Physics2DSceneTest.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"

namespace
{
using objecttransfertests::Owned;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Owned<PhysicsMaterial2D> NewMaterial(float friction, float bounciness)
{
    Owned<PhysicsMaterial2D> material = objecttransfertests::NewReset<PhysicsMaterial2D>();
    material->SetFriction(friction);
    material->SetBounciness(bounciness);
    return material;
}

TEST(PhysicsMaterial2DTest, TheStoredFormSurvivesEveryBackend)
{
    Owned<PhysicsMaterial2D> material = NewMaterial(0.7f, 0.3f);
    material->SetName("Rubber");
    objecttransfertests::ExpectRoundTripInEveryBackend<PhysicsMaterial2D>(*material,
                                                                          [](PhysicsMaterial2D& read)
                                                                          {
                                                                              EXPECT_STREQ(read.GetName(), "Rubber");
                                                                              EXPECT_FLOAT_EQ(read.GetFriction(), 0.7f);
                                                                              EXPECT_FLOAT_EQ(read.GetBounciness(),
                                                                                              0.3f);
                                                                          });
}

struct ClampCase
{
    float given;
    float friction;
    float bounciness;
};

// The stored value before the case is the default: 0.4 friction, 0 bounciness.
const ClampCase kClampCases[] = {
    {-2.0f, 0.0f, 0.0f},           {0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.0f}, {2e6f, 1000000.0f, 1.0f},
    {kInfinity, 1000000.0f, 1.0f}, {kNaN, 0.4f, 0.0f},
};

TEST(PhysicsMaterial2DTest, SettersAndLoadsClampAndRefuseNaN)
{
    for (const ClampCase& row : kClampCases)
    {
        SCOPED_TRACE(row.given);
        Owned<PhysicsMaterial2D> set = NewMaterial(row.given, row.given);
        EXPECT_FLOAT_EQ(set->GetFriction(), row.friction);
        EXPECT_FLOAT_EQ(set->GetBounciness(), row.bounciness);

        // Stored data is not clamped until it is checked: the two floats close the stored form.
        Owned<PhysicsMaterial2D> source = objecttransfertests::NewReset<PhysicsMaterial2D>();
        objecttransfertests::Bytes bytes = objecttransfertests::Write(*source);
        std::memcpy(bytes.data() + bytes.size() - 8, &row.given, 4);
        std::memcpy(bytes.data() + bytes.size() - 4, &row.given, 4);
        Owned<PhysicsMaterial2D> read = objecttransfertests::NewReset<PhysicsMaterial2D>();
        EXPECT_EQ(objecttransfertests::Read(*read, bytes, false), bytes.size());
        read->CheckConsistency();
        EXPECT_FLOAT_EQ(read->GetFriction(), row.friction);
        EXPECT_FLOAT_EQ(read->GetBounciness(), row.bounciness);
    }
}

class PhysicsMaterial2DSceneTest : public Physics2DSceneTest
{
protected:
    static b2ShapeInstance& ShapeOf(const Collider2D& collider)
    {
        EXPECT_EQ(collider.GetShapeInstances().size(), 1u);
        return *collider.GetShapeInstances()[0];
    }
    static void ExpectShape(const Collider2D& collider, float friction, float restitution)
    {
        EXPECT_FLOAT_EQ(ShapeOf(collider).friction, friction);
        EXPECT_FLOAT_EQ(ShapeOf(collider).restitution, restitution);
    }
};

TEST_F(PhysicsMaterial2DSceneTest, TheColliderThenItsBodyThenTheDefaultMaterialDecide)
{
    Owned<PhysicsMaterial2D> own = NewMaterial(0.1f, 0.2f);
    Owned<PhysicsMaterial2D> body = NewMaterial(0.3f, 0.4f);
    Owned<PhysicsMaterial2D> fallback = NewMaterial(0.5f, 0.6f);
    Rigidbody2D& rigidbody = AddBody(Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D& box = Add<BoxCollider2D>(rigidbody.GetGameObject());
    ExpectShape(box, 0.4f, 0.0f);

    // The shapes exist already: each change reaches them.
    m_Settings->SetDefaultMaterial(fallback.get());
    box.RefreshShapeMaterial();
    ExpectShape(box, 0.5f, 0.6f);
    rigidbody.SetMaterial(body.get());
    ExpectShape(box, 0.3f, 0.4f);
    box.SetMaterial(own.get());
    ExpectShape(box, 0.1f, 0.2f);

    // A material that is gone no longer resolves, and the next one in line decides.
    const int32_t ownID = own->GetInstanceID();
    own.reset();
    box.SetMaterial(PPtr<PhysicsMaterial2D>(ownID));
    ExpectShape(box, 0.3f, 0.4f);

    // A collider without a body skips straight to the default, also when its shapes are built anew.
    BoxCollider2D& loose = Add<BoxCollider2D>(AddObject(Vector3f(5.0f, 0.0f, 0.0f)));
    ExpectShape(loose, 0.5f, 0.6f);
    box.SetMaterial(PPtr<PhysicsMaterial2D>());
    box.SetIsTrigger(true);
    ExpectShape(box, 0.3f, 0.4f);

    // The body going away moves the shapes to the ground, and its material goes with it.
    DestroyObjectChecked(&rigidbody, true);
    ExpectShape(box, 0.5f, 0.6f);
}

TEST_F(PhysicsMaterial2DSceneTest, ATouchingContactTakesTheNewMix)
{
    BoxCollider2D& ground = Add<BoxCollider2D>(AddObject(Vector3f(0.0f, 0.0f, 0.0f)));
    ground.SetSize(Vector2f(4.0f, 1.0f));
    Rigidbody2D& rigidbody = AddBody(Vector3f(0.0f, 0.99f, 0.0f));
    BoxCollider2D& box = Add<BoxCollider2D>(rigidbody.GetGameObject());
    Step();
    ASSERT_NE(rigidbody.GetBody()->contactLinks, nullptr);
    const b2Contact& contact = *rigidbody.GetBody()->contactLinks->contact;
    EXPECT_FLOAT_EQ(contact.friction, 0.4f);

    Owned<PhysicsMaterial2D> ice = NewMaterial(0.01f, 0.5f);
    box.SetMaterial(ice.get());
    EXPECT_FLOAT_EQ(contact.friction, std::sqrt(0.01f * 0.4f));
    EXPECT_FLOAT_EQ(contact.restitution, 0.5f);
}

// A box dropped onto static ground rises again to bounciness² of its drop, as energy says of a
// restitution that scales the speed of approach.
TEST_F(PhysicsMaterial2DSceneTest, ABouncingBoxReboundsToBouncinessSquaredOfItsDrop)
{
    constexpr float kDrop = 5.0f;
    constexpr float kFixedStep = 0.02f;
    for (const float bounciness : {0.5f, 0.8f})
    {
        SCOPED_TRACE(bounciness);
        Owned<PhysicsMaterial2D> material = NewMaterial(0.4f, bounciness);
        BoxCollider2D& ground = Add<BoxCollider2D>(AddObject(Vector3f(0.0f, 0.0f, 0.0f)));
        ground.SetSize(Vector2f(10.0f, 1.0f));
        // The box's bottom starts kDrop above the ground's top at 0.5.
        Rigidbody2D& rigidbody = AddBody(Vector3f(0.0f, 1.0f + kDrop, 0.0f));
        Add<BoxCollider2D>(rigidbody.GetGameObject()).SetMaterial(material.get());
        const b2RigidBody& body = *rigidbody.GetBody();

        bool bounced = false;
        float peak = 0.0f;
        for (int step = 0; step < 500; step++)
        {
            Step();
            const float vy = body.linearVelocity.y;
            if (!bounced && vy > 0.0f)
                bounced = true;
            if (bounced)
            {
                peak = std::max(peak, body.transform.position.y - 1.0f);
                if (vy < 0.0f)
                    break;
            }
        }
        ASSERT_TRUE(bounced);
        const float expected = bounciness * bounciness * kDrop;
        // The step sees the impact up to one step late, so the approach speed is up to g·dt too fast,
        // which raises the peak by up to e²·v·dt; the stepped climb overshoots by up to half a step.
        const float impactSpeed = std::sqrt(2.0f * 9.81f * kDrop);
        const float tolerance = (bounciness * bounciness + 0.5f * bounciness) * impactSpeed * kFixedStep;
        EXPECT_NEAR(peak, expected, tolerance);
        DestroyObjects();
    }
}
} // namespace
