#include "Runtime/Physics2D/Joints/b2WeldJoint.h"

#include <cmath>

#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

b2WeldJoint::b2WeldJoint(const b2WeldJointDef& def)
    : b2AnchoredJoint(def, def.localAnchorA, def.localAnchorB), m_ReferenceAngle(def.referenceAngle),
      m_FrequencyHz(def.frequencyHz), m_DampingRatio(def.dampingRatio)
{
}

b2Vector2 b2WeldJoint::ReactionForce(float inverseDt) const
{
    return inverseDt * b2Vector2(m_Impulse.x, m_Impulse.y);
}

void b2WeldJoint::DumpDefinition() const
{
    DumpHead("b2WeldJointDef");
    DumpVector("localAnchorA", m_LocalAnchorA);
    DumpVector("localAnchorB", m_LocalAnchorB);
    DumpFloat("referenceAngle", m_ReferenceAngle);
    DumpFloat("frequencyHz", m_FrequencyHz);
    DumpFloat("dampingRatio", m_DampingRatio);
    DumpTail();
}

void b2WeldJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    const float aA = context.positions[m_IndexA].angle;
    const float aB = context.positions[m_IndexB].angle;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    m_RA = b2Rotate(b2Rotation(aA), m_LocalAnchorA - m_LocalCentreA);
    m_RB = b2Rotate(b2Rotation(aB), m_LocalAnchorB - m_LocalCentreB);
    const b2Matrix33 K = b2PointAngleMass(mA, mB, iA, iB, m_RA, m_RB);
    if (m_FrequencyHz > 0.0f)
    {
        m_Mass = K.Inverse2();
        float invM = iA + iB;
        const float m = invM > 0.0f ? 1.0f / invM : 0.0f;
        const b2SoftTerms soft =
            b2ComputeSoftTerms(m, m_FrequencyHz, m_DampingRatio, context.step.dt, aB - aA - m_ReferenceAngle);
        m_Gamma = soft.gamma;
        m_Bias = soft.bias;
        invM += m_Gamma;
        m_Mass.ez.z = invM != 0.0f ? 1.0f / invM : 0.0f;
    }
    else
    {
        m_Mass = K.ez.z == 0.0f ? K.Inverse2() : K.SymmetricInverse3();
        m_Gamma = 0.0f;
        m_Bias = 0.0f;
    }

    if (context.step.warmStarting)
    {
        const float ratio = context.step.dtRatio;
        m_Impulse = {ratio * m_Impulse.x, ratio * m_Impulse.y, ratio * m_Impulse.z};
        const b2Vector2 P(m_Impulse.x, m_Impulse.y);
        ApplyImpulse(vA, wA, vB, wB, P, b2Cross(m_RA, P) + m_Impulse.z, b2Cross(m_RB, P) + m_Impulse.z);
    }
    else
    {
        m_Impulse = {};
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

void b2WeldJoint::SolveVelocity(const b2SolverContext& context)
{
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    if (m_FrequencyHz > 0.0f)
    {
        const float Cdot2 = wB - wA;
        const float impulse2 = -m_Mass.ez.z * (Cdot2 + m_Bias + m_Gamma * m_Impulse.z);
        m_Impulse.z += impulse2;
        wA -= iA * impulse2;
        wB += iB * impulse2;

        const b2Vector2 Cdot1 = vB + b2Cross(wB, m_RB) - vA - b2Cross(wA, m_RA);
        const b2Vector2 impulse1 = -b2Multiply22(m_Mass, Cdot1);
        m_Impulse.x += impulse1.x;
        m_Impulse.y += impulse1.y;
        ApplyImpulse(vA, wA, vB, wB, impulse1, b2Cross(m_RA, impulse1), b2Cross(m_RB, impulse1));
    }
    else
    {
        const b2Vector2 Cdot1 = vB + b2Cross(wB, m_RB) - vA - b2Cross(wA, m_RA);
        const float Cdot2 = wB - wA;
        const b2Vector3 solved = b2Multiply(m_Mass, {Cdot1.x, Cdot1.y, Cdot2});
        const b2Vector3 impulse{-solved.x, -solved.y, -solved.z};
        m_Impulse = {m_Impulse.x + impulse.x, m_Impulse.y + impulse.y, m_Impulse.z + impulse.z};
        const b2Vector2 P(impulse.x, impulse.y);
        ApplyImpulse(vA, wA, vB, wB, P, b2Cross(m_RA, P) + impulse.z, b2Cross(m_RB, P) + impulse.z);
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

bool b2WeldJoint::SolvePosition(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [cA, aA, cB, aB] = LoadPositions(context);

    const b2Vector2 rA = b2Rotate(b2Rotation(aA), m_LocalAnchorA - m_LocalCentreA);
    const b2Vector2 rB = b2Rotate(b2Rotation(aB), m_LocalAnchorB - m_LocalCentreB);
    const b2Matrix33 K = b2PointAngleMass(mA, mB, iA, iB, rA, rB);
    const b2Vector2 C1 = cB + rB - cA - rA;
    const float positionError = b2Length(C1);
    float angularError = 0.0f;
    b2Vector3 impulse;
    if (m_FrequencyHz > 0.0f)
    {
        const b2Vector2 P = -K.Solve2(C1);
        impulse = {P.x, P.y, 0.0f};
    }
    else
    {
        const float C2 = aB - aA - m_ReferenceAngle;
        angularError = std::fabs(C2);
        if (K.ez.z > 0.0f)
        {
            const b2Vector3 solved = K.Solve3({C1.x, C1.y, C2});
            impulse = {-solved.x, -solved.y, -solved.z};
        }
        else
        {
            const b2Vector2 P = -K.Solve2(C1);
            impulse = {P.x, P.y, 0.0f};
        }
    }
    const b2Vector2 P(impulse.x, impulse.y);
    cA -= mA * P;
    aA -= iA * (b2Cross(rA, P) + impulse.z);
    cB += mB * P;
    aB += iB * (b2Cross(rB, P) + impulse.z);
    StorePositions(context, {cA, aA, cB, aB});
    return positionError <= b2LinearSlop && angularError <= b2AngularSlop;
}
