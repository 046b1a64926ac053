#include "Platform/PhysX/RigidDynamic.h"

#include <cmath>

#include "Platform/PhysX/Scene.h"

namespace physx
{
namespace
{
constexpr float kDefaultWakeCounter = 0.4f;

bool NonNegative(float v)
{
    return std::isfinite(v) && v >= 0.0f;
}
} // namespace

RigidDynamic::RigidDynamic(const Transform& pose)
    : RigidActor(ActorType::kRigidDynamic, pose), m_WakeCounter(kDefaultWakeCounter)
{
}

bool RigidDynamic::ChangeAllowed() const
{
    return !m_Scene || m_Scene->ChangeAllowed("changing a body");
}

void RigidDynamic::SetGlobalPose(const Transform& pose, bool autowake)
{
    RigidActor::SetGlobalPose(pose, autowake);
    if (autowake && m_Pose == pose)
        WakeUp();
}

void RigidDynamic::SetMass(float mass)
{
    if (!ChangeAllowed())
        return;
    if (!NonNegative(mass))
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetMass: the mass must be zero or positive");
        return;
    }
    m_Mass = mass;
    m_InvMass = mass > 0.0f ? 1.0f / mass : 0.0f;
}

void RigidDynamic::SetMassSpaceInertiaTensor(const Vec3& inertia)
{
    if (!ChangeAllowed())
        return;
    if (!NonNegative(inertia.x) || !NonNegative(inertia.y) || !NonNegative(inertia.z))
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetMassSpaceInertiaTensor: components must be zero or positive");
        return;
    }
    m_Inertia = inertia;
    for (int i = 0; i < 3; ++i)
        m_InvInertia[i] = inertia[i] > 0.0f ? 1.0f / inertia[i] : 0.0f;
}

void RigidDynamic::SetCMassLocalPose(const Transform& pose)
{
    if (!ChangeAllowed())
        return;
    if (!pose.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetCMassLocalPose: the pose is not valid");
        return;
    }
    m_CMassLocalPose = pose;
}

void RigidDynamic::SetLinearVelocity(const Vec3& velocity, bool autowake)
{
    if (!ChangeAllowed())
        return;
    if (!velocity.IsFinite())
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetLinearVelocity: the velocity is not finite");
        return;
    }
    m_LinearVelocity = velocity;
    if (autowake && velocity != Vec3())
        WakeUp();
}

void RigidDynamic::SetAngularVelocity(const Vec3& velocity, bool autowake)
{
    if (!ChangeAllowed())
        return;
    if (!velocity.IsFinite())
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetAngularVelocity: the velocity is not finite");
        return;
    }
    m_AngularVelocity = velocity;
    if (autowake && velocity != Vec3())
        WakeUp();
}

void RigidDynamic::AddForce(const Vec3& force, ForceMode mode, bool autowake)
{
    if (!ChangeAllowed())
        return;
    if (!force.IsFinite())
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::AddForce: the force is not finite");
        return;
    }
    if (IsKinematic())
    {
        PHYSX_REPORT(kInvalidOperation, "RigidDynamic::AddForce: a kinematic body takes no forces");
        return;
    }
    switch (mode)
    {
    case ForceMode::kForce:
        m_Force += force;
        break;
    case ForceMode::kAcceleration:
        m_Force += force * m_Mass;
        break;
    case ForceMode::kImpulse:
        m_LinearVelocity += force * m_InvMass;
        break;
    case ForceMode::kVelocityChange:
        m_LinearVelocity += force;
        break;
    }
    if (autowake)
        WakeUp();
}

void RigidDynamic::SetLinearDamping(float damping)
{
    if (!ChangeAllowed())
        return;
    if (!NonNegative(damping))
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetLinearDamping: the damping must not be negative");
        return;
    }
    m_LinearDamping = damping;
}

void RigidDynamic::SetAngularDamping(float damping)
{
    if (!ChangeAllowed())
        return;
    if (!NonNegative(damping))
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetAngularDamping: the damping must not be negative");
        return;
    }
    m_AngularDamping = damping;
}

void RigidDynamic::SetMaxAngularVelocity(float value)
{
    if (!ChangeAllowed())
        return;
    if (!NonNegative(value))
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetMaxAngularVelocity: the value must not be negative");
        return;
    }
    m_MaxAngularVelocity = value;
}

void RigidDynamic::SetMaxDepenetrationVelocity(float value)
{
    if (!ChangeAllowed())
        return;
    if (!(value > 0.0f))
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetMaxDepenetrationVelocity: the value must be positive");
        return;
    }
    m_MaxDepenetrationVelocity = value;
}

void RigidDynamic::SetSolverIterationCounts(uint32_t positionIterations, uint32_t velocityIterations)
{
    if (!ChangeAllowed())
        return;
    if (positionIterations < 1 || positionIterations > 255 || velocityIterations < 1 || velocityIterations > 255)
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetSolverIterationCounts: counts must lie in 1..255");
        return;
    }
    m_PositionIterations = positionIterations;
    m_VelocityIterations = velocityIterations;
}

void RigidDynamic::WakeUp()
{
    if (!ChangeAllowed())
        return;
    m_Sleeping = false;
    m_WakeCounter = m_Scene ? m_Scene->GetWakeCounterResetValue() : kDefaultWakeCounter;
}

void RigidDynamic::Sleep()
{
    m_Sleeping = true;
    m_WakeCounter = 0.0f;
    m_LinearVelocity = Vec3();
    m_AngularVelocity = Vec3();
}

void RigidDynamic::SetRigidBodyFlag(RigidBodyFlag flag, bool value)
{
    if (!ChangeAllowed())
        return;
    const uint8_t old = m_BodyFlags;
    m_BodyFlags = value ? (m_BodyFlags | flag) : (m_BodyFlags & ~flag);
    if (!((old ^ m_BodyFlags) & kKinematicBody))
        return;
    m_HasTarget = false;
    // The pairs of a body that changes kind are filtered again: a kinematic body has no static pairs.
    for (Shape* shape : m_Shapes)
        shape->m_Refilter = true;
    if (!value)
        WakeUp();
}

void RigidDynamic::SetKinematicTarget(const Transform& target)
{
    if (!ChangeAllowed())
        return;
    if (!IsKinematic())
    {
        PHYSX_REPORT(kInvalidOperation, "RigidDynamic::SetKinematicTarget: the body is not kinematic");
        return;
    }
    if (!target.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "RigidDynamic::SetKinematicTarget: the target is not valid");
        return;
    }
    m_Target = target;
    m_HasTarget = true;
    m_Sleeping = false;
}

bool RigidDynamic::GetKinematicTarget(Transform& target) const
{
    if (!m_HasTarget)
        return false;
    target = m_Target;
    return true;
}
} // namespace physx
