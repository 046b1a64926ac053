#include "Runtime/Physics2D/Joints/b2PulleyJoint.h"

#include <cmath>

#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

namespace
{
// A rope segment this short has no direction to pull along.
constexpr float kShortestSegment = 0.049999997f;

b2Vector2 DirectionOf(b2Vector2 segment, float* length)
{
    *length = b2Length(segment);
    return *length > kShortestSegment ? (1.0f / *length) * segment : b2Vector2(0.0f, 0.0f);
}
} // namespace

b2PulleyJoint::b2PulleyJoint(const b2PulleyJointDef& def)
    : b2AnchoredJoint(def, def.localAnchorA, def.localAnchorB), m_GroundAnchorA(def.groundAnchorA),
      m_GroundAnchorB(def.groundAnchorB), m_LengthA(def.lengthA), m_LengthB(def.lengthB), m_Ratio(def.ratio),
      m_Constant(def.lengthA + def.ratio * def.lengthB)
{
}

b2Vector2 b2PulleyJoint::ReactionForce(float inverseDt) const
{
    return (inverseDt * m_Impulse) * m_UB;
}

void b2PulleyJoint::MoveOrigin(b2Vector2 origin)
{
    m_GroundAnchorA -= origin;
    m_GroundAnchorB -= origin;
}

void b2PulleyJoint::DumpDefinition() const
{
    DumpHead("b2PulleyJointDef");
    DumpVector("groundAnchorA", m_GroundAnchorA);
    DumpVector("groundAnchorB", m_GroundAnchorB);
    DumpVector("localAnchorA", m_LocalAnchorA);
    DumpVector("localAnchorB", m_LocalAnchorB);
    DumpFloat("lengthA", m_LengthA);
    DumpFloat("lengthB", m_LengthB);
    DumpFloat("ratio", m_Ratio);
    DumpTail();
}

void b2PulleyJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    const b2Vector2 cA = context.positions[m_IndexA].centre;
    const b2Vector2 cB = context.positions[m_IndexB].centre;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    m_RA = b2Rotate(b2Rotation(context.positions[m_IndexA].angle), m_LocalAnchorA - m_LocalCentreA);
    m_RB = b2Rotate(b2Rotation(context.positions[m_IndexB].angle), m_LocalAnchorB - m_LocalCentreB);
    float lengthA = 0.0f;
    float lengthB = 0.0f;
    m_UA = DirectionOf(cA + m_RA - m_GroundAnchorA, &lengthA);
    m_UB = DirectionOf(cB + m_RB - m_GroundAnchorB, &lengthB);
    const float ruA = b2Cross(m_RA, m_UA);
    const float ruB = b2Cross(m_RB, m_UB);
    m_Mass = b2InvertPositive(mA + iA * ruA * ruA + m_Ratio * m_Ratio * (mB + iB * ruB * ruB));

    if (context.step.warmStarting)
    {
        m_Impulse *= context.step.dtRatio;
        const b2Vector2 PA = -m_Impulse * m_UA;
        const b2Vector2 PB = (-m_Ratio * m_Impulse) * m_UB;
        vA += mA * PA;
        wA += iA * b2Cross(m_RA, PA);
        vB += mB * PB;
        wB += iB * b2Cross(m_RB, PB);
    }
    else
    {
        m_Impulse = 0.0f;
    }
    StoreVelocities(context, {vA, wA, vB, wB});
}

void b2PulleyJoint::SolveVelocity(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [vA, wA, vB, wB] = LoadVelocities(context);

    const b2Vector2 vpA = vA + b2Cross(wA, m_RA);
    const b2Vector2 vpB = vB + b2Cross(wB, m_RB);
    const float Cdot = -b2Dot(m_UA, vpA) - m_Ratio * b2Dot(m_UB, vpB);
    const float impulse = -m_Mass * Cdot;
    m_Impulse += impulse;
    const b2Vector2 PA = -impulse * m_UA;
    const b2Vector2 PB = (-m_Ratio * impulse) * m_UB;
    vA += mA * PA;
    wA += iA * b2Cross(m_RA, PA);
    vB += mB * PB;
    wB += iB * b2Cross(m_RB, PB);
    StoreVelocities(context, {vA, wA, vB, wB});
}

bool b2PulleyJoint::SolvePosition(const b2SolverContext& context)
{
    const float mA = m_InverseMassA, mB = m_InverseMassB;
    const float iA = m_InverseInertiaA, iB = m_InverseInertiaB;
    auto [cA, aA, cB, aB] = LoadPositions(context);

    const b2Vector2 rA = b2Rotate(b2Rotation(aA), m_LocalAnchorA - m_LocalCentreA);
    const b2Vector2 rB = b2Rotate(b2Rotation(aB), m_LocalAnchorB - m_LocalCentreB);
    float lengthA = 0.0f;
    float lengthB = 0.0f;
    const b2Vector2 uA = DirectionOf(cA + rA - m_GroundAnchorA, &lengthA);
    const b2Vector2 uB = DirectionOf(cB + rB - m_GroundAnchorB, &lengthB);
    const float ruA = b2Cross(rA, uA);
    const float ruB = b2Cross(rB, uB);
    const float mass = b2InvertPositive(mA + iA * ruA * ruA + m_Ratio * m_Ratio * (mB + iB * ruB * ruB));
    const float C = m_Constant - lengthA - m_Ratio * lengthB;
    const float impulse = -mass * C;
    const b2Vector2 PA = -impulse * uA;
    const b2Vector2 PB = (-m_Ratio * impulse) * uB;
    cA += mA * PA;
    aA += iA * b2Cross(rA, PA);
    cB += mB * PB;
    aB += iB * b2Cross(rB, PB);
    StorePositions(context, {cA, aA, cB, aB});
    return std::fabs(C) < b2LinearSlop;
}
