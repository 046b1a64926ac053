#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Physics2D/Components/IntrusiveList2D.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"

struct RootMotionData;
class b2Joint;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

enum RigidbodyType2D : int32_t
{
    kRigidbodyType2DDynamic = 0,
    kRigidbodyType2DKinematic = 1,
    kRigidbodyType2DStatic = 2,
};

enum RigidbodyInterpolation2D : int32_t
{
    kRigidbodyInterpolation2DNone = 0,
    kRigidbodyInterpolation2DInterpolate = 1,
    kRigidbodyInterpolation2DExtrapolate = 2,
};

enum RigidbodySleepMode2D : int32_t
{
    kRigidbodySleepMode2DNeverSleep = 0,
    kRigidbodySleepMode2DStartAwake = 1,
    kRigidbodySleepMode2DStartAsleep = 2,
};

enum CollisionDetectionMode2D : int32_t
{
    kCollisionDetectionMode2DDiscrete = 0,
    kCollisionDetectionMode2DContinuous = 1,
};

enum RigidbodyConstraints2D : int32_t
{
    kRigidbodyConstraints2DFreezePositionX = 1,
    kRigidbodyConstraints2DFreezePositionY = 2,
    kRigidbodyConstraints2DFreezeRotation = 4,
};

// A world pose of a body's transform.
struct Rigidbody2DPose
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf::Identity();
};

// What the fixed step and the interpolation pass keep of a body between steps: the pose before and
// after the last step, the pose last written to or read from the transform, and the velocities a
// kinematic move replaced for its one step.
struct Rigidbody2DMotionState
{
    explicit Rigidbody2DMotionState(Rigidbody2D* body) : link(this), owner(body) {}

    IntrusiveLink2D<Rigidbody2DMotionState> link;
    Rigidbody2D* owner;
    Rigidbody2DPose previousPose;
    Rigidbody2DPose writtenPose;
    Rigidbody2DPose latestPose;
    Vector2f savedLinearVelocity = Vector2f(0.0f, 0.0f);
    float savedAngularVelocity = 0.0f;
    bool writingTransform = false;
    bool previousPoseValid = false;
    bool movePositionPending = false;
    bool moveRotationPending = false;
};

// Makes its game object a body of the 2D world: it owns one solver body while the object is active,
// mirrors its stored settings into it, follows its transform, and moves kinematically for one fixed
// step at a time. Colliders on the object and its descendants hang their shapes on the nearest one.
// Main thread.
class Rigidbody2D final : public Tessaly::Component, public b2BodyMassOwner
{
    TESSALY_DECLARE_OBJECT_CLASS(Rigidbody2D)

public:
    static constexpr int32_t kClassID = 50;
    static constexpr int kFieldVersion = 4;

    Rigidbody2D(MemLabel label, ObjectCreationMode creationMode);
    ~Rigidbody2D() override;

    void ResetToDefaults() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void OnDeactivate(DeactivateOperation operation) override;
    void CleanupBeforeDestroy() override;

    // Versions 3 and lower stored m_IsKinematic, versions 1 and lower m_FixedAngle.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    bool UsesAutoMass() const override { return m_UseAutoMass; }
    float GetMass() const override { return m_Mass; }
    void StoreAutoMass(float mass) override { m_Mass = mass; }
    // Refused under auto mass; clamped to [0.0001, 1000000].
    void SetMass(float mass);
    bool GetExplicitInertia(float*) const override { return false; }
    bool GetExplicitCentreOfMass(b2Vector2*) const override { return false; }
    void RebuildPositionConstraints() override { ApplyBodyConstraints(false); }

    // Without force an unchanged type does nothing.
    void SetBodyType(int32_t bodyType, bool force);
    int32_t GetBodyType() const { return m_BodyType; }
    bool IsStaticType() const { return m_BodyType >= kRigidbodyType2DStatic; }
    bool GetSimulated() const { return m_Simulated; }
    bool GetUseFullKinematicContacts() const { return m_UseFullKinematicContacts; }
    void SetUseFullKinematicContacts(bool full) { m_UseFullKinematicContacts = full; }
    void SetUseAutoMass(bool useAutoMass) { m_UseAutoMass = useAutoMass; }
    float GetGravityScale() const { return m_GravityScale; }
    // An equal scale (within 0.000001) neither writes nor wakes.
    void SetGravityScale(float gravityScale);
    void SetSleepingMode(int32_t mode);
    void SetBodySleeping(bool sleep);
    int32_t GetInterpolation() const { return m_Interpolate; }
    // The manager's interpolated list takes the body in, or lets it go, at the next fixed step.
    void SetInterpolation(int32_t interpolation);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetConstraints(int32_t constraints);
    const PPtr<PhysicsMaterial2D>& GetMaterial() const { return m_Material; }
    // The attached colliders take the new material unless they have their own.
    void SetMaterial(const PPtr<PhysicsMaterial2D>& material);

    // Kinematic moves through the velocity for exactly one fixed step; a static body refuses them.
    void MovePosition(const Vector2f& position);
    void MoveRotation(float degrees);
    void RestoreAfterMovePosition();
    void RestoreAfterMoveRotation();
    void AddForce(const Vector2f& force);
    // The animator's root motion of this frame, unless another receiver handled it: a kinematic body is
    // placed, a dynamic one takes the motion's velocity (its own vertical share by the gravity weight).
    void ApplyRootMotion(RootMotionData& motion);

    // (0, 0) for a static type; the velocity before a pending MovePosition.
    Vector2f GetBodyLinearVelocity() const;
    bool IsBodySleeping2D() const { return m_Body != nullptr && !m_Body->IsAwake(); }
    b2RigidBody* GetBody() const { return m_Body; }
    b2Joint* GetFreezeJoint(int axis) const { return axis == 0 ? m_FreezeXJoint : m_FreezeYJoint; }
    Rigidbody2DMotionState& GetMotionState() { return m_MotionState; }
    IntrusiveLink2D<Rigidbody2D>& GetDepthLink() { return m_DepthLink; }

    // The colliders whose shapes hang on the body, by address, appended; answers how many.
    int32_t CollectAttachedColliders(dynamic_array<Collider2D*>& colliders) const;
    // Refreshes the attached colliders' filters and wakes what they touch.
    void ReattachColliders();
    void TransformChanged(uint32_t flags);
    // The body's pose was not finite: back to the origin, at rest, logged once for this body.
    void ResetBodyAfterInvalidPose();

    // The nearest active Rigidbody2D from the object upwards that is not the excluded one.
    static Rigidbody2D* FindRigidbody2DInParents(GameObject& gameObject, const Rigidbody2D* excluded);

private:
    void CreateBody2D();
    void DestroyBody2D();
    void FillBodyDef(b2RigidBodyDef& def) const;
    b2BodyKind KindForType() const;
    void ApplyBodyConstraints(bool destroyOnly);
    void DestroyFreezeJoints();
    void ForgetInterpolationStart();
    void RecreateChildColliders();
    Transform* GetTransformPtr() const;
    bool IsInActiveHierarchy() const;

    int32_t m_BodyType = kRigidbodyType2DDynamic;
    bool m_Simulated = true;
    bool m_UseFullKinematicContacts = false;
    bool m_UseAutoMass = false;
    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    PPtr<PhysicsMaterial2D> m_Material;
    int32_t m_Interpolate = kRigidbodyInterpolation2DNone;
    int32_t m_SleepingMode = kRigidbodySleepMode2DStartAwake;
    int32_t m_CollisionDetection = kCollisionDetectionMode2DDiscrete;
    int32_t m_Constraints = 0;

    b2RigidBody* m_Body = nullptr;
    b2Joint* m_FreezeXJoint = nullptr;
    b2Joint* m_FreezeYJoint = nullptr;
    bool m_InvalidPoseReported = false;
    IntrusiveLink2D<Rigidbody2D> m_DepthLink;
    Rigidbody2DMotionState m_MotionState;
};

// 2·atan2(sign(w)·z, |w|): the angle about z of a rotation, in radians.
float ZAngleOfRotation(const Quaternionf& rotation);
