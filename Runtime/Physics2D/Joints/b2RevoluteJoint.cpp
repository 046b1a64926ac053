#include "Runtime/Physics2D/Joints/b2RevoluteJoint.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

b2RevoluteJoint::b2RevoluteJoint(const b2RevoluteJointDef& def)
    : b2Joint(def), localAnchorA(def.localAnchorA), localAnchorB(def.localAnchorB), referenceAngle(def.referenceAngle),
      m_EnableLimit(def.enableLimit), m_LowerAngle(def.lowerAngle), m_UpperAngle(def.upperAngle),
      m_EnableMotor(def.enableMotor), m_MotorSpeed(def.motorSpeed), m_MaxMotorTorque(def.maxMotorTorque)
{
}

b2Vector2 b2RevoluteJoint::AnchorOnA() const
{
    return b2Apply(bodyA->transform, localAnchorA);
}

b2Vector2 b2RevoluteJoint::AnchorOnB() const
{
    return b2Apply(bodyB->transform, localAnchorB);
}

b2Vector2 b2RevoluteJoint::ReactionForce(float inverseDt) const
{
    return inverseDt * b2Vector2(m_Impulse.x, m_Impulse.y);
}

float b2RevoluteJoint::ReactionTorque(float inverseDt) const
{
    return inverseDt * m_Impulse.z;
}

void b2RevoluteJoint::DumpDefinition() const
{
    DumpHead("b2RevoluteJointDef");
    DumpVector("localAnchorA", localAnchorA);
    DumpVector("localAnchorB", localAnchorB);
    DumpFloat("referenceAngle", referenceAngle);
    DumpBool("enableLimit", m_EnableLimit);
    DumpFloat("lowerAngle", m_LowerAngle);
    DumpFloat("upperAngle", m_UpperAngle);
    DumpBool("enableMotor", m_EnableMotor);
    DumpFloat("motorSpeed", m_MotorSpeed);
    DumpFloat("maxMotorTorque", m_MaxMotorTorque);
    DumpTail();
}

void b2RevoluteJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    const float aA = context.positions[m_IndexA].angle;
    const float aB = context.positions[m_IndexB].angle;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    m_RA = b2Rotate(b2Rotation(aA), localAnchorA - m_LocalCentreA);
    m_RB = b2Rotate(b2Rotation(aB), localAnchorB - m_LocalCentreB);
    const b2Vector2 rA = m_RA, rB = m_RB;
    const bool fixedRotation = iA + iB == 0.0f;

    m_K = b2PointAngleMass(mA, mB, iA, iB, rA, rB);

    m_MotorMass = b2InvertPositive(iA + iB);
    if (!m_EnableMotor || fixedRotation)
        m_MotorImpulse = 0.0f;

    if (m_EnableLimit && !fixedRotation)
    {
        const float angle = aB - aA - referenceAngle;
        if (std::fabs(m_UpperAngle - m_LowerAngle) < 2.0f * b2AngularSlop)
        {
            m_LimitState = b2LimitState::Equal;
        }
        else if (angle <= m_LowerAngle)
        {
            if (m_LimitState != b2LimitState::AtLower)
                m_Impulse.z = 0.0f;
            m_LimitState = b2LimitState::AtLower;
        }
        else if (angle >= m_UpperAngle)
        {
            if (m_LimitState != b2LimitState::AtUpper)
                m_Impulse.z = 0.0f;
            m_LimitState = b2LimitState::AtUpper;
        }
        else
        {
            m_LimitState = b2LimitState::Inactive;
            m_Impulse.z = 0.0f;
        }
    }
    else
    {
        m_LimitState = b2LimitState::Inactive;
    }

    if (context.step.warmStarting)
    {
        const float ratio = context.step.dtRatio;
        m_Impulse = {ratio * m_Impulse.x, ratio * m_Impulse.y, ratio * m_Impulse.z};
        m_MotorImpulse *= ratio;
        const b2Vector2 P(m_Impulse.x, m_Impulse.y);
        ApplyImpulse(vA, wA, vB, wB, P, b2Cross(rA, P) + m_MotorImpulse + m_Impulse.z,
                     b2Cross(rB, P) + m_MotorImpulse + m_Impulse.z);
    }
    else
    {
        m_Impulse = {};
        m_MotorImpulse = 0.0f;
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

void b2RevoluteJoint::SolveVelocity(const b2SolverContext& context)
{
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);
    const b2Vector2 rA = m_RA, rB = m_RB;
    const bool fixedRotation = iA + iB == 0.0f;

    if (m_EnableMotor && m_LimitState != b2LimitState::Equal && !fixedRotation)
    {
        const float Cdot = wB - wA - m_MotorSpeed;
        float impulse = -m_MotorMass * Cdot;
        const float old = m_MotorImpulse;
        const float maxImpulse = context.step.dt * m_MaxMotorTorque;
        m_MotorImpulse = std::clamp(m_MotorImpulse + impulse, -maxImpulse, maxImpulse);
        impulse = m_MotorImpulse - old;
        wA -= iA * impulse;
        wB += iB * impulse;
    }

    if (m_EnableLimit && m_LimitState != b2LimitState::Inactive && !fixedRotation)
    {
        const b2Vector2 Cdot1 = vB + b2Cross(wB, rB) - vA - b2Cross(wA, rA);
        const float Cdot2 = wB - wA;
        b2Vector3 impulse = m_K.Solve3({Cdot1.x, Cdot1.y, Cdot2});
        impulse = {-impulse.x, -impulse.y, -impulse.z};
        const bool releases = (m_LimitState == b2LimitState::AtLower && m_Impulse.z + impulse.z < 0.0f) ||
                              (m_LimitState == b2LimitState::AtUpper && m_Impulse.z + impulse.z > 0.0f);
        if (m_LimitState == b2LimitState::Equal || !releases)
        {
            m_Impulse = {m_Impulse.x + impulse.x, m_Impulse.y + impulse.y, m_Impulse.z + impulse.z};
        }
        else
        {
            const b2Vector2 rhs = -Cdot1 + m_Impulse.z * b2Vector2(m_K.ez.x, m_K.ez.y);
            const b2Vector2 reduced = m_K.Solve2(rhs);
            impulse = {reduced.x, reduced.y, -m_Impulse.z};
            m_Impulse.x += reduced.x;
            m_Impulse.y += reduced.y;
            m_Impulse.z = 0.0f;
        }
        const b2Vector2 P(impulse.x, impulse.y);
        ApplyImpulse(vA, wA, vB, wB, P, b2Cross(rA, P) + impulse.z, b2Cross(rB, P) + impulse.z);
    }
    else
    {
        const b2Vector2 Cdot = vB + b2Cross(wB, rB) - vA - b2Cross(wA, rA);
        const b2Vector2 impulse = m_K.Solve2(-Cdot);
        m_Impulse.x += impulse.x;
        m_Impulse.y += impulse.y;
        ApplyImpulse(vA, wA, vB, wB, impulse, b2Cross(rA, impulse), b2Cross(rB, impulse));
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

bool b2RevoluteJoint::SolvePosition(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [cA, aA, cB, aB] = LoadPositions(context);
    const bool fixedRotation = iA + iB == 0.0f;
    const float maxAngularCorrection = b2GetSolverTuning().maxAngularCorrection;

    float angularError = 0.0f;
    if (m_EnableLimit && m_LimitState != b2LimitState::Inactive && !fixedRotation)
    {
        const float angle = aB - aA - referenceAngle;
        float C = 0.0f;
        switch (m_LimitState)
        {
        case b2LimitState::Equal:
            C = std::clamp(angle - m_LowerAngle, -maxAngularCorrection, maxAngularCorrection);
            angularError = std::fabs(C);
            break;
        case b2LimitState::AtLower:
            C = angle - m_LowerAngle;
            angularError = -C;
            C = std::clamp(C + b2AngularSlop, -maxAngularCorrection, 0.0f);
            break;
        case b2LimitState::AtUpper:
            C = angle - m_UpperAngle;
            angularError = C;
            C = std::clamp(C - b2AngularSlop, 0.0f, maxAngularCorrection);
            break;
        case b2LimitState::Inactive:
            break;
        }
        const float limitImpulse = -m_MotorMass * C;
        aA -= iA * limitImpulse;
        aB += iB * limitImpulse;
    }

    const b2Vector2 rA = b2Rotate(b2Rotation(aA), localAnchorA - m_LocalCentreA);
    const b2Vector2 rB = b2Rotate(b2Rotation(aB), localAnchorB - m_LocalCentreB);
    const b2Vector2 C = cB + rB - cA - rA;
    const float positionError = b2Length(C);
    const b2Vector2 impulse = -b2Multiply(b2PointMass(mA, mB, iA, iB, rA, rB).Inverse(), C);
    cA -= mA * impulse;
    aA -= iA * b2Cross(rA, impulse);
    cB += mB * impulse;
    aB += iB * b2Cross(rB, impulse);
    StorePositions(context, {cA, aA, cB, aB});
    return positionError <= b2LinearSlop && angularError <= b2AngularSlop;
}
