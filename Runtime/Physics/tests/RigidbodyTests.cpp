#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/PhysX/RigidDynamic.h"
#include "Platform/PhysX/Scene.h"
#include "Platform/PhysX/Shape.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/RootMotionData.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace physicstests;

class RigidbodyTest : public PhysicsTest
{
protected:
    static physx::Vec3 Velocity(const Rigidbody& body) { return body.GetActor()->GetLinearVelocity(); }
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(RigidbodyTest, MassIsClampedAndNaNIsRefused)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    const struct
    {
        float given, stored;
    } cases[] = {{0.0f, 1e-7f}, {-3.0f, 1e-7f}, {2e9f, 1e9f}, {5.0f, 5.0f}};
    for (const auto& c : cases)
    {
        body.SetMass(c.given);
        EXPECT_FLOAT_EQ(body.GetMass(), c.stored) << c.given;
        EXPECT_FLOAT_EQ(body.GetActor()->GetMass(), c.stored) << c.given;
    }
    LogCapture log;
    body.SetMass(kNaN);
    EXPECT_FLOAT_EQ(body.GetMass(), 5.0f);
    EXPECT_EQ(log.Count("Mass must be a number."), 1);
}

// A body as version 1 stored it: a rotation freeze in place of the constraints.
struct StoredVersion1Body
{
    PPtr<GameObject> gameObject;
    float mass = 2.0f;
    float drag = 0.5f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    uint8_t interpolate = 1;
    bool freezeRotation = true;
    int32_t collisionDetection = 1;

    static const char* GetTypeString() { return "Rigidbody"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(mass, "m_Mass");
        transfer.Transfer(drag, "m_Drag");
        transfer.Transfer(angularDrag, "m_AngularDrag");
        transfer.Transfer(useGravity, "m_UseGravity");
        transfer.Transfer(isKinematic, "m_IsKinematic");
        transfer.Transfer(interpolate, "m_Interpolate");
        transfer.Align();
        transfer.Transfer(freezeRotation, "m_FreezeRotation");
        transfer.Transfer(collisionDetection, "m_CollisionDetection");
    }
};

TEST_F(RigidbodyTest, SettingsSurviveEveryBackendAndVersion1FreezeRotationFreezesAllThreeAxes)
{
    Owned<Rigidbody> body = objecttransfertests::NewReset<Rigidbody>();
    body->SetMass(3.0f);
    body->SetConstraints(kFreezePositionY | kFreezeRotationZ);
    body->SetInterpolation(kExtrapolate);
    body->SetCollisionDetectionMode(2);
    objecttransfertests::ExpectRoundTripInEveryBackend<Rigidbody>(*body,
                                                                  [](Rigidbody& read)
                                                                  {
                                                                      EXPECT_FLOAT_EQ(read.GetMass(), 3.0f);
                                                                      EXPECT_EQ(read.GetConstraints(), 0x44);
                                                                      EXPECT_EQ(read.GetInterpolation(), kExtrapolate);
                                                                      EXPECT_EQ(read.GetCollisionDetectionMode(), 2);
                                                                  });
    for (const bool freeze : {true, false})
    {
        StoredVersion1Body stored;
        stored.freezeRotation = freeze;
        Owned<Rigidbody> old = objecttransfertests::NewReset<Rigidbody>();
        ReadStoredLayout(*old, stored);
        EXPECT_EQ(old->GetConstraints(), freeze ? 112 : 0);
        EXPECT_FLOAT_EQ(old->GetMass(), 2.0f);
        EXPECT_EQ(old->GetCollisionDetectionMode(), 1);
    }
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndAZeroForceDoesNothing)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    // An impulse changes the velocity at once by impulse / mass.
    body.AddForce(Vector3f(1.0f, 0.0f, 0.0f), kForceModeVelocityChange);
    EXPECT_FLOAT_EQ(Velocity(body).x, 1.0f);
    body.AddForce(Vector3f(0.0f, 4.0f, 0.0f), kForceModeImpulse);
    EXPECT_FLOAT_EQ(Velocity(body).y, 2.0f);
    body.AddForce(Vector3f(0.0f, 0.0f, 0.0f), kForceModeImpulse);
    EXPECT_EQ(Velocity(body), physx::Vec3(1.0f, 2.0f, 0.0f));

    // An acceleration is a force of mass × vector: one step of dt adds vector × dt to the velocity.
    body.AddForce(Vector3f(0.0f, 0.0f, 10.0f), kForceModeAcceleration);
    m_Manager->Simulate(0.1f);
    EXPECT_NEAR(Velocity(body).z, 1.0f, 1e-5f);

    LogCapture log;
    body.AddForce(Vector3f(kNaN, 0.0f, 0.0f), kForceModeForce);
    body.SetVelocity(Vector3f(0.0f, kNaN, 0.0f));
    body.SetPosition(Vector3f(std::numeric_limits<float>::infinity(), 0.0f, 0.0f));
    EXPECT_EQ(log.Count("Rigidbody input must be finite: the call was ignored."), 3);
    EXPECT_TRUE(body.GetActor()->GetLinearVelocity().IsFinite());
    EXPECT_TRUE(body.GetActor()->GetGlobalPose().IsValid());
}

TEST_F(RigidbodyTest, FrozenAxesLoseTheirVelocity)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetConstraints(kFreezePositionY | kFreezeRotationX);
    body.SetVelocity(Vector3f(1.0f, 5.0f, 1.0f));
    EXPECT_EQ(body.GetVelocity(), Vector3f(1.0f, 0.0f, 1.0f));
    body.SetAngularVelocity(Vector3f(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(body.GetAngularVelocity(), Vector3f(0.0f, 3.0f, 4.0f));
}

TEST_F(RigidbodyTest, RotationsMustBeUnitAndNearUnitOnesAreNormalised)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    LogCapture log;
    body.MoveRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.02f));
    body.SetRotation(Quaternionf(0.0f, 0.0f, kNaN, 1.0f));
    EXPECT_EQ(log.Count("Rotation quaternions must be unit length."), 2);
    EXPECT_EQ(body.GetActor()->GetGlobalPose().q, physx::Quat());

    const float s = 1.005f * std::sqrt(0.5f);
    body.MoveRotation(Quaternionf(s, 0.0f, 0.0f, s));
    EXPECT_EQ(log.Count("Rotation quaternions must be unit length."), 2);
    const physx::Quat q = body.GetActor()->GetGlobalPose().q;
    EXPECT_NEAR(q.MagnitudeSquared(), 1.0f, 1e-6f);
    EXPECT_NEAR(q.x, std::sqrt(0.5f), 1e-6f);
}

TEST_F(RigidbodyTest, AnInertiaTensorMustBePositiveOnEveryAxis)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetInertiaTensor(Vector3f(2.0f, 3.0f, 4.0f));
    LogCapture log;
    body.SetInertiaTensor(Vector3f(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(log.Count("Inertia tensor must be larger then zero in all coordinates."), 1);
    EXPECT_EQ(body.GetActor()->GetMassSpaceInertiaTensor(), physx::Vec3(2.0f, 3.0f, 4.0f));
}

TEST_F(RigidbodyTest, ReleasingARotationFreezeRestoresTheSetTensorsAxis)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetInertiaTensor(Vector3f(2.0f, 3.0f, 4.0f));
    body.SetConstraints(kFreezeRotationX);
    EXPECT_EQ(body.GetActor()->GetMassSpaceInertiaTensor(), physx::Vec3(0.0f, 3.0f, 4.0f));
    body.SetConstraints(0);
    EXPECT_EQ(body.GetActor()->GetMassSpaceInertiaTensor(), physx::Vec3(2.0f, 3.0f, 4.0f));
}

TEST_F(RigidbodyTest, MassAndInertiaFollowTheSolidShapes)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    body.SetMass(6.0f);
    // A cube of side 2: I = m·(h² + h²)/3 with h = 1.
    const physx::Vec3 inertia = body.GetActor()->GetMassSpaceInertiaTensor();
    EXPECT_NEAR(inertia.x, 4.0f, 1e-5f);
    Get<BoxCollider>(body.GetGameObject()).SetIsTrigger(true);
    EXPECT_EQ(body.GetActor()->GetMassSpaceInertiaTensor(), physx::Vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(RigidbodyTest, ColliderShapesHangOnTheBodyAndTurnStaticWhenItGoes)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 1.0f, 0.0f));
    BoxCollider& box = Get<BoxCollider>(body.GetGameObject());
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(box.GetAttachedRigidbody(), &body);
    EXPECT_EQ(box.GetShape()->GetActor(), body.GetActor());
    EXPECT_EQ(box.GetShape()->GetSimulationFilterData().word2 & (kColliderDynamicActor | kColliderStaticActor),
              kColliderDynamicActor);

    DestroyObjectChecked(&body, true);
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(box.GetShape()->GetActor()->GetType(), physx::ActorType::kRigidStatic);
    EXPECT_EQ(box.GetShape()->GetActor()->GetGlobalPose().p, physx::Vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(RigidbodyTest, AChildsColliderFollowsItsParentsBodyOutAndBack)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    Transform& bodyTransform = TransformOf(body);
    GameObject& child = MakeObject<SphereCollider>(Vector3f(2.0f, 0.0f, 0.0f), "Child", &bodyTransform);
    SphereCollider& sphere = Get<SphereCollider>(child);
    EXPECT_EQ(sphere.GetAttachedRigidbody(), &body);
    EXPECT_EQ(sphere.GetShape()->GetLocalPose().p, physx::Vec3(2.0f, 0.0f, 0.0f));

    TransformOf(sphere).SetParent(nullptr, kWorldPositionStays);
    EXPECT_EQ(sphere.GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(sphere.GetShape()->GetActor()->GetType(), physx::ActorType::kRigidStatic);

    TransformOf(sphere).SetParent(&bodyTransform, kWorldPositionStays);
    EXPECT_EQ(sphere.GetAttachedRigidbody(), &body);
    EXPECT_EQ(body.GetActor()->GetNbShapes(), 2u);
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByItsTransformKeepsTheTargetBitUntilAScriptMovesIt)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetIsKinematic(true);
    TransformOf(body).SetPosition(Vector3f(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(body.GetStateBits() & Rigidbody::kTargetFromTransform, Rigidbody::kTargetFromTransform);
    physx::Transform target;
    ASSERT_TRUE(body.GetActor()->GetKinematicTarget(target));
    EXPECT_EQ(target.p, physx::Vec3(0.0f, 3.0f, 0.0f));

    body.MovePosition(Vector3f(1.0f, 3.0f, 0.0f));
    EXPECT_EQ(body.GetStateBits() & Rigidbody::kTargetFromTransform, 0u);
    ASSERT_TRUE(body.GetActor()->GetKinematicTarget(target));
    EXPECT_EQ(target.p, physx::Vec3(1.0f, 3.0f, 0.0f));
    EXPECT_EQ(body.GetActor()->GetGlobalPose().p, physx::Vec3(0.0f, 3.0f, 0.0f));
}
} // namespace

namespace
{
TEST_F(RigidbodyTest, TheModulesInterfaceReachesTheBodyAndTheCollidersBody)
{
    IPhysics* physics = PhysicsInterfaceInstance();
    ASSERT_NE(physics, nullptr);
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(physics->GetRigidbody(Get<BoxCollider>(body.GetGameObject())), &body);
    physics->SetUseGravity(body, false);
    EXPECT_FALSE(body.GetUseGravity());
    physics->SetIsKinematic(body, true);
    physics->MovePosition(body, Vector3f(0.0f, 2.0f, 0.0f));
    physx::Transform target;
    ASSERT_TRUE(body.GetActor()->GetKinematicTarget(target));
    EXPECT_EQ(target.p, physx::Vec3(0.0f, 2.0f, 0.0f));
    physics->SetPosition(body, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(body.GetActor()->GetGlobalPose().p, physx::Vec3(1.0f, 0.0f, 0.0f));
}
} // namespace

namespace
{
// A frame clock of 50 frames a second for the root motion's animation velocity.
class FiftyFramesASecond : public GameTimeService
{
public:
    FiftyFramesASecond() { SetGameTimeService(this); }
    ~FiftyFramesASecond() override { SetGameTimeService(nullptr); }
    double GetCurrentTime() override { return 0.0; }
    double GetFrameTime() override { return 0.0; }
    double GetFixedTime() override { return 0.0; }
    int32_t GetFrameCount() override { return 0; }
    float GetInvDeltaTime() override { return 50.0f; }
};

TEST_F(RigidbodyTest, RootMotionMovesABodyAtTheAnimationsSpeedWhateverItsMass)
{
    FiftyFramesASecond clock;
    for (const float mass : {1.0f, 10.0f})
    {
        Rigidbody& body = MakeBodyWithBox(Vector3f(mass * 10.0f, 10.0f, 0.0f));
        body.SetMass(mass);
        RootMotionData motion{Vector3f(0.02f, 0.01f, 0.0f), Quaternionf::Identity(), 0.0f, 0};
        MessageData data;
        data.type = FindTypeByName("RootMotionData");
        data.value = reinterpret_cast<intptr_t>(&motion);
        body.GetGameObject().SendMessageToComponents(kOnAnimatorMoveBuiltin, &data);
        EXPECT_EQ(motion.handled, 1);
        EXPECT_EQ(body.GetVelocity(), Vector3f(1.0f, 0.5f, 0.0f));
        // Without gravity's share: the animation's vertical speed survives the step.
        m_Manager->Simulate(0.02f);
        EXPECT_NEAR(body.GetVelocity().y, 0.5f, 1e-5f) << mass;

        body.SetIsKinematic(true);
        motion.handled = 0;
        body.ApplyRootMotion(motion);
        physx::Transform target;
        ASSERT_TRUE(body.GetActor()->GetKinematicTarget(target));
        EXPECT_NEAR(target.p.x, body.GetActor()->GetGlobalPose().p.x, 1e-6f);
    }
}
} // namespace
