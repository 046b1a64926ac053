#include "Runtime/Physics2D/Joints/b2RopeJoint.h"

#include <algorithm>

#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

b2RopeJoint::b2RopeJoint(const b2RopeJointDef& def)
    : b2AnchoredJoint(def, def.localAnchorA, def.localAnchorB), m_MaxLength(def.maxLength)
{
}

b2Vector2 b2RopeJoint::ReactionForce(float inverseDt) const
{
    return (inverseDt * m_Impulse) * m_U;
}

void b2RopeJoint::DumpDefinition() const
{
    DumpHead("b2RopeJointDef");
    DumpVector("localAnchorA", m_LocalAnchorA);
    DumpVector("localAnchorB", m_LocalAnchorB);
    DumpFloat("maxLength", m_MaxLength);
    DumpTail();
}

void b2RopeJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    const b2Vector2 cA = context.positions[m_IndexA].centre;
    const b2Vector2 cB = context.positions[m_IndexB].centre;
    m_RA = b2Rotate(b2Rotation(context.positions[m_IndexA].angle), m_LocalAnchorA - m_LocalCentreA);
    m_RB = b2Rotate(b2Rotation(context.positions[m_IndexB].angle), m_LocalAnchorB - m_LocalCentreB);
    m_U = cB + m_RB - cA - m_RA;
    m_Length = b2Length(m_U);
    m_State = m_Length > m_MaxLength ? b2LimitState::AtUpper : b2LimitState::Inactive;
    if (m_Length <= b2LinearSlop)
    {
        m_U = {0.0f, 0.0f};
        m_Mass = 0.0f;
        m_Impulse = 0.0f;
        return;
    }
    m_U = (1.0f / m_Length) * m_U;
    const float crA = b2Cross(m_RA, m_U);
    const float crB = b2Cross(m_RB, m_U);
    const float invMass = mA + iA * crA * crA + mB + iB * crB * crB;
    m_Mass = invMass != 0.0f ? 1.0f / invMass : 0.0f;

    auto [vA, wA, vB, wB] = LoadVelocities(context);
    if (context.step.warmStarting)
    {
        m_Impulse *= context.step.dtRatio;
        const b2Vector2 P = m_Impulse * m_U;
        ApplyImpulse(vA, wA, vB, wB, P, b2Cross(m_RA, P), b2Cross(m_RB, P));
    }
    else
    {
        m_Impulse = 0.0f;
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

void b2RopeJoint::SolveVelocity(const b2SolverContext& context)
{
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    const b2Vector2 vpA = vA + b2Cross(wA, m_RA);
    const b2Vector2 vpB = vB + b2Cross(wB, m_RB);
    const float C = m_Length - m_MaxLength;
    float Cdot = b2Dot(m_U, vpB - vpA);
    // Slack rope lets the anchors part at up to the speed that takes it taut by the step's end.
    if (C < 0.0f)
        Cdot += context.step.inverseDt * C;
    float impulse = -m_Mass * Cdot;
    const float old = m_Impulse;
    m_Impulse = std::min(0.0f, m_Impulse + impulse);
    impulse = m_Impulse - old;
    const b2Vector2 P = impulse * m_U;
    ApplyImpulse(vA, wA, vB, wB, P, b2Cross(m_RA, P), b2Cross(m_RB, P));
    StoreVelocities(context, {vA, wA, vB, wB});
}

bool b2RopeJoint::SolvePosition(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [cA, aA, cB, aB] = LoadPositions(context);

    const b2Vector2 rA = b2Rotate(b2Rotation(aA), m_LocalAnchorA - m_LocalCentreA);
    const b2Vector2 rB = b2Rotate(b2Rotation(aB), m_LocalAnchorB - m_LocalCentreB);
    b2Vector2 u = cB + rB - cA - rA;
    float length = b2Length(u);
    if (length >= b2Epsilon)
        u = (1.0f / length) * u;
    else
        length = 0.0f;
    const float C = std::clamp(length - m_MaxLength, 0.0f, b2GetSolverTuning().maxLinearCorrection);
    const b2Vector2 P = (-m_Mass * C) * u;
    cA -= mA * P;
    aA -= iA * b2Cross(rA, P);
    cB += mB * P;
    aB += iB * b2Cross(rB, P);
    StorePositions(context, {cA, aA, cB, aB});
    return length - m_MaxLength < b2LinearSlop;
}
