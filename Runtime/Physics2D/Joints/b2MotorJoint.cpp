#include "Runtime/Physics2D/Joints/b2MotorJoint.h"

#include <algorithm>

#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

b2MotorJoint::b2MotorJoint(const b2MotorJointDef& def)
    : b2Joint(def), m_LinearOffset(def.linearOffset), m_AngularOffset(def.angularOffset), m_MaxForce(def.maxForce),
      m_MaxTorque(def.maxTorque), m_CorrectionFactor(def.correctionFactor)
{
}

b2Vector2 b2MotorJoint::AnchorOnA() const
{
    return bodyA->transform.position;
}

b2Vector2 b2MotorJoint::AnchorOnB() const
{
    return bodyB->transform.position;
}

void b2MotorJoint::DumpDefinition() const
{
    DumpHead("b2MotorJointDef");
    DumpVector("linearOffset", m_LinearOffset);
    DumpFloat("angularOffset", m_AngularOffset);
    DumpFloat("maxForce", m_MaxForce);
    DumpFloat("maxTorque", m_MaxTorque);
    DumpFloat("correctionFactor", m_CorrectionFactor);
    DumpTail();
}

void b2MotorJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    const b2Vector2 cA = context.positions[m_IndexA].centre;
    const float aA = context.positions[m_IndexA].angle;
    const b2Vector2 cB = context.positions[m_IndexB].centre;
    const float aB = context.positions[m_IndexB].angle;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    const b2Rotation qA(aA);
    // The lever arms of the body origins.
    m_RA = b2Rotate(qA, -m_LocalCentreA);
    m_RB = b2Rotate(b2Rotation(aB), -m_LocalCentreB);
    m_LinearMass = b2PointMass(mA, mB, iA, iB, m_RA, m_RB).Inverse();
    m_AngularMass = b2InvertPositive(iA + iB);
    m_LinearError = cB + m_RB - cA - m_RA - b2Rotate(qA, m_LinearOffset);
    m_AngularError = aB - aA - m_AngularOffset;

    if (context.step.warmStarting)
    {
        m_LinearImpulse *= context.step.dtRatio;
        m_AngularImpulse *= context.step.dtRatio;
        const b2Vector2 P = m_LinearImpulse;
        ApplyImpulse(vA, wA, vB, wB, P, b2Cross(m_RA, P) + m_AngularImpulse, b2Cross(m_RB, P) + m_AngularImpulse);
    }
    else
    {
        m_LinearImpulse = {0.0f, 0.0f};
        m_AngularImpulse = 0.0f;
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

void b2MotorJoint::SolveVelocity(const b2SolverContext& context)
{
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);
    const float h = context.step.dt;
    const float correction = context.step.inverseDt * m_CorrectionFactor;
    {
        const float Cdot = wB - wA + correction * m_AngularError;
        float impulse = -m_AngularMass * Cdot;
        const float old = m_AngularImpulse;
        const float maxImpulse = h * m_MaxTorque;
        m_AngularImpulse = std::clamp(m_AngularImpulse + impulse, -maxImpulse, maxImpulse);
        impulse = m_AngularImpulse - old;
        wA -= iA * impulse;
        wB += iB * impulse;
    }
    {
        const b2Vector2 Cdot = vB + b2Cross(wB, m_RB) - vA - b2Cross(wA, m_RA) + correction * m_LinearError;
        const b2Vector2 old = m_LinearImpulse;
        m_LinearImpulse += -b2Multiply(m_LinearMass, Cdot);
        const float maxImpulse = h * m_MaxForce;
        if (b2LengthSquared(m_LinearImpulse) > maxImpulse * maxImpulse)
            m_LinearImpulse = maxImpulse * b2NormalizedOrRaw(m_LinearImpulse);
        const b2Vector2 impulse = m_LinearImpulse - old;
        ApplyImpulse(vA, wA, vB, wB, impulse, b2Cross(m_RA, impulse), b2Cross(m_RB, impulse));
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}
