// The body's pose, velocities and forces: what scripts, transforms and root motion do to it.
#include <cmath>

#include "Platform/PhysX/RigidDynamic.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/RootMotionData.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/GameTimeService.h"
#include "Runtime/Physics/EngineMath.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Transform/Transform.h"

namespace rigidbodymotiondetail
{
constexpr uint32_t kPositionChanged = 0x1;
constexpr uint32_t kRotationChanged = 0x2;
constexpr uint32_t kScaleChanged = 0x8;
constexpr uint32_t kChangedByAnimation = 0x20;
const char kNotUnitRotation[] = "Rotation quaternions must be unit length.";
const char kNotFiniteInput[] = "Rigidbody input must be finite: the call was ignored.";

Vector3f Freeze(const Vector3f& v, int32_t constraints, int32_t xBit)
{
    return Vector3f((constraints & xBit) != 0 ? 0.0f : v.x, (constraints & (xBit << 1)) != 0 ? 0.0f : v.y,
                    (constraints & (xBit << 2)) != 0 ? 0.0f : v.z);
}
} // namespace rigidbodymotiondetail

namespace rmd = rigidbodymotiondetail;

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (!IsFiniteVector(velocity))
    {
        ErrorStringObject(rmd::kNotFiniteInput, GetInstanceID());
        return;
    }
    if (m_Actor != nullptr)
        m_Actor->SetLinearVelocity(ToPhysics(rmd::Freeze(velocity, m_Constraints, kFreezePositionX)), true);
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromPhysics(m_Actor->GetLinearVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (!IsFiniteVector(velocity))
    {
        ErrorStringObject(rmd::kNotFiniteInput, GetInstanceID());
        return;
    }
    if (m_Actor != nullptr)
        m_Actor->SetAngularVelocity(ToPhysics(rmd::Freeze(velocity, m_Constraints, kFreezeRotationX)), true);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromPhysics(m_Actor->GetAngularVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::ResetInterpolation()
{
    if (m_InterpolationRecord != nullptr)
        m_InterpolationRecord->reset = 1;
}

void Rigidbody::SetKinematicTargetPosition(const Vector3f& position)
{
    if (m_InScene == 0)
        return;
    physx::Transform target;
    if (!m_Actor->GetKinematicTarget(target))
        target = m_Actor->GetGlobalPose();
    target.p = ToPhysics(position);
    m_Actor->SetKinematicTarget(target);
}

void Rigidbody::SetKinematicTargetRotation(const Quaternionf& rotation)
{
    if (m_InScene == 0)
        return;
    physx::Transform target;
    if (!m_Actor->GetKinematicTarget(target))
        target = m_Actor->GetGlobalPose();
    target.q = ToPhysics(rotation);
    m_Actor->SetKinematicTarget(target);
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (!IsFiniteVector(position))
    {
        ErrorStringObject(rmd::kNotFiniteInput, GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    physx::Transform pose = m_Actor->GetGlobalPose();
    pose.p = ToPhysics(position);
    if (m_Actor->IsKinematic())
    {
        SetKinematicTargetPosition(position);
        m_StateBits &= ~kTargetFromTransform;
    }
    else
    {
        ResetInterpolation();
    }
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        ErrorStringObject(rmd::kNotUnitRotation, GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    // Within the unit test's tolerance, but the engine takes only normalised rotations.
    const Quaternionf unit = Normalize(rotation);
    physx::Transform pose = m_Actor->GetGlobalPose();
    pose.q = ToPhysics(unit);
    if (m_Actor->IsKinematic())
    {
        SetKinematicTargetRotation(unit);
        m_StateBits &= ~kTargetFromTransform;
    }
    else
    {
        ResetInterpolation();
    }
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::MovePosition(const Vector3f& position)
{
    if (!IsFiniteVector(position))
    {
        ErrorStringObject(rmd::kNotFiniteInput, GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    if (m_Actor->IsKinematic())
    {
        SetKinematicTargetPosition(position);
        m_StateBits &= ~kTargetFromTransform;
        return;
    }
    physx::Transform pose = m_Actor->GetGlobalPose();
    pose.p = ToPhysics(position);
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        ErrorStringObject(rmd::kNotUnitRotation, GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    const Quaternionf unit = Normalize(rotation);
    if (m_Actor->IsKinematic())
    {
        SetKinematicTargetRotation(unit);
        m_StateBits &= ~kTargetFromTransform;
        return;
    }
    physx::Transform pose = m_Actor->GetGlobalPose();
    pose.q = ToPhysics(unit);
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::AddForce(const Vector3f& force, RigidbodyForceMode mode)
{
    if (!IsFiniteVector(force))
    {
        ErrorStringObject(rmd::kNotFiniteInput, GetInstanceID());
        return;
    }
    if (m_Actor == nullptr || m_InScene == 0 || force == Vector3f(0.0f, 0.0f, 0.0f) || m_Actor->IsKinematic())
        return;
    physx::ForceMode engineMode = physx::ForceMode::kForce;
    Vector3f applied = force;
    switch (mode)
    {
    case kForceModeImpulse:
        engineMode = physx::ForceMode::kImpulse;
        break;
    case kForceModeVelocityChange:
        engineMode = physx::ForceMode::kImpulse;
        applied = force * m_Mass;
        break;
    case kForceModeAcceleration:
        applied = force * m_Mass;
        break;
    default:
        break;
    }
    m_Actor->AddForce(ToPhysics(applied), engineMode, true);
}

void Rigidbody::SetPoseFromTransform()
{
    if (m_Actor == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetTransform().GetPositionAndRotation(position, rotation);
    const physx::Transform pose(ToPhysics(position), ToPhysics(Normalize(rotation)));
    if (m_Actor->IsKinematic())
    {
        if (m_InScene != 0)
            m_Actor->SetKinematicTarget(pose);
        m_StateBits |= kTargetFromTransform;
    }
    m_Actor->SetGlobalPose(pose, true);
}

void Rigidbody::TransformChanged(uint32_t mask)
{
    if (m_Actor == nullptr)
        return;
    const bool kinematic = m_Actor->IsKinematic();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!kinematic && manager != nullptr && !manager->GetColliderTransformMessages() && !m_Actor->IsSleeping())
        return;
    Vector3f position;
    Quaternionf rotation;
    GetTransform().GetPositionAndRotation(position, rotation);
    physx::Transform pose = m_Actor->GetGlobalPose();
    const bool both = (mask & rmd::kPositionChanged) != 0 && (mask & rmd::kRotationChanged) != 0;
    const bool fromAnimation = (mask & rmd::kChangedByAnimation) != 0;
    if (both || (mask & rmd::kScaleChanged) != 0)
        pose = physx::Transform(ToPhysics(position), ToPhysics(Normalize(rotation)));
    else if ((mask & rmd::kRotationChanged) != 0)
        pose.q = ToPhysics(Normalize(rotation));
    else if ((mask & rmd::kPositionChanged) != 0)
        pose.p = ToPhysics(position);
    else
        return;
    if (kinematic)
    {
        if (!fromAnimation)
            m_Actor->SetGlobalPose(pose, true);
        if (m_InScene != 0)
        {
            physx::Transform target;
            if (!m_Actor->GetKinematicTarget(target))
                target = m_Actor->GetGlobalPose();
            if (both || (mask & rmd::kScaleChanged) != 0)
                target = pose;
            else if ((mask & rmd::kRotationChanged) != 0)
                target.q = pose.q;
            else
                target.p = pose.p;
            m_Actor->SetKinematicTarget(target);
        }
        m_StateBits |= kTargetFromTransform;
        return;
    }
    m_Actor->SetGlobalPose(pose, true);
    ResetInterpolation();
}

void Rigidbody::ApplyRootMotion(RootMotionData& motion)
{
    if (m_Actor == nullptr || motion.handled != 0)
        return;
    if (m_Actor->IsKinematic())
    {
        SetPosition(FromPhysics(m_Actor->GetGlobalPose().p) + motion.deltaPosition);
        SetRotation(motion.targetRotation);
        motion.handled = 1;
        return;
    }
    GameTimeService* time = GetGameTimeService();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    const physx::Quat q = m_Actor->GetGlobalPose().q;
    const physx::Vec3 current = q.RotateInv(m_Actor->GetLinearVelocity());
    const physx::Vec3 animated = q.RotateInv(ToPhysics(motion.deltaPosition * inverseDelta));
    const float weight = motion.gravityWeight;
    const physx::Vec3 blended(animated.x, weight * current.y + (1.0f - weight) * animated.y, animated.z);
    // As an acceleration, so that the share of gravity the animation replaces does not depend on the mass.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!m_Actor->GetGravityDisabled() && manager != nullptr)
        AddForce(-(1.0f - weight) * manager->GetGravity(), kForceModeAcceleration);
    SetVelocity(FromPhysics(q.Rotate(blended)));
    MoveRotation(motion.targetRotation);
    motion.handled = 1;
}
