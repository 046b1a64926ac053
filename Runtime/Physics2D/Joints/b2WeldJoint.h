#pragma once
#include "Runtime/Physics2D/Common/b2Matrix.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2WeldJointDef : b2JointDef
{
    b2WeldJointDef() { kind = b2JointKind::Weld; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    float referenceAngle = 0.0f;
    // Above 0 the angle is held by a spring instead of rigidly.
    float frequencyHz = 0.0f;
    float dampingRatio = 0.0f;
};

// Glues two bodies together at a point and an angle.
class b2WeldJoint : public b2AnchoredJoint
{
public:
    explicit b2WeldJoint(const b2WeldJointDef& def);

    b2Vector2 ReactionForce(float inverseDt) const override;
    float ReactionTorque(float inverseDt) const override { return inverseDt * m_Impulse.z; }
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext& context) override;

private:
    float m_ReferenceAngle;
    float m_FrequencyHz;
    float m_DampingRatio;

    b2Vector3 m_Impulse;
    b2Vector2 m_RA;
    b2Vector2 m_RB;
    b2Matrix33 m_Mass;
    float m_Gamma = 0.0f;
    float m_Bias = 0.0f;
};
