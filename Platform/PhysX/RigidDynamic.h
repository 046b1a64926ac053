#pragma once
#include "Platform/PhysX/RigidActor.h"

namespace physx
{
enum class ForceMode : uint8_t
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kAcceleration = 3,
};

enum RigidBodyFlag : uint8_t
{
    // Moved only by targets and poses, never by forces or contacts.
    kKinematicBody = 0x1,
    // Swept against the shapes its pairs mark for continuous detection, so it cannot tunnel through them.
    kContinuousCollision = 0x2,
};

// A body the step moves. The mass frame (centre of mass and principal axes) sits at the centre-of-mass
// local pose; inertia is given about those axes, and a zero component locks rotation about its axis.
//
// Each step integrates by semi-implicit Euler with implicit damping:
//   v ← (v + (g + F/m)·dt) / (1 + linearDamping·dt),  ω ← (ω + I⁻¹τ·dt) / (1 + angularDamping·dt),
//   then contacts change v and ω, then x ← x + v·dt and q ← normalise(q + ½·(ω, 0)·q·dt).
// So from rest under gravity alone, after n steps v = n·g·dt and x = x₀ + g·dt²·n(n+1)/2.
//
// A body sleeps when its mass-normalised kinetic energy ½|v|² + ½ωᵀIω/m stays below the sleep threshold
// for as long as the wake counter lasts; the scene wakes it again on contact with an awake body.
class RigidDynamic final : public RigidActor
{
public:
    explicit RigidDynamic(const Transform& pose);

    void SetGlobalPose(const Transform& pose, bool autowake = true) override;

    float GetMass() const { return m_Mass; }
    float GetInvMass() const { return m_InvMass; }
    // Zero or positive and finite; zero is an infinite mass.
    void SetMass(float mass);
    const Vec3& GetMassSpaceInertiaTensor() const { return m_Inertia; }
    void SetMassSpaceInertiaTensor(const Vec3& inertia);
    Vec3 GetMassSpaceInvInertiaTensor() const { return m_InvInertia; }
    const Transform& GetCMassLocalPose() const { return m_CMassLocalPose; }
    void SetCMassLocalPose(const Transform& pose);

    const Vec3& GetLinearVelocity() const { return m_LinearVelocity; }
    const Vec3& GetAngularVelocity() const { return m_AngularVelocity; }
    void SetLinearVelocity(const Vec3& velocity, bool autowake = true);
    void SetAngularVelocity(const Vec3& velocity, bool autowake = true);
    // Forces act over the next step and are then cleared; impulses change the velocity at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::kForce, bool autowake = true);

    float GetLinearDamping() const { return m_LinearDamping; }
    float GetAngularDamping() const { return m_AngularDamping; }
    void SetLinearDamping(float damping);
    void SetAngularDamping(float damping);
    float GetMaxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float value);
    float GetMaxDepenetrationVelocity() const { return m_MaxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float value);

    void SetSolverIterationCounts(uint32_t positionIterations, uint32_t velocityIterations = 1);
    uint32_t GetPositionIterations() const { return m_PositionIterations; }
    uint32_t GetVelocityIterations() const { return m_VelocityIterations; }
    float GetSleepThreshold() const { return m_SleepThreshold; }
    void SetSleepThreshold(float threshold) { m_SleepThreshold = threshold; }
    float GetWakeCounter() const { return m_WakeCounter; }
    bool IsSleeping() const { return m_Sleeping; }
    void WakeUp();

    bool GetGravityDisabled() const { return m_GravityDisabled; }
    void SetGravityDisabled(bool disabled) { m_GravityDisabled = disabled; }
    uint8_t GetRigidBodyFlags() const { return m_BodyFlags; }
    void SetRigidBodyFlag(RigidBodyFlag flag, bool value);
    bool IsKinematic() const { return (m_BodyFlags & kKinematicBody) != 0; }

    // The pose a kinematic body reaches at the end of the next step; false without one.
    void SetKinematicTarget(const Transform& target);
    bool GetKinematicTarget(Transform& target) const;
    bool HasKinematicTarget() const { return m_HasTarget; }

private:
    friend class Scene;

    // Step state, kept by the scene.
    Vec3 m_Force;
    bool m_HasTarget = false;
    Transform m_Target;
    bool m_Sleeping = false;
    float m_WakeCounter;
    void SetPoseFromStep(const Transform& pose) { m_Pose = pose; }
    void SetVelocitiesFromStep(const Vec3& linear, const Vec3& angular)
    {
        m_LinearVelocity = linear;
        m_AngularVelocity = angular;
    }
    void Sleep();

    bool ChangeAllowed() const;

    float m_Mass = 1.0f;
    float m_InvMass = 1.0f;
    Vec3 m_Inertia{1.0f, 1.0f, 1.0f};
    Vec3 m_InvInertia{1.0f, 1.0f, 1.0f};
    Transform m_CMassLocalPose;
    Vec3 m_LinearVelocity;
    Vec3 m_AngularVelocity;
    float m_LinearDamping = 0.0f;
    float m_AngularDamping = 0.05f;
    float m_MaxAngularVelocity = 7.0f;
    float m_MaxDepenetrationVelocity = 1e32f;
    uint32_t m_PositionIterations = 4;
    uint32_t m_VelocityIterations = 1;
    float m_SleepThreshold = 0.005f;
    bool m_GravityDisabled = false;
    uint8_t m_BodyFlags = 0;
};
} // namespace physx
