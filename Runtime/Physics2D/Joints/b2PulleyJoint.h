#pragma once
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2PulleyJointDef : b2JointDef
{
    b2PulleyJointDef()
    {
        kind = b2JointKind::Pulley;
        collideConnected = true;
    }

    b2Vector2 groundAnchorA{-1.0f, 1.0f};
    b2Vector2 groundAnchorB{1.0f, 1.0f};
    b2Vector2 localAnchorA{-1.0f, 0.0f};
    b2Vector2 localAnchorB{1.0f, 0.0f};
    float lengthA = 0.0f;
    float lengthB = 0.0f;
    float ratio = 1.0f;
};

// Two anchors hung from two fixed points on one rope: length A plus ratio times length B is kept.
class b2PulleyJoint : public b2AnchoredJoint
{
public:
    explicit b2PulleyJoint(const b2PulleyJointDef& def);

    b2Vector2 ReactionForce(float inverseDt) const override;
    float ReactionTorque(float) const override { return 0.0f; }
    void DumpDefinition() const override;
    void MoveOrigin(b2Vector2 origin) override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext& context) override;

    b2Vector2 GetGroundAnchorA() const { return m_GroundAnchorA; }

private:
    b2Vector2 m_GroundAnchorA;
    b2Vector2 m_GroundAnchorB;
    float m_LengthA;
    float m_LengthB;
    float m_Ratio;
    float m_Constant;

    float m_Impulse = 0.0f;
    b2Vector2 m_UA;
    b2Vector2 m_UB;
    b2Vector2 m_RA;
    b2Vector2 m_RB;
    float m_Mass = 0.0f;
};
