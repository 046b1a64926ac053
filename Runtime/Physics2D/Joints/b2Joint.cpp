#include "Runtime/Physics2D/Joints/b2Joint.h"

#include <new>

#include "Runtime/Physics2D/Common/b2DumpPrint.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2DistanceJoint.h"
#include "Runtime/Physics2D/Joints/b2FrictionJoint.h"
#include "Runtime/Physics2D/Joints/b2GearJoint.h"
#include "Runtime/Physics2D/Joints/b2MotorJoint.h"
#include "Runtime/Physics2D/Joints/b2MouseJoint.h"
#include "Runtime/Physics2D/Joints/b2PrismaticJoint.h"
#include "Runtime/Physics2D/Joints/b2PulleyJoint.h"
#include "Runtime/Physics2D/Joints/b2RevoluteJoint.h"
#include "Runtime/Physics2D/Joints/b2RopeJoint.h"
#include "Runtime/Physics2D/Joints/b2WeldJoint.h"
#include "Runtime/Physics2D/Joints/b2WheelJoint.h"

b2Joint::b2Joint(const b2JointDef& def)
    : kind(def.kind), bodyA(def.bodyA), bodyB(def.bodyB), collideConnected(def.collideConnected), userData(def.userData)
{
}

void b2Joint::CaptureBodies()
{
    m_IndexA = bodyA->islandIndex;
    m_IndexB = bodyB->islandIndex;
    m_LocalCentreA = bodyA->sweep.localCentre;
    m_LocalCentreB = bodyB->sweep.localCentre;
    m_InverseMassA = bodyA->inverseMass;
    m_InverseMassB = bodyB->inverseMass;
    m_InverseInertiaA = bodyA->inverseInertia;
    m_InverseInertiaB = bodyB->inverseInertia;
}

void b2Joint::DumpHead(const char* recordName) const
{
    b2DumpPrint("  %s jd;\n", recordName);
    b2DumpPrint("  jd.bodyA = bodies[%d];\n", bodyA->islandIndex);
    b2DumpPrint("  jd.bodyB = bodies[%d];\n", bodyB->islandIndex);
    b2DumpPrint("  jd.collideConnected = bool(%d);\n", collideConnected ? 1 : 0);
}

void b2Joint::DumpTail() const
{
    b2DumpPrint("  joints[%d] = m_world->CreateJoint(&jd);\n", index);
}

void b2Joint::DumpVector(const char* name, b2Vector2 value)
{
    b2DumpPrint("  jd.%s.Set(%.15lef, %.15lef);\n", name, static_cast<double>(value.x), static_cast<double>(value.y));
}

void b2Joint::DumpFloat(const char* name, float value)
{
    b2DumpPrint("  jd.%s = %.15lef;\n", name, static_cast<double>(value));
}

void b2Joint::DumpBool(const char* name, bool value)
{
    b2DumpPrint("  jd.%s = bool(%d);\n", name, value ? 1 : 0);
}

namespace
{
template <class Joint, class Def> b2Joint* Make(const b2JointDef* def, b2SmallBlockAllocator* allocator)
{
    return new (allocator->Allocate(sizeof(Joint))) Joint(*static_cast<const Def*>(def));
}

int SizeOfKind(b2JointKind kind)
{
    switch (kind)
    {
    case b2JointKind::Revolute:
        return sizeof(b2RevoluteJoint);
    case b2JointKind::Prismatic:
        return sizeof(b2PrismaticJoint);
    case b2JointKind::Distance:
        return sizeof(b2DistanceJoint);
    case b2JointKind::Pulley:
        return sizeof(b2PulleyJoint);
    case b2JointKind::Mouse:
        return sizeof(b2MouseJoint);
    case b2JointKind::Gear:
        return sizeof(b2GearJoint);
    case b2JointKind::Wheel:
        return sizeof(b2WheelJoint);
    case b2JointKind::Weld:
        return sizeof(b2WeldJoint);
    case b2JointKind::Friction:
        return sizeof(b2FrictionJoint);
    case b2JointKind::Rope:
        return sizeof(b2RopeJoint);
    case b2JointKind::Motor:
        return sizeof(b2MotorJoint);
    }
    return 0;
}
} // namespace

b2Joint* CreateJointOfKind(const b2JointDef* def, b2PhysicsWorld* world)
{
    b2SmallBlockAllocator* allocator = &world->blockAllocator;
    switch (def->kind)
    {
    case b2JointKind::Revolute:
        return Make<b2RevoluteJoint, b2RevoluteJointDef>(def, allocator);
    case b2JointKind::Prismatic:
        return Make<b2PrismaticJoint, b2PrismaticJointDef>(def, allocator);
    case b2JointKind::Distance:
        return Make<b2DistanceJoint, b2DistanceJointDef>(def, allocator);
    case b2JointKind::Pulley:
        return Make<b2PulleyJoint, b2PulleyJointDef>(def, allocator);
    case b2JointKind::Mouse:
        return Make<b2MouseJoint, b2MouseJointDef>(def, allocator);
    case b2JointKind::Gear:
        return Make<b2GearJoint, b2GearJointDef>(def, allocator);
    case b2JointKind::Wheel:
        return Make<b2WheelJoint, b2WheelJointDef>(def, allocator);
    case b2JointKind::Weld:
        return Make<b2WeldJoint, b2WeldJointDef>(def, allocator);
    case b2JointKind::Friction:
        return Make<b2FrictionJoint, b2FrictionJointDef>(def, allocator);
    case b2JointKind::Rope:
        return Make<b2RopeJoint, b2RopeJointDef>(def, allocator);
    case b2JointKind::Motor:
        return Make<b2MotorJoint, b2MotorJointDef>(def, allocator);
    }
    return nullptr;
}

void ReleaseJoint(b2Joint* joint, b2PhysicsWorld* world)
{
    const int size = SizeOfKind(joint->kind);
    joint->~b2Joint();
    world->blockAllocator.Free(joint, size);
}

b2Vector2 b2AnchoredJoint::AnchorOnA() const
{
    return b2Apply(bodyA->transform, m_LocalAnchorA);
}

b2Vector2 b2AnchoredJoint::AnchorOnB() const
{
    return b2Apply(bodyB->transform, m_LocalAnchorB);
}

b2Joint::BodyPairVelocities b2Joint::LoadVelocities(const b2SolverContext& context) const
{
    const b2IslandVelocity& a = context.velocities[m_IndexA];
    const b2IslandVelocity& b = context.velocities[m_IndexB];
    return {a.linear, a.angular, b.linear, b.angular};
}

void b2Joint::StoreVelocities(const b2SolverContext& context, const BodyPairVelocities& velocities) const
{
    context.velocities[m_IndexA] = {velocities.vA, velocities.wA};
    context.velocities[m_IndexB] = {velocities.vB, velocities.wB};
}

b2Joint::BodyPairPositions b2Joint::LoadPositions(const b2SolverContext& context) const
{
    const b2IslandPosition& a = context.positions[m_IndexA];
    const b2IslandPosition& b = context.positions[m_IndexB];
    return {a.centre, a.angle, b.centre, b.angle};
}

void b2Joint::StorePositions(const b2SolverContext& context, const BodyPairPositions& positions) const
{
    context.positions[m_IndexA] = {positions.cA, positions.aA};
    context.positions[m_IndexB] = {positions.cB, positions.aB};
}
