#include "Runtime/Physics2D/Joints/b2GearJoint.h"

#include "Runtime/Physics2D/Common/b2DumpPrint.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"
#include "Runtime/Physics2D/Joints/b2PrismaticJoint.h"
#include "Runtime/Physics2D/Joints/b2RevoluteJoint.h"

namespace
{
// One side's Jacobian and its share of the effective mass, at the given poses.
struct SideRow
{
    b2Vector2 Jv;
    float JwMoving = 0.0f;
    float JwFixed = 0.0f;
    float mass = 0.0f;
    float coordinate = 0.0f;
};
} // namespace

b2GearJoint::b2GearJoint(const b2GearJointDef& def)
    : b2Joint(def), m_Joint1(def.joint1), m_Joint2(def.joint2), m_Ratio(def.ratio)
{
    bodyA = m_Joint1->bodyB;
    bodyB = m_Joint2->bodyB;
    float coordinateA = 0.0f;
    float coordinateB = 0.0f;
    InitSide(&m_SideA, m_Joint1, bodyA, &coordinateA);
    InitSide(&m_SideB, m_Joint2, bodyB, &coordinateB);
    m_Constant = coordinateA + m_Ratio * coordinateB;
}

void b2GearJoint::InitSide(Side* side, const b2Joint* joint, b2RigidBody* moving, float* coordinate)
{
    side->kind = joint->kind;
    side->fixed = joint->bodyA;
    const b2RigidBody* fixed = side->fixed;
    if (joint->kind == b2JointKind::Revolute)
    {
        const b2RevoluteJoint* revolute = static_cast<const b2RevoluteJoint*>(joint);
        side->localAnchorFixed = revolute->localAnchorA;
        side->localAnchorMoving = revolute->localAnchorB;
        side->referenceAngle = revolute->referenceAngle;
        side->localAxisFixed = {0.0f, 0.0f};
        *coordinate = moving->sweep.a - fixed->sweep.a - side->referenceAngle;
        return;
    }
    const b2PrismaticJoint* prismatic = static_cast<const b2PrismaticJoint*>(joint);
    side->localAnchorFixed = prismatic->localAnchorA;
    side->localAnchorMoving = prismatic->localAnchorB;
    side->referenceAngle = prismatic->referenceAngle;
    side->localAxisFixed = prismatic->localXAxisA;
    const b2Vector2 pFixed = side->localAnchorFixed;
    const b2Vector2 pMoving =
        b2InverseRotate(fixed->transform.rotation, b2Rotate(moving->transform.rotation, side->localAnchorMoving) +
                                                       (moving->transform.position - fixed->transform.position));
    *coordinate = b2Dot(pMoving - pFixed, side->localAxisFixed);
}

b2Vector2 b2GearJoint::AnchorOnA() const
{
    return b2Apply(bodyA->transform, m_SideA.localAnchorMoving);
}

b2Vector2 b2GearJoint::AnchorOnB() const
{
    return b2Apply(bodyB->transform, m_SideB.localAnchorMoving);
}

void b2GearJoint::DumpDefinition() const
{
    DumpHead("b2GearJointDef");
    b2DumpPrint("  jd.joint1 = joints[%d];\n", m_Joint1->index);
    b2DumpPrint("  jd.joint2 = joints[%d];\n", m_Joint2->index);
    DumpFloat("ratio", m_Ratio);
    DumpTail();
}

namespace
{
SideRow MeasureSide(b2JointKind kind, b2Vector2 cMoving, float aMoving, b2Vector2 cFixed, float aFixed,
                    b2Vector2 anchorMoving, b2Vector2 anchorFixed, b2Vector2 axisFixed, float referenceAngle,
                    float mMoving, float mFixed, float iMoving, float iFixed)
{
    SideRow row;
    if (kind == b2JointKind::Revolute)
    {
        row.Jv = {0.0f, 0.0f};
        row.JwMoving = 1.0f;
        row.JwFixed = 1.0f;
        row.mass = iMoving + iFixed;
        row.coordinate = aMoving - aFixed - referenceAngle;
        return row;
    }
    const b2Rotation qFixed(aFixed);
    const b2Vector2 u = b2Rotate(qFixed, axisFixed);
    const b2Vector2 rFixed = b2Rotate(qFixed, anchorFixed);
    const b2Vector2 rMoving = b2Rotate(b2Rotation(aMoving), anchorMoving);
    row.Jv = u;
    row.JwFixed = b2Cross(rFixed, u);
    row.JwMoving = b2Cross(rMoving, u);
    row.mass = mFixed + mMoving + iFixed * row.JwFixed * row.JwFixed + iMoving * row.JwMoving * row.JwMoving;
    row.coordinate = b2Dot(b2InverseRotate(qFixed, rMoving + cMoving - cFixed) - anchorFixed, axisFixed);
    return row;
}
} // namespace

void b2GearJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    for (Side* side : {&m_SideA, &m_SideB})
    {
        side->indexFixed = side->fixed->islandIndex;
        side->localCentreFixed = side->fixed->sweep.localCentre;
        side->inverseMassFixed = side->fixed->inverseMass;
        side->inverseInertiaFixed = side->fixed->inverseInertia;
    }
    const b2IslandPosition& pA = context.positions[m_IndexA];
    const b2IslandPosition& pB = context.positions[m_IndexB];
    const b2IslandPosition& pC = context.positions[m_SideA.indexFixed];
    const b2IslandPosition& pD = context.positions[m_SideB.indexFixed];
    const SideRow a =
        MeasureSide(m_SideA.kind, pA.centre, pA.angle, pC.centre, pC.angle, m_SideA.localAnchorMoving - m_LocalCentreA,
                    m_SideA.localAnchorFixed - m_SideA.localCentreFixed, m_SideA.localAxisFixed, m_SideA.referenceAngle,
                    m_InverseMassA, m_SideA.inverseMassFixed, m_InverseInertiaA, m_SideA.inverseInertiaFixed);
    const SideRow b =
        MeasureSide(m_SideB.kind, pB.centre, pB.angle, pD.centre, pD.angle, m_SideB.localAnchorMoving - m_LocalCentreB,
                    m_SideB.localAnchorFixed - m_SideB.localCentreFixed, m_SideB.localAxisFixed, m_SideB.referenceAngle,
                    m_InverseMassB, m_SideB.inverseMassFixed, m_InverseInertiaB, m_SideB.inverseInertiaFixed);
    m_JvAC = a.Jv;
    m_JwA = a.JwMoving;
    m_JwC = a.JwFixed;
    m_JvBD = m_Ratio * b.Jv;
    m_JwB = m_Ratio * b.JwMoving;
    m_JwD = m_Ratio * b.JwFixed;
    m_Mass = b2InvertPositive(a.mass + m_Ratio * m_Ratio * b.mass);

    if (context.step.warmStarting)
    {
        m_Impulse *= context.step.dtRatio;
        ApplyToVelocities(context, m_Impulse);
    }
    else
    {
        m_Impulse = 0.0f;
    }
}

void b2GearJoint::ApplyToVelocities(const b2SolverContext& context, float impulse) const
{
    b2IslandVelocity& vA = context.velocities[m_IndexA];
    b2IslandVelocity& vB = context.velocities[m_IndexB];
    vA.linear += (m_InverseMassA * impulse) * m_JvAC;
    vA.angular += m_InverseInertiaA * impulse * m_JwA;
    vB.linear += (m_InverseMassB * impulse) * m_JvBD;
    vB.angular += m_InverseInertiaB * impulse * m_JwB;
    b2IslandVelocity& vC = context.velocities[m_SideA.indexFixed];
    vC.linear -= (m_SideA.inverseMassFixed * impulse) * m_JvAC;
    vC.angular -= m_SideA.inverseInertiaFixed * impulse * m_JwC;
    b2IslandVelocity& vD = context.velocities[m_SideB.indexFixed];
    vD.linear -= (m_SideB.inverseMassFixed * impulse) * m_JvBD;
    vD.angular -= m_SideB.inverseInertiaFixed * impulse * m_JwD;
}

void b2GearJoint::SolveVelocity(const b2SolverContext& context)
{
    const b2IslandVelocity& vA = context.velocities[m_IndexA];
    const b2IslandVelocity& vB = context.velocities[m_IndexB];
    const b2IslandVelocity& vC = context.velocities[m_SideA.indexFixed];
    const b2IslandVelocity& vD = context.velocities[m_SideB.indexFixed];
    const float Cdot = b2Dot(m_JvAC, vA.linear - vC.linear) + b2Dot(m_JvBD, vB.linear - vD.linear) +
                       (m_JwA * vA.angular - m_JwC * vC.angular) + (m_JwB * vB.angular - m_JwD * vD.angular);
    const float impulse = -m_Mass * Cdot;
    m_Impulse += impulse;
    ApplyToVelocities(context, impulse);
}

bool b2GearJoint::SolvePosition(const b2SolverContext& context)
{
    b2IslandPosition& pA = context.positions[m_IndexA];
    b2IslandPosition& pB = context.positions[m_IndexB];
    b2IslandPosition& pC = context.positions[m_SideA.indexFixed];
    b2IslandPosition& pD = context.positions[m_SideB.indexFixed];
    const SideRow a =
        MeasureSide(m_SideA.kind, pA.centre, pA.angle, pC.centre, pC.angle, m_SideA.localAnchorMoving - m_LocalCentreA,
                    m_SideA.localAnchorFixed - m_SideA.localCentreFixed, m_SideA.localAxisFixed, m_SideA.referenceAngle,
                    m_InverseMassA, m_SideA.inverseMassFixed, m_InverseInertiaA, m_SideA.inverseInertiaFixed);
    const SideRow b =
        MeasureSide(m_SideB.kind, pB.centre, pB.angle, pD.centre, pD.angle, m_SideB.localAnchorMoving - m_LocalCentreB,
                    m_SideB.localAnchorFixed - m_SideB.localCentreFixed, m_SideB.localAxisFixed, m_SideB.referenceAngle,
                    m_InverseMassB, m_SideB.inverseMassFixed, m_InverseInertiaB, m_SideB.inverseInertiaFixed);
    const b2Vector2 JvBD = m_Ratio * b.Jv;
    const float JwB = m_Ratio * b.JwMoving;
    const float JwD = m_Ratio * b.JwFixed;
    const float massSum = a.mass + m_Ratio * m_Ratio * b.mass;
    const float C = (a.coordinate + m_Ratio * b.coordinate) - m_Constant;
    const float impulse = massSum > 0.0f ? -C / massSum : 0.0f;
    pA.centre += (m_InverseMassA * impulse) * a.Jv;
    pA.angle += m_InverseInertiaA * impulse * a.JwMoving;
    pB.centre += (m_InverseMassB * impulse) * JvBD;
    pB.angle += m_InverseInertiaB * impulse * JwB;
    pC.centre -= (m_SideA.inverseMassFixed * impulse) * a.Jv;
    pC.angle -= m_SideA.inverseInertiaFixed * impulse * a.JwFixed;
    pD.centre -= (m_SideB.inverseMassFixed * impulse) * JvBD;
    pD.angle -= m_SideB.inverseInertiaFixed * impulse * JwD;
    return true;
}
