#pragma once
#include "Runtime/Physics2D/Common/b2Matrix.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2MouseJointDef : b2JointDef
{
    b2MouseJointDef() { kind = b2JointKind::Mouse; }

    // World point body B's anchor is drawn to.
    b2Vector2 target;
    // Taken as it stands: the record's creator computes it.
    b2Vector2 localAnchorB;
    float maxForce = 0.0f;
    float frequencyHz = 5.0f;
    float dampingRatio = 0.7f;
};

// Draws body B's anchor to a target point by a bounded spring; body A only names the world.
class b2MouseJoint : public b2Joint
{
public:
    explicit b2MouseJoint(const b2MouseJointDef& def);

    b2Vector2 AnchorOnA() const override { return m_Target; }
    b2Vector2 AnchorOnB() const override;
    b2Vector2 ReactionForce(float inverseDt) const override { return inverseDt * m_Impulse; }
    float ReactionTorque(float) const override { return 0.0f; }
    void DumpDefinition() const override;
    void MoveOrigin(b2Vector2 origin) override { m_Target -= origin; }
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext&) override { return true; }

    b2Vector2 GetImpulse() const { return m_Impulse; }

private:
    b2Vector2 m_Target;
    b2Vector2 m_LocalAnchorB;
    float m_MaxForce;
    float m_FrequencyHz;
    float m_DampingRatio;

    b2Vector2 m_Impulse;
    b2Vector2 m_RB;
    b2Matrix22 m_Mass;
    b2Vector2 m_C;
    float m_Gamma = 0.0f;
};
