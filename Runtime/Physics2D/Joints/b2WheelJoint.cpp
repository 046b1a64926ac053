#include "Runtime/Physics2D/Joints/b2WheelJoint.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

void InitWheelJointDef(b2WheelJointDef* def, b2RigidBody* bodyA, b2RigidBody* bodyB, b2Vector2 anchor, b2Vector2 axis)
{
    def->bodyA = bodyA;
    def->bodyB = bodyB;
    def->localAnchorA = b2ApplyInverse(bodyA->transform, anchor);
    def->localAnchorB = b2ApplyInverse(bodyB->transform, anchor);
    def->localAxisA = b2InverseRotate(bodyA->transform.rotation, axis);
}

b2WheelJoint::b2WheelJoint(const b2WheelJointDef& def)
    : b2AnchoredJoint(def, def.localAnchorA, def.localAnchorB), m_LocalXAxisA(def.localAxisA),
      m_LocalYAxisA(-def.localAxisA.y, def.localAxisA.x), m_EnableMotor(def.enableMotor),
      m_MaxMotorTorque(def.maxMotorTorque), m_MotorSpeed(def.motorSpeed), m_FrequencyHz(def.frequencyHz),
      m_DampingRatio(def.dampingRatio)
{
}

b2Vector2 b2WheelJoint::ReactionForce(float inverseDt) const
{
    return inverseDt * (m_Impulse * m_Ay + m_SpringImpulse * m_Ax);
}

float b2WheelJoint::ReactionTorque(float inverseDt) const
{
    return inverseDt * m_MotorImpulse;
}

void b2WheelJoint::DumpDefinition() const
{
    DumpHead("b2WheelJointDef");
    DumpVector("localAnchorA", m_LocalAnchorA);
    DumpVector("localAnchorB", m_LocalAnchorB);
    DumpVector("localAxisA", m_LocalXAxisA);
    DumpBool("enableMotor", m_EnableMotor);
    DumpFloat("motorSpeed", m_MotorSpeed);
    DumpFloat("maxMotorTorque", m_MaxMotorTorque);
    DumpFloat("frequencyHz", m_FrequencyHz);
    DumpFloat("dampingRatio", m_DampingRatio);
    DumpTail();
}

void b2WheelJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    const b2Vector2 cA = context.positions[m_IndexA].centre;
    const b2Vector2 cB = context.positions[m_IndexB].centre;
    const b2Rotation qA(context.positions[m_IndexA].angle);
    const b2Rotation qB(context.positions[m_IndexB].angle);
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    const b2Vector2 rA = b2Rotate(qA, m_LocalAnchorA - m_LocalCentreA);
    const b2Vector2 rB = b2Rotate(qB, m_LocalAnchorB - m_LocalCentreB);
    const b2Vector2 d = cB + rB - cA - rA;

    m_Ay = b2Rotate(qA, m_LocalYAxisA);
    m_SAy = b2Cross(d + rA, m_Ay);
    m_SBy = b2Cross(rB, m_Ay);
    m_Mass = b2InvertPositive(mA + mB + iA * m_SAy * m_SAy + iB * m_SBy * m_SBy);

    const float h = context.step.dt;
    m_SpringMass = 0.0f;
    m_Bias = 0.0f;
    m_Gamma = 0.0f;
    if (m_FrequencyHz > 0.0f)
    {
        m_Ax = b2Rotate(qA, m_LocalXAxisA);
        m_SAx = b2Cross(d + rA, m_Ax);
        m_SBx = b2Cross(rB, m_Ax);
        const float invMass = mA + mB + iA * m_SAx * m_SAx + iB * m_SBx * m_SBx;
        if (invMass > 0.0f)
        {
            m_SpringMass = 1.0f / invMass;
            const float C = b2Dot(d, m_Ax);
            const float omega = 2.0f * 3.14159274f * m_FrequencyHz;
            const float damping = 2.0f * m_SpringMass * m_DampingRatio * omega;
            const float k = m_SpringMass * omega * omega;
            m_Gamma = b2InvertPositive(h * (damping + h * k));
            m_Bias = C * h * k * m_Gamma;
            m_SpringMass = b2InvertPositive(invMass + m_Gamma);
        }
    }
    else
    {
        m_SpringImpulse = 0.0f;
    }

    if (m_EnableMotor)
    {
        m_MotorMass = b2InvertPositive(iA + iB);
    }
    else
    {
        m_MotorMass = 0.0f;
        m_MotorImpulse = 0.0f;
    }

    if (context.step.warmStarting && (m_FrequencyHz > 0.0f || m_EnableMotor))
    {
        m_Impulse *= context.step.dtRatio;
        m_SpringImpulse *= context.step.dtRatio;
        m_MotorImpulse *= context.step.dtRatio;
        const b2Vector2 P = m_Impulse * m_Ay + m_SpringImpulse * m_Ax;
        const float LA = m_Impulse * m_SAy + m_SpringImpulse * m_SAx + m_MotorImpulse;
        const float LB = m_Impulse * m_SBy + m_SpringImpulse * m_SBx + m_MotorImpulse;
        ApplyImpulse(vA, wA, vB, wB, P, LA, LB);
    }
    else
    {
        m_Impulse = 0.0f;
        m_SpringImpulse = 0.0f;
        m_MotorImpulse = 0.0f;
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

void b2WheelJoint::SolveVelocity(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    if (m_FrequencyHz > 0.0f)
    {
        const float Cdot = b2Dot(m_Ax, vB - vA) + m_SBx * wB - m_SAx * wA;
        const float impulse = -m_SpringMass * (Cdot + m_Bias + m_Gamma * m_SpringImpulse);
        m_SpringImpulse += impulse;
        const b2Vector2 P = impulse * m_Ax;
        vA -= mA * P;
        wA -= iA * impulse * m_SAx;
        vB += mB * P;
        wB += iB * impulse * m_SBx;
    }
    if (m_EnableMotor)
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
    {
        const float Cdot = b2Dot(m_Ay, vB - vA) + m_SBy * wB - m_SAy * wA;
        const float impulse = -m_Mass * Cdot;
        m_Impulse += impulse;
        const b2Vector2 P = impulse * m_Ay;
        vA -= mA * P;
        wA -= iA * impulse * m_SAy;
        vB += mB * P;
        wB += iB * impulse * m_SBy;
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

bool b2WheelJoint::SolvePosition(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [cA, aA, cB, aB] = LoadPositions(context);
    const b2Rotation qA(aA);
    const b2Rotation qB(aB);

    const b2Vector2 rA = b2Rotate(qA, m_LocalAnchorA - m_LocalCentreA);
    const b2Vector2 rB = b2Rotate(qB, m_LocalAnchorB - m_LocalCentreB);
    const b2Vector2 d = (cB - cA) + rB - rA;
    const b2Vector2 ay = b2Rotate(qA, m_LocalYAxisA);
    const float C = b2Dot(d, ay);
    const float k = mA + mB + iA * m_SAy * m_SAy + iB * m_SBy * m_SBy;
    const float impulse = k != 0.0f ? -C / k : 0.0f;
    const b2Vector2 P = impulse * ay;
    cA -= mA * P;
    aA -= iA * impulse * b2Cross(d + rA, ay);
    cB += mB * P;
    aB += iB * impulse * b2Cross(rB, ay);
    StorePositions(context, {cA, aA, cB, aB});
    return std::fabs(C) <= b2LinearSlop;
}
