#pragma once
#include "Runtime/Physics2D/Common/b2Matrix.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2MotorJointDef : b2JointDef
{
    b2MotorJointDef() { kind = b2JointKind::Motor; }

    // Body B's origin in body A's frame.
    b2Vector2 linearOffset;
    float angularOffset = 0.0f;
    float maxForce = 1.0f;
    float maxTorque = 1.0f;
    // The share of the offset error corrected each step.
    float correctionFactor = 0.3f;
};

// Drives body B towards an offset from body A with a bounded force and torque.
class b2MotorJoint : public b2Joint
{
public:
    explicit b2MotorJoint(const b2MotorJointDef& def);

    b2Vector2 AnchorOnA() const override;
    b2Vector2 AnchorOnB() const override;
    b2Vector2 ReactionForce(float inverseDt) const override { return inverseDt * m_LinearImpulse; }
    float ReactionTorque(float inverseDt) const override { return inverseDt * m_AngularImpulse; }
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext&) override { return true; }

private:
    b2Vector2 m_LinearOffset;
    float m_AngularOffset;
    float m_MaxForce;
    float m_MaxTorque;
    float m_CorrectionFactor;

    b2Vector2 m_LinearImpulse;
    float m_AngularImpulse = 0.0f;
    b2Vector2 m_RA;
    b2Vector2 m_RB;
    b2Vector2 m_LinearError;
    float m_AngularError = 0.0f;
    b2Matrix22 m_LinearMass;
    float m_AngularMass = 0.0f;
};
