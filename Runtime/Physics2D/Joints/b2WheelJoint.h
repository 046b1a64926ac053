#pragma once
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2WheelJointDef : b2JointDef
{
    b2WheelJointDef() { kind = b2JointKind::Wheel; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    // Not normalised: the spring row uses it as it stands.
    b2Vector2 localAxisA{1.0f, 0.0f};
    bool enableMotor = false;
    float maxMotorTorque = 0.0f;
    float motorSpeed = 0.0f;
    float frequencyHz = 0.0f;
    float dampingRatio = 0.0f;
};

// Anchors and axis from world space into the bodies' frames.
void InitWheelJointDef(b2WheelJointDef* def, b2RigidBody* bodyA, b2RigidBody* bodyB, b2Vector2 anchor, b2Vector2 axis);

// Keeps body B's anchor on a line through body A's anchor, with an optional spring along the line
// and a motor on the relative rotation. Rigid and without motor, it is the freeze constraint of a
// rigid body's position and starts from no impulse every step.
class b2WheelJoint : public b2AnchoredJoint
{
public:
    explicit b2WheelJoint(const b2WheelJointDef& def);

    b2Vector2 ReactionForce(float inverseDt) const override;
    float ReactionTorque(float inverseDt) const override;
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext& context) override;

    float GetImpulse() const { return m_Impulse; }
    float GetSpringImpulse() const { return m_SpringImpulse; }

private:
    b2Vector2 m_LocalXAxisA;
    b2Vector2 m_LocalYAxisA;
    bool m_EnableMotor;
    float m_MaxMotorTorque;
    float m_MotorSpeed;
    float m_FrequencyHz;
    float m_DampingRatio;

    float m_Impulse = 0.0f;
    float m_SpringImpulse = 0.0f;
    float m_MotorImpulse = 0.0f;
    b2Vector2 m_Ax;
    b2Vector2 m_Ay;
    float m_SAx = 0.0f;
    float m_SBx = 0.0f;
    float m_SAy = 0.0f;
    float m_SBy = 0.0f;
    float m_Mass = 0.0f;
    float m_SpringMass = 0.0f;
    float m_MotorMass = 0.0f;
    float m_Bias = 0.0f;
    float m_Gamma = 0.0f;
};
