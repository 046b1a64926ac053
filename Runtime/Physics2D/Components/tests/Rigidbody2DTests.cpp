#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/RootMotionData.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/tests/Physics2DSceneTest.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"

namespace
{
constexpr float kDegrees = 0.017453292f;

// A rigid body as data of the given version stores it: versions 3 and lower keep m_IsKinematic,
// versions 1 and lower m_FixedAngle.
struct StoredBody
{
    int version = 4;
    PPtr<GameObject> gameObject;
    int32_t bodyType = 0;
    bool isKinematic = false;
    bool fixedAngle = false;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    int32_t interpolate = 0;
    int32_t constraints = 0;

    static const char* GetTypeString() { return "Rigidbody2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        transfer.Transfer(gameObject, "m_GameObject");
        if (version >= 4)
            transfer.Transfer(bodyType, "m_BodyType");
        else
            transfer.Transfer(isKinematic, "m_IsKinematic");
        if (version <= 1)
            transfer.Transfer(fixedAngle, "m_FixedAngle");
        transfer.Align();
        transfer.Transfer(mass, "m_Mass");
        transfer.Transfer(gravityScale, "m_GravityScale");
        transfer.Transfer(interpolate, "m_Interpolate");
        transfer.Transfer(constraints, "m_Constraints");
    }
};

void ReadStored(Rigidbody2D& body, StoredBody& stored)
{
    TypeTree tree(kMemTypeTree);
    objecttransfertests::StoredTree(stored, tree);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer;
    transfer.InitWrite(writer);
    transfer.Transfer(stored, "Base");
    ASSERT_TRUE(transfer.CompleteWriting());
    const objecttransfertests::Bytes written(bytes.begin(), bytes.end());
    EXPECT_EQ(objecttransfertests::SafeRead(body, tree, written), written.size());
    body.CheckConsistency();
}

TEST(Rigidbody2DStoredTest, OldVersionsAndOutOfRangeValuesLoadAsTheirCurrentMeaning)
{
    struct Case
    {
        int version;
        int32_t storedType;
        bool isKinematic;
        bool fixedAngle;
        float storedMass;
        float storedGravityScale;
        int32_t storedInterpolate;
        int32_t storedConstraints;
        int32_t bodyType;
        float mass;
        float gravityScale;
        int32_t interpolate;
        int32_t constraints;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // Type 3 is one more static kind; 7 is out of range.
        {4, 3, false, false, 1.0f, 1.0f, 0, 0, 3, 1.0f, 1.0f, 0, 0},
        {4, 7, false, false, 0.0f, 2e6f, 3, 0, 0, 0.0001f, 1000000.0f, 0, 0},
        {3, 0, true, false, 1.0f, 1.0f, 0, 4, 1, 1.0f, 1.0f, 0, 4},
        {1, 0, false, true, 2e7f, 1.0f, 0, 0, 0, 1000000.0f, 1.0f, 0, 4},
        {1, 0, false, false, 1.0f, 1.0f, 0, 5, 0, 1.0f, 1.0f, 0, 1},
        {4, 0, false, false, nan, nan, 2, 0, 0, 1.0f, 1.0f, 2, 0},
    };
    for (const Case& c : cases)
    {
        objecttransfertests::Owned<Rigidbody2D> body = objecttransfertests::NewReset<Rigidbody2D>();
        StoredBody stored;
        stored.version = c.version;
        stored.bodyType = c.storedType;
        stored.isKinematic = c.isKinematic;
        stored.fixedAngle = c.fixedAngle;
        stored.mass = c.storedMass;
        stored.gravityScale = c.storedGravityScale;
        stored.interpolate = c.storedInterpolate;
        stored.constraints = c.storedConstraints;
        ReadStored(*body, stored);
        EXPECT_EQ(body->GetBodyType(), c.bodyType) << "version " << c.version;
        EXPECT_FLOAT_EQ(body->GetMass(), c.mass) << "version " << c.version;
        EXPECT_FLOAT_EQ(body->GetGravityScale(), c.gravityScale);
        EXPECT_EQ(body->GetInterpolation(), c.interpolate);
        EXPECT_EQ(body->GetConstraints(), c.constraints);
    }
}

TEST(Rigidbody2DStoredTest, TheBodySurvivesEveryBackendIncludingTheOtherByteOrder)
{
    objecttransfertests::Owned<Rigidbody2D> body = objecttransfertests::NewReset<Rigidbody2D>();
    StoredBody stored;
    stored.bodyType = kRigidbodyType2DKinematic;
    stored.mass = 2.5f;
    stored.gravityScale = -3.0f;
    stored.interpolate = kRigidbodyInterpolation2DExtrapolate;
    stored.constraints = 6;
    ReadStored(*body, stored);
    body->SetUseFullKinematicContacts(true);
    objecttransfertests::ExpectRoundTripInEveryBackend<Rigidbody2D>(
        *body,
        [](Rigidbody2D& read)
        {
            EXPECT_EQ(read.GetBodyType(), kRigidbodyType2DKinematic);
            EXPECT_TRUE(read.GetUseFullKinematicContacts());
            EXPECT_EQ(read.GetMass(), 2.5f);
            EXPECT_EQ(read.GetGravityScale(), -3.0f);
            EXPECT_EQ(read.GetInterpolation(), kRigidbodyInterpolation2DExtrapolate);
            EXPECT_EQ(read.GetConstraints(), 6);
        });
}

using Rigidbody2DTest = Physics2DSceneTest;

TEST_F(Rigidbody2DTest, TheBodyStartsAtTheTransformsPoseWithTheKindOfItsType)
{
    const Quaternionf turn(0.0f, 0.0f, std::sin(0.25f), std::cos(0.25f));
    Rigidbody2D& dynamic = Add<Rigidbody2D>(AddObject(Vector3f(2.0f, 3.0f, 4.0f), nullptr, turn));
    ASSERT_NE(dynamic.GetBody(), nullptr);
    EXPECT_EQ(dynamic.GetBody()->kind, b2BodyKind::Dynamic);
    EXPECT_EQ(dynamic.GetBody()->transform.position, b2Vector2(2.0f, 3.0f));
    EXPECT_NEAR(dynamic.GetBody()->sweep.a, 0.5f, 1e-6f);
    EXPECT_EQ(dynamic.GetBody()->userData, &dynamic);

    struct Case
    {
        int32_t type;
        b2BodyKind kind;
    };
    for (const Case c : {Case{1, b2BodyKind::Kinematic}, Case{2, b2BodyKind::Static}, Case{3, b2BodyKind::Static}})
    {
        Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 0.0f), c.type);
        EXPECT_EQ(body.GetBody()->kind, c.kind) << "type " << c.type;
    }
}

TEST_F(Rigidbody2DTest, AChildsColliderBuildsItsBoxInTheParentBodysFrameTurnedWithTheChild)
{
    // The body is turned a quarter about z; the child sits 2 along the body's local x, turned a further
    // eighth. In the body's frame the box's centre is (2, 0) and its sides lie at 45 degrees.
    const Quaternionf quarter(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));
    GameObject& parent = AddObject(Vector3f(5.0f, 1.0f, 0.0f), nullptr, quarter);
    Rigidbody2D& body = Add<Rigidbody2D>(parent);
    const Quaternionf eighth =
        quarter * Quaternionf(0.0f, 0.0f, std::sin(kDegrees * 22.5f), std::cos(kDegrees * 22.5f));
    GameObject& child = AddObject(Vector3f(5.0f, 3.0f, 0.0f), &TransformOf(parent), eighth);
    BoxCollider2D& box = Add<BoxCollider2D>(child);

    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_EQ(box.GetShapeInstances()[0]->body, body.GetBody());
    EXPECT_EQ(box.GetAttachedRigidbody(false), &body);
    const auto& polygon = static_cast<const b2PolygonShape&>(*box.GetShapeInstances()[0]->shape);
    const float h = 0.5f * std::sqrt(0.5f);
    EXPECT_NEAR(polygon.centroid.x, 2.0f, 1e-5f);
    EXPECT_NEAR(polygon.centroid.y, 0.0f, 1e-5f);
    bool foundCorner = false;
    for (int i = 0; i < polygon.count; i++)
        foundCorner |=
            std::fabs(polygon.vertices[i].x - 2.0f) < 1e-4f && std::fabs(polygon.vertices[i].y + 2.0f * h) < 1e-4f;
    EXPECT_TRUE(foundCorner) << "a corner of the turned unit box lies straight below its centre";

    // Without the body the box goes back to the ground in world space.
    DestroyObjectChecked(&body, true);
    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_EQ(box.GetShapeInstances()[0]->body, GetGroundBody2D());
    EXPECT_NEAR(static_cast<const b2PolygonShape&>(*box.GetShapeInstances()[0]->shape).centroid.x, 5.0f, 1e-5f);
    EXPECT_NEAR(static_cast<const b2PolygonShape&>(*box.GetShapeInstances()[0]->shape).centroid.y, 3.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, CollidersMoveToABodyAddedAboveThemOrToTheParentTheyAreGiven)
{
    GameObject& holder = AddObject(Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& child = AddObject(Vector3f(1.0f, 0.0f, 0.0f), &TransformOf(holder));
    BoxCollider2D& box = Add<BoxCollider2D>(child);
    ASSERT_EQ(box.GetShapeInstances()[0]->body, GetGroundBody2D());
    Rigidbody2D& body = Add<Rigidbody2D>(holder);
    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_EQ(box.GetShapeInstances()[0]->body, body.GetBody()) << "an added body takes its descendants' colliders";

    Rigidbody2D& other = AddBody(Vector3f(-4.0f, 0.0f, 0.0f));
    TransformOf(child).SetParent(&TransformOf(other), kWorldPositionStays);
    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_EQ(box.GetShapeInstances()[0]->body, other.GetBody()) << "a new parent's body takes the collider";
    EXPECT_NEAR(static_cast<const b2PolygonShape&>(*box.GetShapeInstances()[0]->shape).centroid.x, 5.0f, 1e-5f);
}

// Activation awakes bodies before colliders, as loading does; this binary has no persistent manager to
// order the awakening, so the body comes first on the object.
TEST_F(Rigidbody2DTest, AReactivatedObjectGetsANewBodyAndItsColliderHangsOnIt)
{
    GameObject& holder = AddObject(Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody2D& body = Add<Rigidbody2D>(holder);
    BoxCollider2D& box = Add<BoxCollider2D>(holder);
    ASSERT_EQ(box.GetShapeInstances()[0]->body, body.GetBody());
    holder.Deactivate(kNormalDeactivate);
    EXPECT_EQ(body.GetBody(), nullptr);
    EXPECT_TRUE(box.GetShapeInstances().empty());
    holder.Activate();
    ASSERT_NE(body.GetBody(), nullptr);
    ASSERT_EQ(box.GetShapeInstances().size(), 1u);
    EXPECT_EQ(box.GetShapeInstances()[0]->body, body.GetBody());
}

TEST_F(Rigidbody2DTest, OnlyADynamicBodyWithAutoMassWeighsItsShapesByTheirDensity)
{
    Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D& box = Add<BoxCollider2D>(body.GetGameObject());
    box.SetSize(Vector2f(2.0f, 2.0f));
    EXPECT_FLOAT_EQ(box.GetShapeInstances()[0]->density, 1.0f) << "auto mass off";
    EXPECT_FLOAT_EQ(body.GetBody()->mass, 1.0f) << "the stored mass";

    body.SetUseAutoMass(true);
    box.SetSize(Vector2f(2.0f, 1.0f));
    EXPECT_FLOAT_EQ(box.GetShapeInstances()[0]->density, 1.0f);
    EXPECT_FLOAT_EQ(body.GetMass(), 2.0f) << "auto mass writes the shapes' mass back";
    {
        LogCapture log;
        body.SetMass(5.0f);
        EXPECT_EQ(log.Count("Mass cannot be set on the rigid-body when it is using auto-mass."), 1);
        EXPECT_FLOAT_EQ(body.GetMass(), 2.0f);
    }
    body.SetUseAutoMass(false);
    body.SetMass(0.0f);
    EXPECT_FLOAT_EQ(body.GetMass(), 0.0001f);
    body.SetMass(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(body.GetMass(), 0.0001f) << "NaN is refused";
}

TEST_F(Rigidbody2DTest, AnEqualGravityScaleNeitherWritesNorWakes)
{
    Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetGravityScale(2e6f);
    EXPECT_FLOAT_EQ(body.GetGravityScale(), 1000000.0f);
    EXPECT_FLOAT_EQ(body.GetBody()->gravityScale, 1000000.0f);

    body.SetBodySleeping(true);
    body.GetBody()->gravityScale = 3.0f;
    body.SetGravityScale(3.0000005f);
    EXPECT_FALSE(body.GetBody()->IsAwake());
    EXPECT_FLOAT_EQ(body.GetBody()->gravityScale, 3.0f);
    body.SetGravityScale(0.0f);
    EXPECT_FALSE(body.GetBody()->IsAwake()) << "no gravity wakes nothing";
    body.SetGravityScale(-2.0f);
    EXPECT_TRUE(body.GetBody()->IsAwake());
    body.SetGravityScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(body.GetGravityScale(), -2.0f) << "NaN is refused";
}

TEST_F(Rigidbody2DTest, FrozenPositionsBecomeWheelJointsToTheGroundExceptOnAStaticBody)
{
    Rigidbody2D& body = AddBody(Vector3f(1.0f, 1.0f, 0.0f));
    body.SetConstraints(kRigidbodyConstraints2DFreezePositionX | kRigidbodyConstraints2DFreezePositionY);
    EXPECT_NE(body.GetFreezeJoint(0), nullptr);
    EXPECT_NE(body.GetFreezeJoint(1), nullptr);
    EXPECT_EQ(GetWorld2D()->jointCount, 2);

    body.SetConstraints(kRigidbodyConstraints2DFreezeRotation);
    EXPECT_EQ(GetWorld2D()->jointCount, 0);
    EXPECT_NE(body.GetBody()->flags & b2BodyRotationLocked, 0);

    Rigidbody2D& ground = AddBody(Vector3f(0.0f, 0.0f, 0.0f), kRigidbodyType2DStatic);
    ground.SetConstraints(7);
    EXPECT_EQ(GetWorld2D()->jointCount, 0);
    EXPECT_NE(ground.GetBody()->flags & b2BodyRotationLocked, 0) << "the rotation locks on any kind";

    // Held by x, a falling body keeps its x and falls.
    body.SetConstraints(kRigidbodyConstraints2DFreezePositionX);
    body.GetBody()->linearVelocity = b2Vector2(3.0f, 0.0f);
    Step(10);
    EXPECT_NEAR(body.GetBody()->transform.position.x, 1.0f, 1e-3f);
    EXPECT_LT(body.GetBody()->transform.position.y, 0.99f);
}

TEST_F(Rigidbody2DTest, AKinematicMoveLastsOneFixedStep)
{
    Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 0.0f), kRigidbodyType2DKinematic);
    body.MovePosition(Vector2f(1.0f, 0.0f));
    EXPECT_EQ(body.GetBody()->linearVelocity, b2Vector2(50.0f, 0.0f));
    EXPECT_EQ(body.GetBodyLinearVelocity(), Vector2f(0.0f, 0.0f)) << "the velocity from before the move";
    Step();
    EXPECT_NEAR(body.GetBody()->transform.position.x, 1.0f, 1e-5f);
    EXPECT_EQ(body.GetBody()->linearVelocity, b2Vector2(0.0f, 0.0f));
    EXPECT_NEAR(TransformOf(body).GetPosition().x, 1.0f, 1e-5f);

    // The shortest turn: 350 to 10 degrees is +20.
    TransformOf(body).SetPositionAndRotation(
        Vector3f(1.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, std::sin(kDegrees * 175.0f), std::cos(kDegrees * 175.0f)));
    body.MoveRotation(10.0f);
    EXPECT_NEAR(body.GetBody()->angularVelocity, 20.0f * kDegrees / 0.02f, 1e-3f);
    Step();
    EXPECT_EQ(body.GetBody()->angularVelocity, 0.0f);
}

TEST_F(Rigidbody2DTest, AStaticBodyRefusesKinematicMoves)
{
    Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 0.0f), kRigidbodyType2DStatic);
    LogCapture log;
    body.MovePosition(Vector2f(1.0f, 0.0f));
    body.MoveRotation(90.0f);
    EXPECT_EQ(log.Count("Cannot use 'MovePosition' on a static body."), 1);
    EXPECT_EQ(log.Count("Cannot use 'MoveRotation' on a static body."), 1);
    EXPECT_EQ(body.GetBodyLinearVelocity(), Vector2f(0.0f, 0.0f));
    Step();
    EXPECT_EQ(TransformOf(body).GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(Rigidbody2DTest, TheBodyTypeChangesTheKindOnlyWhenItChangesOrIsForced)
{
    Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D& box = Add<BoxCollider2D>(body.GetGameObject());
    GetPhysics2DManager().SetBodyType(body, kRigidbodyType2DKinematic);
    EXPECT_EQ(body.GetBody()->kind, b2BodyKind::Kinematic);
    EXPECT_EQ(box.GetShapeInstances()[0]->body, body.GetBody());
    body.GetBody()->kind = b2BodyKind::Dynamic;
    GetPhysics2DManager().SetBodyType(body, kRigidbodyType2DKinematic);
    EXPECT_EQ(body.GetBody()->kind, b2BodyKind::Dynamic) << "the same type through the script does nothing";
    body.SetBodyType(kRigidbodyType2DKinematic, true);
    EXPECT_EQ(body.GetBody()->kind, b2BodyKind::Kinematic);
    EXPECT_TRUE(GetPhysics2DManager().IsBodyKinematic(body));
}

uint8_t SendRootMotion(Rigidbody2D& body, RootMotionData& motion)
{
    MessageData data;
    data.type = FindTypeByName("RootMotionData");
    data.value = reinterpret_cast<intptr_t>(&motion);
    body.GetGameObject().SendMessageToComponents(kOnAnimatorMoveBuiltin, &data);
    return motion.handled;
}

TEST_F(Rigidbody2DTest, RootMotionGivesADynamicBodyTheAnimationsSpeedAndReplacesItsShareOfGravity)
{
    const float perSecond = m_Time->GetInvDeltaTime();
    for (const float mass : {1.0f, 10.0f})
    {
        Rigidbody2D& body = AddBody(Vector3f(mass * 10.0f, 0.0f, 0.0f));
        body.SetMass(mass);
        RootMotionData motion{Vector3f(0.02f, 0.01f, 0.0f), Quaternionf::Identity(), 0.0f, 0};
        EXPECT_EQ(SendRootMotion(body, motion), 1);
        EXPECT_NEAR(body.GetBody()->linearVelocity.x, 0.02f * perSecond, 1e-5f);
        EXPECT_NEAR(body.GetBody()->linearVelocity.y, 0.01f * perSecond, 1e-5f);
        // Gravity (0, −9.81) taken back as mass × acceleration: the same acceleration for either mass.
        EXPECT_NEAR(body.GetBody()->force.y / mass, 9.81f, 1e-4f) << mass;

        // With gravity weight 1 the body keeps its own vertical speed and no force is added.
        body.GetBody()->linearVelocity = b2Vector2(0.0f, -3.0f);
        body.GetBody()->force = b2Vector2(0.0f, 0.0f);
        motion = RootMotionData{Vector3f(0.02f, 0.01f, 0.0f), Quaternionf::Identity(), 1.0f, 0};
        EXPECT_EQ(SendRootMotion(body, motion), 1);
        EXPECT_NEAR(body.GetBody()->linearVelocity.x, 0.02f * perSecond, 1e-5f);
        EXPECT_NEAR(body.GetBody()->linearVelocity.y, -3.0f, 1e-5f);
        EXPECT_EQ(body.GetBody()->force, b2Vector2(0.0f, 0.0f));

        // Handled by another receiver first: left alone.
        body.GetBody()->linearVelocity = b2Vector2(0.0f, 0.0f);
        motion.handled = 1;
        SendRootMotion(body, motion);
        EXPECT_EQ(body.GetBody()->linearVelocity, b2Vector2(0.0f, 0.0f));
    }
}

TEST_F(Rigidbody2DTest, RootMotionPlacesAKinematicBodyAndLeavesAStaticOneAlone)
{
    Rigidbody2D& kinematic = AddBody(Vector3f(1.0f, 2.0f, 0.0f), kRigidbodyType2DKinematic);
    // A quarter turn about z, written with a negative w: the same turn.
    const float half = std::sqrt(0.5f);
    RootMotionData motion{Vector3f(0.5f, -0.25f, 3.0f), Quaternionf(0.0f, 0.0f, -half, -half), 0.0f, 0};
    EXPECT_EQ(SendRootMotion(kinematic, motion), 1);
    EXPECT_NEAR(kinematic.GetBody()->transform.position.x, 1.5f, 1e-6f);
    EXPECT_NEAR(kinematic.GetBody()->transform.position.y, 1.75f, 1e-6f);
    EXPECT_NEAR(kinematic.GetBody()->sweep.a, 90.0f * kDegrees, 1e-5f);

    Rigidbody2D& fixed = AddBody(Vector3f(5.0f, 0.0f, 0.0f), kRigidbodyType2DStatic);
    motion.handled = 0;
    EXPECT_EQ(SendRootMotion(fixed, motion), 0);
    EXPECT_EQ(fixed.GetBody()->transform.position, b2Vector2(5.0f, 0.0f));
}
} // namespace
