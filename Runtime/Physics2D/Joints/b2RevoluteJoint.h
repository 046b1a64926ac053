#pragma once
#include "Runtime/Physics2D/Common/b2Matrix.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2RevoluteJointDef : b2JointDef
{
    b2RevoluteJointDef() { kind = b2JointKind::Revolute; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    float referenceAngle = 0.0f;
    bool enableLimit = false;
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    bool enableMotor = false;
    float motorSpeed = 0.0f;
    float maxMotorTorque = 0.0f;
};

// Pins two bodies together at a point, with an optional angle range and a motor on the relative
// rotation.
class b2RevoluteJoint : public b2Joint
{
public:
    explicit b2RevoluteJoint(const b2RevoluteJointDef& def);

    b2Vector2 AnchorOnA() const override;
    b2Vector2 AnchorOnB() const override;
    b2Vector2 ReactionForce(float inverseDt) const override;
    float ReactionTorque(float inverseDt) const override;
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext& context) override;

    b2LimitState GetLimitState() const { return m_LimitState; }
    float GetMotorImpulse() const { return m_MotorImpulse; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    float referenceAngle;

private:
    bool m_EnableLimit;
    float m_LowerAngle;
    float m_UpperAngle;
    bool m_EnableMotor;
    float m_MotorSpeed;
    float m_MaxMotorTorque;

    // Point (x, y) and limit (z).
    b2Vector3 m_Impulse;
    float m_MotorImpulse = 0.0f;
    b2Matrix33 m_K;
    float m_MotorMass = 0.0f;
    b2LimitState m_LimitState = b2LimitState::Inactive;
    b2Vector2 m_RA;
    b2Vector2 m_RB;
};
