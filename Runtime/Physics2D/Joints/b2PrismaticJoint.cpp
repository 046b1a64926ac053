#include "Runtime/Physics2D/Joints/b2PrismaticJoint.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

namespace
{
// The axis and perpendicular rows' geometry at the given positions.
struct PrismaticGeometry
{
    b2Vector2 d;
    b2Vector2 axis;
    b2Vector2 perp;
    float a1, a2, s1, s2;
    b2Matrix33 K;
};

PrismaticGeometry Measure(b2Vector2 cA, float aA, b2Vector2 cB, float aB, b2Vector2 rAlocal, b2Vector2 rBlocal,
                          b2Vector2 xAxis, b2Vector2 yAxis, float mA, float mB, float iA, float iB)
{
    PrismaticGeometry g;
    const b2Rotation qA(aA);
    const b2Vector2 rA = b2Rotate(qA, rAlocal);
    const b2Vector2 rB = b2Rotate(b2Rotation(aB), rBlocal);
    g.d = (cB - cA) + rB - rA;
    g.axis = b2Rotate(qA, xAxis);
    g.a1 = b2Cross(g.d + rA, g.axis);
    g.a2 = b2Cross(rB, g.axis);
    g.perp = b2Rotate(qA, yAxis);
    g.s1 = b2Cross(g.d + rA, g.perp);
    g.s2 = b2Cross(rB, g.perp);
    const float k11 = mA + mB + iA * g.s1 * g.s1 + iB * g.s2 * g.s2;
    const float k12 = iA * g.s1 + iB * g.s2;
    const float k13 = iA * g.s1 * g.a1 + iB * g.s2 * g.a2;
    float k22 = iA + iB;
    // Two bodies that cannot turn still need an invertible angle row.
    if (k22 == 0.0f)
        k22 = 1.0f;
    const float k23 = iA * g.a1 + iB * g.a2;
    const float k33 = mA + mB + iA * g.a1 * g.a1 + iB * g.a2 * g.a2;
    g.K.ex = {k11, k12, k13};
    g.K.ey = {k12, k22, k23};
    g.K.ez = {k13, k23, k33};
    return g;
}
} // namespace

b2PrismaticJoint::b2PrismaticJoint(const b2PrismaticJointDef& def)
    : b2Joint(def), localAnchorA(def.localAnchorA), localAnchorB(def.localAnchorB),
      localXAxisA(b2NormalizedOrRaw(def.localAxisA)), localYAxisA(b2Cross(1.0f, localXAxisA)),
      referenceAngle(def.referenceAngle), m_EnableLimit(def.enableLimit), m_LowerTranslation(def.lowerTranslation),
      m_UpperTranslation(def.upperTranslation), m_EnableMotor(def.enableMotor), m_MaxMotorForce(def.maxMotorForce),
      m_MotorSpeed(def.motorSpeed)
{
}

b2Vector2 b2PrismaticJoint::AnchorOnA() const
{
    return b2Apply(bodyA->transform, localAnchorA);
}

b2Vector2 b2PrismaticJoint::AnchorOnB() const
{
    return b2Apply(bodyB->transform, localAnchorB);
}

b2Vector2 b2PrismaticJoint::ReactionForce(float inverseDt) const
{
    return inverseDt * (m_Impulse.x * m_Perp + (m_MotorImpulse + m_Impulse.z) * m_Axis);
}

void b2PrismaticJoint::DumpDefinition() const
{
    DumpHead("b2PrismaticJointDef");
    DumpVector("localAnchorA", localAnchorA);
    DumpVector("localAnchorB", localAnchorB);
    DumpVector("localAxisA", localXAxisA);
    DumpFloat("referenceAngle", referenceAngle);
    DumpBool("enableLimit", m_EnableLimit);
    DumpFloat("lowerTranslation", m_LowerTranslation);
    DumpFloat("upperTranslation", m_UpperTranslation);
    DumpBool("enableMotor", m_EnableMotor);
    DumpFloat("motorSpeed", m_MotorSpeed);
    DumpFloat("maxMotorForce", m_MaxMotorForce);
    DumpTail();
}

void b2PrismaticJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    const PrismaticGeometry g =
        Measure(context.positions[m_IndexA].centre, context.positions[m_IndexA].angle,
                context.positions[m_IndexB].centre, context.positions[m_IndexB].angle, localAnchorA - m_LocalCentreA,
                localAnchorB - m_LocalCentreB, localXAxisA, localYAxisA, mA, mB, iA, iB);
    m_Axis = g.axis;
    m_Perp = g.perp;
    m_A1 = g.a1;
    m_A2 = g.a2;
    m_S1 = g.s1;
    m_S2 = g.s2;
    m_K = g.K;
    m_MotorMass = b2InvertPositive(g.K.ez.z);

    if (m_EnableLimit)
    {
        const float translation = b2Dot(m_Axis, g.d);
        if (std::fabs(m_UpperTranslation - m_LowerTranslation) < 2.0f * b2LinearSlop)
        {
            m_LimitState = b2LimitState::Equal;
        }
        else if (translation <= m_LowerTranslation)
        {
            if (m_LimitState != b2LimitState::AtLower)
                m_Impulse.z = 0.0f;
            m_LimitState = b2LimitState::AtLower;
        }
        else if (translation >= m_UpperTranslation)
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
        m_Impulse.z = 0.0f;
    }
    if (!m_EnableMotor)
        m_MotorImpulse = 0.0f;

    if (context.step.warmStarting)
    {
        const float ratio = context.step.dtRatio;
        m_Impulse = {ratio * m_Impulse.x, ratio * m_Impulse.y, ratio * m_Impulse.z};
        m_MotorImpulse *= ratio;
        const float axial = m_MotorImpulse + m_Impulse.z;
        const b2Vector2 P = m_Impulse.x * m_Perp + axial * m_Axis;
        ApplyImpulse(vA, wA, vB, wB, P, m_Impulse.x * m_S1 + m_Impulse.y + axial * m_A1,
                     m_Impulse.x * m_S2 + m_Impulse.y + axial * m_A2);
    }
    else
    {
        m_Impulse = {};
        m_MotorImpulse = 0.0f;
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

void b2PrismaticJoint::SolveVelocity(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    if (m_EnableMotor && m_LimitState != b2LimitState::Equal)
    {
        const float Cdot = b2Dot(m_Axis, vB - vA) + m_A2 * wB - m_A1 * wA;
        float impulse = m_MotorMass * (m_MotorSpeed - Cdot);
        const float old = m_MotorImpulse;
        const float maxImpulse = context.step.dt * m_MaxMotorForce;
        m_MotorImpulse = std::clamp(m_MotorImpulse + impulse, -maxImpulse, maxImpulse);
        impulse = m_MotorImpulse - old;
        const b2Vector2 P = impulse * m_Axis;
        vA -= mA * P;
        wA -= iA * impulse * m_A1;
        vB += mB * P;
        wB += iB * impulse * m_A2;
    }

    const b2Vector2 Cdot1(b2Dot(m_Perp, vB - vA) + m_S2 * wB - m_S1 * wA, wB - wA);
    b2Vector3 df;
    if (m_EnableLimit && m_LimitState != b2LimitState::Inactive)
    {
        const float Cdot2 = b2Dot(m_Axis, vB - vA) + m_A2 * wB - m_A1 * wA;
        const b2Vector3 f1 = m_Impulse;
        const b2Vector3 solved = m_K.Solve3({-Cdot1.x, -Cdot1.y, -Cdot2});
        m_Impulse = {m_Impulse.x + solved.x, m_Impulse.y + solved.y, m_Impulse.z + solved.z};
        if (m_LimitState == b2LimitState::AtLower)
            m_Impulse.z = std::max(m_Impulse.z, 0.0f);
        else if (m_LimitState == b2LimitState::AtUpper)
            m_Impulse.z = std::min(m_Impulse.z, 0.0f);
        // With the limit row clamped, the other two rows are solved again against it.
        const b2Vector2 rhs = -Cdot1 - (m_Impulse.z - f1.z) * b2Vector2(m_K.ez.x, m_K.ez.y);
        const b2Vector2 reduced = m_K.Solve2(rhs) + b2Vector2(f1.x, f1.y);
        m_Impulse.x = reduced.x;
        m_Impulse.y = reduced.y;
        df = {m_Impulse.x - f1.x, m_Impulse.y - f1.y, m_Impulse.z - f1.z};
    }
    else
    {
        const b2Vector2 solved = m_K.Solve2(-Cdot1);
        m_Impulse.x += solved.x;
        m_Impulse.y += solved.y;
        df = {solved.x, solved.y, 0.0f};
    }
    const b2Vector2 P = df.x * m_Perp + df.z * m_Axis;
    ApplyImpulse(vA, wA, vB, wB, P, df.x * m_S1 + df.y + df.z * m_A1, df.x * m_S2 + df.y + df.z * m_A2);
    StoreVelocities(context, {vA, wA, vB, wB});
}

bool b2PrismaticJoint::SolvePosition(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [cA, aA, cB, aB] = LoadPositions(context);

    const PrismaticGeometry g = Measure(cA, aA, cB, aB, localAnchorA - m_LocalCentreA, localAnchorB - m_LocalCentreB,
                                        localXAxisA, localYAxisA, mA, mB, iA, iB);
    const b2Vector2 C1(b2Dot(g.perp, g.d), aB - aA - referenceAngle);
    float linearError = std::fabs(C1.x);
    const float angularError = std::fabs(C1.y);
    bool active = false;
    float C2 = 0.0f;
    if (m_EnableLimit)
    {
        const float maxCorrection = b2GetSolverTuning().maxLinearCorrection;
        const float translation = b2Dot(g.axis, g.d);
        if (std::fabs(m_UpperTranslation - m_LowerTranslation) < 2.0f * b2LinearSlop)
        {
            C2 = std::clamp(translation, -maxCorrection, maxCorrection);
            linearError = std::max(linearError, std::fabs(translation));
            active = true;
        }
        else if (translation <= m_LowerTranslation)
        {
            C2 = std::clamp(translation - m_LowerTranslation + b2LinearSlop, -maxCorrection, 0.0f);
            linearError = std::max(linearError, m_LowerTranslation - translation);
            active = true;
        }
        else if (translation >= m_UpperTranslation)
        {
            C2 = std::clamp(translation - m_UpperTranslation - b2LinearSlop, 0.0f, maxCorrection);
            linearError = std::max(linearError, translation - m_UpperTranslation);
            active = true;
        }
    }
    b2Vector3 impulse;
    if (active)
    {
        const b2Vector3 solved = g.K.Solve3({C1.x, C1.y, C2});
        impulse = {-solved.x, -solved.y, -solved.z};
    }
    else
    {
        const b2Vector2 solved = g.K.Solve2(C1);
        impulse = {-solved.x, -solved.y, 0.0f};
    }
    const b2Vector2 P = impulse.x * g.perp + impulse.z * g.axis;
    cA -= mA * P;
    aA -= iA * (impulse.x * g.s1 + impulse.y + impulse.z * g.a1);
    cB += mB * P;
    aB += iB * (impulse.x * g.s2 + impulse.y + impulse.z * g.a2);
    StorePositions(context, {cA, aA, cB, aB});
    return linearError <= b2LinearSlop && angularError <= b2AngularSlop;
}
