#pragma once
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2RopeJointDef : b2JointDef
{
    b2RopeJointDef() { kind = b2JointKind::Rope; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    float maxLength = 0.0f;
};

// Keeps two anchors at most a length apart; slack rope pulls nothing.
class b2RopeJoint : public b2AnchoredJoint
{
public:
    explicit b2RopeJoint(const b2RopeJointDef& def);

    b2Vector2 ReactionForce(float inverseDt) const override;
    float ReactionTorque(float) const override { return 0.0f; }
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext& context) override;

    b2LimitState GetLimitState() const { return m_State; }
    float GetImpulse() const { return m_Impulse; }

private:
    float m_MaxLength;

    float m_Impulse = 0.0f;
    float m_Length = 0.0f;
    b2Vector2 m_U;
    b2Vector2 m_RA;
    b2Vector2 m_RB;
    float m_Mass = 0.0f;
    b2LimitState m_State = b2LimitState::Inactive;
};
