#pragma once
#include "Runtime/Physics2D/Common/b2Matrix.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2FrictionJointDef : b2JointDef
{
    b2FrictionJointDef() { kind = b2JointKind::Friction; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    float maxForce = 0.0f;
    float maxTorque = 0.0f;
};

// Resists the relative sliding and turning of two bodies up to a force and a torque, as top-down
// friction does.
class b2FrictionJoint : public b2AnchoredJoint
{
public:
    explicit b2FrictionJoint(const b2FrictionJointDef& def);

    b2Vector2 ReactionForce(float inverseDt) const override { return inverseDt * m_LinearImpulse; }
    float ReactionTorque(float inverseDt) const override { return inverseDt * m_AngularImpulse; }
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext&) override { return true; }

private:
    float m_MaxForce;
    float m_MaxTorque;

    b2Vector2 m_LinearImpulse;
    float m_AngularImpulse = 0.0f;
    b2Vector2 m_RA;
    b2Vector2 m_RB;
    b2Matrix22 m_LinearMass;
    float m_AngularMass = 0.0f;
};
