#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Physics/IntrusiveList.h"

namespace physx
{
class RigidDynamic;
}

class Collider;
class Rigidbody;
class Transform;
struct RootMotionData;

// Bits of m_Constraints.
enum RigidbodyConstraints : int32_t
{
    kFreezePositionX = 0x2,
    kFreezePositionY = 0x4,
    kFreezePositionZ = 0x8,
    kFreezeRotationX = 0x10,
    kFreezeRotationY = 0x20,
    kFreezeRotationZ = 0x40,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

enum RigidbodyInterpolation : uint8_t
{
    kInterpolateNone = 0,
    kInterpolate = 1,
    kExtrapolate = 2,
};

// How AddForce's vector acts; the values are the scripts' and the stored data's.
enum RigidbodyForceMode : int32_t
{
    kForceModeForce = 0,
    kForceModeImpulse = 1,
    kForceModeVelocityChange = 2,
    kForceModeAcceleration = 5,
};

// The pose a body had at the last fixed step, so frames between steps can blend towards the current one.
struct RigidbodyInterpolationRecord
{
    explicit RigidbodyInterpolationRecord(Rigidbody* body) : link(this), owner(body) {}

    IntrusiveLink<RigidbodyInterpolationRecord> link;
    Vector3f previousPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf previousRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    Rigidbody* owner;
    // Set by every teleport; a body is blended only once a fixed step recorded a previous pose.
    int32_t reset = 1;
};

// Makes its game object a dynamic body: it owns one engine actor, on which the colliders of the game
// object and of its descendants hang their shapes. The physics manager steps it, writes it back and
// blends it between steps. Main thread.
class Rigidbody : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(Rigidbody)

public:
    static constexpr int32_t kClassID = 54;
    static constexpr int kFieldVersion = 2;
    // The kinematic target of this step came from the transform, so the step must not write it back.
    static constexpr uint32_t kTargetFromTransform = 0x1;

    Rigidbody(MemLabel label, ObjectCreationMode creationMode);
    ~Rigidbody() override;

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void CleanupBeforeDestroy() override;
    void SupportedMessagesChanged(int32_t mask) override;
    void OnDeactivate(DeactivateOperation operation) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void Create(bool addToScene);
    void DestroyActor(bool recreateColliders);
    void UpdateMassDistribution();

    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetDrag(float drag);
    float GetDrag() const { return m_Drag; }
    void SetAngularDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetUseGravity(bool useGravity);
    bool GetUseGravity() const { return m_UseGravity != 0; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic != 0; }
    void SetConstraints(int32_t constraints);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int32_t mode);
    int32_t GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetDetectCollisions(bool detect);
    bool GetDetectCollisions() const { return m_DetectCollisions != 0; }
    void SetInterpolation(RigidbodyInterpolation interpolation);
    RigidbodyInterpolation GetInterpolation() const { return static_cast<RigidbodyInterpolation>(m_Interpolate); }

    void SetVelocity(const Vector3f& velocity);
    Vector3f GetVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetCenterOfMass(const Vector3f& center);
    void SetInertiaTensor(const Vector3f& tensor);
    void SetInertiaTensorRotation(const Quaternionf& rotation);
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void AddForce(const Vector3f& force, RigidbodyForceMode mode);

    void SetPoseFromTransform();
    void TransformChanged(uint32_t mask);
    // The animator's root motion: a kinematic body moves by it, another takes its velocity, keeping the
    // share of its vertical velocity the gravity weight gives.
    void ApplyRootMotion(RootMotionData& motion);
    void WakeIfSleeping();

    physx::RigidDynamic* GetActor() const { return m_Actor; }
    bool IsInScene() const { return m_InScene != 0; }
    uint32_t GetStateBits() const { return m_StateBits; }
    void ClearStateBits(uint32_t bits) { m_StateBits &= ~bits; }
    RigidbodyInterpolationRecord* GetInterpolationRecord() const { return m_InterpolationRecord; }
    IntrusiveLink<Rigidbody>& GetOrderingLink() { return m_OrderingLink; }
    Transform& GetTransform() const;

private:
    void UpdateInterpolationRegistration();
    void CollectColliders(Collider** colliders, uint32_t& count, uint32_t capacity) const;
    void SetKinematicTargetPosition(const Vector3f& position);
    void SetKinematicTargetRotation(const Quaternionf& rotation);
    void ResetInterpolation();
    // The tensor a script set, kept apart from the actor's, which a rotation freeze zeroes per axis.
    void ApplySetInertiaTensor();

    IntrusiveLink<Rigidbody> m_OrderingLink;
    physx::RigidDynamic* m_Actor = nullptr;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    uint8_t m_InScene = 0;
    uint8_t m_AutomaticInertiaTensor = 1;
    uint8_t m_AutomaticCenterOfMass = 1;
    uint8_t m_UseGravity = 1;
    uint8_t m_IsKinematic = 0;
    int32_t m_Constraints = 0;
    int32_t m_CollisionDetection = 0;
    int32_t m_AppliedCollisionDetection = 0;
    uint8_t m_DetectCollisions = 1;
    uint8_t m_AppliedDetectCollisions = 1;
    uint8_t m_Interpolate = kInterpolateNone;
    uint32_t m_StateBits = 0;
    RigidbodyInterpolationRecord* m_InterpolationRecord = nullptr;
    Vector3f m_SetInertiaTensor = Vector3f(1.0f, 1.0f, 1.0f);
};

// A quaternion of four finite components whose length is within 0.01 of 1.
bool IsUnitQuaternion(const Quaternionf& q);
