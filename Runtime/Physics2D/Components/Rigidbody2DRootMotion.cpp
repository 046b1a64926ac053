#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/RootMotionData.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace rigidbody2drootmotiondetail
{
// The rotation's turn about z, in radians, taken the short way whichever sign w has.
float TurnAboutZ(const Quaternionf& rotation)
{
    const float sign = rotation.w < 0.0f ? -1.0f : 1.0f;
    return 2.0f * std::atan2(sign * rotation.z, std::fabs(rotation.w));
}

Vector3f Multiply(const Matrix3x3f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}

Vector3f MultiplyTransposed(const Matrix3x3f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(1, 0) * v.y + m.Get(2, 0) * v.z,
                    m.Get(0, 1) * v.x + m.Get(1, 1) * v.y + m.Get(2, 1) * v.z,
                    m.Get(0, 2) * v.x + m.Get(1, 2) * v.y + m.Get(2, 2) * v.z);
}
} // namespace rigidbody2drootmotiondetail

void Rigidbody2D::ApplyRootMotion(RootMotionData& motion)
{
    namespace rm = rigidbody2drootmotiondetail;
    if (m_Body == nullptr || IsStaticType() || motion.handled != 0)
        return;
    if (m_BodyType == kRigidbodyType2DKinematic)
    {
        const b2Vector2 target = m_Body->transform.position + b2Vector2(motion.deltaPosition.x, motion.deltaPosition.y);
        m_Body->PlaceBody(target, rm::TurnAboutZ(motion.targetRotation));
    }
    else
    {
        const float weight = motion.gravityWeight;
        // The share of gravity the animation replaces, as a force of mass × acceleration.
        if (const Physics2DSettings* settings = GetPhysics2DSettingsPtr(); settings != nullptr && m_GravityScale > 0.0f)
        {
            const Vector2f& gravity = settings->GetGravity();
            AddForce(gravity * (m_GravityScale * m_Mass * -(1.0f - weight)));
        }
        Matrix3x3f rotation;
        QuaternionToMatrix(static_cast<Transform*>(GetGameObject().FindTransform())->GetRotation(), rotation);
        const Vector2f current = m_MotionState.movePositionPending
                                     ? m_MotionState.savedLinearVelocity
                                     : Vector2f(m_Body->linearVelocity.x, m_Body->linearVelocity.y);
        const TimeManager* time = GetTimeManager();
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const Vector3f animatedLocal = rm::MultiplyTransposed(rotation, motion.deltaPosition * inverseDelta);
        const Vector3f currentLocal = rm::MultiplyTransposed(rotation, Vector3f(current.x, current.y, 0.0f));
        const Vector3f blended(animatedLocal.x, weight * currentLocal.y + (1.0f - weight) * animatedLocal.y,
                               animatedLocal.z);
        const Vector3f velocity = rm::Multiply(rotation, blended);
        if (velocity.x != 0.0f || velocity.y != 0.0f)
            WakeBody(m_Body);
        m_Body->linearVelocity = b2Vector2(velocity.x, velocity.y);
        MoveRotation(rm::TurnAboutZ(motion.targetRotation) * 57.29578f);
    }
    WakeBody(m_Body);
    motion.handled = 1;
}
