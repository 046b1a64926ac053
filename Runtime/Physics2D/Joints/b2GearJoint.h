#pragma once
#include "Runtime/Physics2D/Joints/b2Joint.h"

struct b2GearJointDef : b2JointDef
{
    b2GearJointDef() { kind = b2JointKind::Gear; }

    // Revolute or prismatic joints; the creator guarantees the kinds.
    b2Joint* joint1 = nullptr;
    b2Joint* joint2 = nullptr;
    float ratio = 1.0f;
};

// Couples the coordinates of two revolute or prismatic joints: coordinate 1 plus ratio times
// coordinate 2 stays constant. Its bodies are the two joints' B bodies; their A bodies (C and D)
// take part in the solve too.
class b2GearJoint : public b2Joint
{
public:
    explicit b2GearJoint(const b2GearJointDef& def);

    b2Vector2 AnchorOnA() const override;
    b2Vector2 AnchorOnB() const override;
    b2Vector2 ReactionForce(float inverseDt) const override { return (inverseDt * m_Impulse) * m_JvAC; }
    float ReactionTorque(float inverseDt) const override { return inverseDt * m_Impulse * m_JwA; }
    void DumpDefinition() const override;
    void PrepareVelocitySolve(const b2SolverContext& context) override;
    void SolveVelocity(const b2SolverContext& context) override;
    bool SolvePosition(const b2SolverContext& context) override;

private:
    // One of the two coupled joints as the gear sees it: its A body is the gear's C (or D) body.
    struct Side
    {
        b2JointKind kind = b2JointKind::Revolute;
        b2RigidBody* fixed = nullptr;
        b2Vector2 localAnchorFixed;
        b2Vector2 localAnchorMoving;
        b2Vector2 localAxisFixed;
        float referenceAngle = 0.0f;
        int32_t indexFixed = 0;
        b2Vector2 localCentreFixed;
        float inverseMassFixed = 0.0f;
        float inverseInertiaFixed = 0.0f;
    };

    void InitSide(Side* side, const b2Joint* joint, b2RigidBody* moving, float* coordinate);
    void ApplyToVelocities(const b2SolverContext& context, float impulse) const;

    b2Joint* m_Joint1;
    b2Joint* m_Joint2;
    float m_Ratio;
    float m_Constant = 0.0f;
    Side m_SideA;
    Side m_SideB;

    float m_Impulse = 0.0f;
    b2Vector2 m_JvAC;
    b2Vector2 m_JvBD;
    float m_JwA = 0.0f;
    float m_JwB = 0.0f;
    float m_JwC = 0.0f;
    float m_JwD = 0.0f;
    float m_Mass = 0.0f;
};
