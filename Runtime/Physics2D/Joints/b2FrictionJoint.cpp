#include "Runtime/Physics2D/Joints/b2FrictionJoint.h"

#include <algorithm>

#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

b2FrictionJoint::b2FrictionJoint(const b2FrictionJointDef& def)
    : b2AnchoredJoint(def, def.localAnchorA, def.localAnchorB), m_MaxForce(def.maxForce), m_MaxTorque(def.maxTorque)
{
}

void b2FrictionJoint::DumpDefinition() const
{
    DumpHead("b2FrictionJointDef");
    DumpVector("localAnchorA", m_LocalAnchorA);
    DumpVector("localAnchorB", m_LocalAnchorB);
    DumpFloat("maxForce", m_MaxForce);
    DumpFloat("maxTorque", m_MaxTorque);
    DumpTail();
}

void b2FrictionJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    m_RA = b2Rotate(b2Rotation(context.positions[m_IndexA].angle), m_LocalAnchorA - m_LocalCentreA);
    m_RB = b2Rotate(b2Rotation(context.positions[m_IndexB].angle), m_LocalAnchorB - m_LocalCentreB);
    m_LinearMass = b2PointMass(mA, mB, iA, iB, m_RA, m_RB).Inverse();
    m_AngularMass = b2InvertPositive(iA + iB);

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

void b2FrictionJoint::SolveVelocity(const b2SolverContext& context)
{
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);
    const float h = context.step.dt;
    {
        float impulse = -m_AngularMass * (wB - wA);
        const float old = m_AngularImpulse;
        const float maxImpulse = h * m_MaxTorque;
        m_AngularImpulse = std::clamp(m_AngularImpulse + impulse, -maxImpulse, maxImpulse);
        impulse = m_AngularImpulse - old;
        wA -= iA * impulse;
        wB += iB * impulse;
    }
    {
        const b2Vector2 Cdot = vB + b2Cross(wB, m_RB) - vA - b2Cross(wA, m_RA);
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
