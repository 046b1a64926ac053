#pragma once
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2DistanceJointDef : b2JointDef
{
    b2DistanceJointDef() { kind = b2JointKind::Distance; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    float length = 1.0f;
    float frequencyHz = 0.0f;
    float dampingRatio = 0.0f;
};

// Keeps two anchors a length apart, rigidly or as a spring.
class b2DistanceJoint : public b2AnchoredJoint
{
public:
    explicit b2DistanceJoint(const b2DistanceJointDef& def);

    b2Vector2 ReactionForce(float inverseDt) const override;
    float ReactionTorque(float) const override { return 0.0f; }
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext& context) override;

private:
    float m_Length;
    float m_FrequencyHz;
    float m_DampingRatio;

    float m_Impulse = 0.0f;
    b2Vector2 m_U;
    b2Vector2 m_RA;
    b2Vector2 m_RB;
    float m_Mass = 0.0f;
    float m_Gamma = 0.0f;
    float m_Bias = 0.0f;
};
