#include "Runtime/Physics2D/Joints/b2MouseJoint.h"

#include "Runtime/Physics2D/Common/b2DumpPrint.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2JointMath.h"

namespace
{
// The spring never goes slack or stiffens without bound.
constexpr float kLeastFrequency = 0.0001f;
// Spins are bled a little each step so a dragged body settles.
constexpr float kAngularBleed = 0.98f;
} // namespace

b2MouseJoint::b2MouseJoint(const b2MouseJointDef& def)
    : b2Joint(def), m_Target(def.target), m_LocalAnchorB(def.localAnchorB), m_MaxForce(def.maxForce),
      m_FrequencyHz(def.frequencyHz), m_DampingRatio(def.dampingRatio)
{
}

b2Vector2 b2MouseJoint::AnchorOnB() const
{
    return b2Apply(bodyB->transform, m_LocalAnchorB);
}

void b2MouseJoint::DumpDefinition() const
{
    b2DumpPrint("Mouse joint dumping is not supported.\n");
}

void b2MouseJoint::PrepareVelocitySolve(const b2SolverContext& context)
{
    CaptureBodies();
    const float mB = m_InverseMassB;
    const float iB = m_InverseInertiaB;
    const b2Vector2 cB = context.positions[m_IndexB].centre;
    b2Vector2 vB = context.velocities[m_IndexB].linear;
    float wB = context.velocities[m_IndexB].angular;
    const float h = context.step.dt;

    const float mass = bodyB->mass;
    const float omega = 2.0f * 3.14159274f * (m_FrequencyHz > kLeastFrequency ? m_FrequencyHz : kLeastFrequency);
    const float d = 2.0f * mass * m_DampingRatio * omega;
    float k = mass * omega * omega;
    if (d + h * k <= b2Epsilon)
        k = b2Epsilon;
    m_Gamma = h * (d + h * k);
    m_Gamma = m_Gamma != 0.0f ? 1.0f / m_Gamma : 0.0f;
    const float beta = h * k * m_Gamma;

    m_RB = b2Rotate(b2Rotation(context.positions[m_IndexB].angle), m_LocalAnchorB - m_LocalCentreB);
    b2Matrix22 K = b2PointMass(0.0f, mB, 0.0f, iB, {0.0f, 0.0f}, m_RB);
    K.ex.x += m_Gamma;
    K.ey.y += m_Gamma;
    m_Mass = K.Inverse();
    m_C = beta * (cB + m_RB - m_Target);
    wB *= kAngularBleed;

    if (context.step.warmStarting)
    {
        m_Impulse *= context.step.dtRatio;
        vB += mB * m_Impulse;
        wB += iB * b2Cross(m_RB, m_Impulse);
    }
    else
    {
        m_Impulse = {0.0f, 0.0f};
    }
    context.velocities[m_IndexB] = {vB, wB};
}

void b2MouseJoint::SolveVelocity(const b2SolverContext& context)
{
    const float mB = m_InverseMassB;
    const float iB = m_InverseInertiaB;
    b2Vector2 vB = context.velocities[m_IndexB].linear;
    float wB = context.velocities[m_IndexB].angular;

    const b2Vector2 Cdot = vB + b2Cross(wB, m_RB);
    b2Vector2 impulse = b2Multiply(m_Mass, -(Cdot + m_C + m_Gamma * m_Impulse));
    const b2Vector2 old = m_Impulse;
    m_Impulse += impulse;
    const float maxImpulse = context.step.dt * m_MaxForce;
    if (b2LengthSquared(m_Impulse) > maxImpulse * maxImpulse)
        m_Impulse *= maxImpulse / b2Length(m_Impulse);
    impulse = m_Impulse - old;
    vB += mB * impulse;
    wB += iB * b2Cross(m_RB, impulse);
    context.velocities[m_IndexB] = {vB, wB};
}
