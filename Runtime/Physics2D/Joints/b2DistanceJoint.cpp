#include "Runtime/Physics2D/Joints/b2DistanceJoint.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

b2DistanceJoint::b2DistanceJoint(const b2DistanceJointDef& def)
    : b2AnchoredJoint(def, def.localAnchorA, def.localAnchorB), m_Length(def.length), m_FrequencyHz(def.frequencyHz),
      m_DampingRatio(def.dampingRatio)
{
}

b2Vector2 b2DistanceJoint::ReactionForce(float inverseDt) const
{
    return (inverseDt * m_Impulse) * m_U;
}

void b2DistanceJoint::DumpDefinition() const
{
    DumpHead("b2DistanceJointDef");
    DumpVector("localAnchorA", m_LocalAnchorA);
    DumpVector("localAnchorB", m_LocalAnchorB);
    DumpFloat("length", m_Length);
    DumpFloat("frequencyHz", m_FrequencyHz);
    DumpFloat("dampingRatio", m_DampingRatio);
    DumpTail();
}

void b2DistanceJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    const b2Vector2 cA = context.positions[m_IndexA].centre;
    const b2Vector2 cB = context.positions[m_IndexB].centre;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    m_RA = b2Rotate(b2Rotation(context.positions[m_IndexA].angle), m_LocalAnchorA - m_LocalCentreA);
    m_RB = b2Rotate(b2Rotation(context.positions[m_IndexB].angle), m_LocalAnchorB - m_LocalCentreB);
    m_U = cB + m_RB - cA - m_RA;
    const float length = b2Length(m_U);
    // Anchors this close have no direction to hold them apart along.
    m_U = length > b2LinearSlop ? (1.0f / length) * m_U : b2Vector2(0.0f, 0.0f);
    const float crA = b2Cross(m_RA, m_U);
    const float crB = b2Cross(m_RB, m_U);
    float invMass = mA + iA * crA * crA + mB + iB * crB * crB;
    m_Mass = invMass != 0.0f ? 1.0f / invMass : 0.0f;
    if (m_FrequencyHz > 0.0f)
    {
        const b2SoftTerms soft =
            b2ComputeSoftTerms(m_Mass, m_FrequencyHz, m_DampingRatio, context.step.dt, length - m_Length);
        m_Gamma = soft.gamma;
        m_Bias = soft.bias;
        invMass += m_Gamma;
        m_Mass = invMass != 0.0f ? 1.0f / invMass : 0.0f;
    }
    else
    {
        m_Gamma = 0.0f;
        m_Bias = 0.0f;
    }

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

void b2DistanceJoint::SolveVelocity(const b2SolverContext& context)
{
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    const b2Vector2 vpA = vA + b2Cross(wA, m_RA);
    const b2Vector2 vpB = vB + b2Cross(wB, m_RB);
    const float Cdot = b2Dot(m_U, vpB - vpA);
    const float impulse = -m_Mass * (Cdot + m_Bias + m_Gamma * m_Impulse);
    m_Impulse += impulse;
    const b2Vector2 P = impulse * m_U;
    ApplyImpulse(vA, wA, vB, wB, P, b2Cross(m_RA, P), b2Cross(m_RB, P));
    StoreVelocities(context, {vA, wA, vB, wB});
}

bool b2DistanceJoint::SolvePosition(const b2SolverContext& context)
{
    // A spring is soft by design: its length is never corrected on the positions.
    if (m_FrequencyHz > 0.0f)
        return true;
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
    const float maxCorrection = b2GetSolverTuning().maxLinearCorrection;
    const float C = std::clamp(length - m_Length, -maxCorrection, maxCorrection);
    const b2Vector2 P = (-m_Mass * C) * u;
    cA -= mA * P;
    aA -= iA * b2Cross(rA, P);
    cB += mB * P;
    aB += iB * b2Cross(rB, P);
    StorePositions(context, {cA, aA, cB, aB});
    return std::fabs(C) < b2LinearSlop;
}
