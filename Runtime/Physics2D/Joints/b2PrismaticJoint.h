#pragma once
#include "Runtime/Physics2D/Common/b2Matrix.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2PrismaticJointDef : b2JointDef
{
    b2PrismaticJointDef() { kind = b2JointKind::Prismatic; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    b2Vector2 localAxisA{1.0f, 0.0f};
    float referenceAngle = 0.0f;
    bool enableLimit = false;
    float lowerTranslation = 0.0f;
    float upperTranslation = 0.0f;
    bool enableMotor = false;
    float maxMotorForce = 0.0f;
    float motorSpeed = 0.0f;
};

// Lets body B slide along an axis fixed in body A without turning, with an optional translation
// range and a motor along the axis.
class b2PrismaticJoint : public b2Joint
{
public:
    explicit b2PrismaticJoint(const b2PrismaticJointDef& def);

    b2Vector2 AnchorOnA() const override;
    b2Vector2 AnchorOnB() const override;
    b2Vector2 ReactionForce(float inverseDt) const override;
    float ReactionTorque(float inverseDt) const override { return inverseDt * m_Impulse.y; }
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext& context) override;

    b2LimitState GetLimitState() const { return m_LimitState; }

    b2Vector2 localAnchorA;
    b2Vector2 localAnchorB;
    // Normalised.
    b2Vector2 localXAxisA;
    b2Vector2 localYAxisA;
    float referenceAngle;

private:
    bool m_EnableLimit;
    float m_LowerTranslation;
    float m_UpperTranslation;
    bool m_EnableMotor;
    float m_MaxMotorForce;
    float m_MotorSpeed;

    // Perpendicular (x), angle (y) and limit (z).
    b2Vector3 m_Impulse;
    float m_MotorImpulse = 0.0f;
    b2LimitState m_LimitState = b2LimitState::Inactive;
    b2Vector2 m_Axis;
    b2Vector2 m_Perp;
    float m_S1 = 0.0f;
    float m_S2 = 0.0f;
    float m_A1 = 0.0f;
    float m_A2 = 0.0f;
    b2Matrix33 m_K;
    float m_MotorMass = 0.0f;
};
