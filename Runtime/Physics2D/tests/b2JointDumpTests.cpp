#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
#include "Runtime/Physics2D/tests/b2WorldTestSupport.h"

using namespace physics2dtests;

namespace
{
// A world with one joint of every kind, bodies numbered 0 to 2 and joints in creation order.
struct DumpFixture
{
    DumpFixture()
    {
        ground = MakeBody(*world, b2BodyKind::Static, {0.0f, 0.0f});
        one = MakeBody(*world, b2BodyKind::Dynamic, {1.0f, 0.0f});
        two = MakeBody(*world, b2BodyKind::Dynamic, {2.0f, 0.0f});
        ground->islandIndex = 0;
        one->islandIndex = 1;
        two->islandIndex = 2;

        b2DistanceJointDef distance = Between<b2DistanceJointDef>(ground, one);
        distance.localAnchorA = {1.0f, 2.0f};
        distance.length = 1.5f;
        distance.frequencyHz = 2.0f;
        distance.dampingRatio = 0.5f;
        Add(distance);

        b2FrictionJointDef friction = Between<b2FrictionJointDef>(ground, one);
        friction.localAnchorA = {0.5f, 0.0f};
        friction.localAnchorB = {0.0f, 0.25f};
        friction.maxForce = 3.0f;
        friction.maxTorque = 4.0f;
        Add(friction);

        b2RevoluteJointDef revolute = Between<b2RevoluteJointDef>(ground, one);
        revolute.collideConnected = true;
        revolute.enableLimit = true;
        revolute.lowerAngle = -0.5f;
        revolute.upperAngle = 0.5f;
        b2Joint* revoluteJoint = Add(revolute);

        b2PrismaticJointDef prismatic = Between<b2PrismaticJointDef>(ground, two);
        prismatic.localAxisA = {2.0f, 0.0f};
        prismatic.referenceAngle = 0.25f;
        prismatic.enableLimit = true;
        prismatic.lowerTranslation = -1.0f;
        prismatic.upperTranslation = 1.0f;
        prismatic.enableMotor = true;
        prismatic.motorSpeed = 2.0f;
        prismatic.maxMotorForce = 8.0f;
        b2Joint* prismaticJoint = Add(prismatic);

        b2GearJointDef gear;
        gear.joint1 = revoluteJoint;
        gear.joint2 = prismaticJoint;
        gear.ratio = 2.0f;
        Add(gear);

        b2MotorJointDef motor = Between<b2MotorJointDef>(ground, one);
        motor.linearOffset = {1.0f, -1.0f};
        motor.angularOffset = 0.5f;
        motor.maxForce = 2.0f;
        motor.maxTorque = 3.0f;
        motor.correctionFactor = 0.25f;
        Add(motor);

        b2PulleyJointDef pulley = Between<b2PulleyJointDef>(one, two);
        pulley.groundAnchorA = {-1.0f, 4.0f};
        pulley.groundAnchorB = {1.0f, 4.0f};
        pulley.localAnchorA = {0.0f, 0.0f};
        pulley.localAnchorB = {0.0f, 0.0f};
        pulley.lengthA = 2.0f;
        pulley.lengthB = 3.0f;
        pulley.ratio = 1.5f;
        Add(pulley);

        b2RopeJointDef rope = Between<b2RopeJointDef>(ground, two);
        rope.localAnchorB = {0.5f, 0.5f};
        rope.maxLength = 4.0f;
        Add(rope);

        b2WeldJointDef weld = Between<b2WeldJointDef>(one, two);
        weld.localAnchorA = {0.5f, 0.0f};
        weld.localAnchorB = {-0.5f, 0.0f};
        Add(weld);

        b2WheelJointDef wheel = Between<b2WheelJointDef>(ground, one);
        wheel.localAxisA = {0.0f, 1.0f};
        wheel.enableMotor = true;
        wheel.motorSpeed = -1.0f;
        wheel.maxMotorTorque = 10.0f;
        wheel.frequencyHz = 4.0f;
        wheel.dampingRatio = 0.75f;
        Add(wheel);

        b2MouseJointDef mouse = Between<b2MouseJointDef>(ground, one);
        mouse.target = {3.0f, 3.0f};
        mouse.maxForce = 100.0f;
        Add(mouse);
    }

    template <class Def> Def Between(b2RigidBody* a, b2RigidBody* b)
    {
        Def def;
        def.bodyA = a;
        def.bodyB = b;
        return def;
    }

    b2Joint* Add(const b2JointDef& def)
    {
        b2Joint* joint = world->CreateJoint(&def);
        joint->index = count;
        joints[count++] = joint;
        return joint;
    }

    std::string Dump(int index)
    {
        testing::internal::CaptureStdout();
        joints[index]->DumpDefinition();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<b2PhysicsWorld> world = MakeWorld();
    b2RigidBody* ground;
    b2RigidBody* one;
    b2RigidBody* two;
    b2Joint* joints[11] = {};
    int count = 0;
};
} // namespace

namespace
{
// What each joint of the fixture prints, in the order it was added.
const char* const kDumpedJoints[] = {
    "  b2DistanceJointDef jd;\n"
    "  jd.bodyA = bodies[0];\n"
    "  jd.bodyB = bodies[1];\n"
    "  jd.collideConnected = bool(0);\n"
    "  jd.localAnchorA.Set(1.000000000000000e+00f, 2.000000000000000e+00f);\n"
    "  jd.localAnchorB.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.length = 1.500000000000000e+00f;\n"
    "  jd.frequencyHz = 2.000000000000000e+00f;\n"
    "  jd.dampingRatio = 5.000000000000000e-01f;\n"
    "  joints[0] = m_world->CreateJoint(&jd);\n",

    "  b2FrictionJointDef jd;\n"
    "  jd.bodyA = bodies[0];\n"
    "  jd.bodyB = bodies[1];\n"
    "  jd.collideConnected = bool(0);\n"
    "  jd.localAnchorA.Set(5.000000000000000e-01f, 0.000000000000000e+00f);\n"
    "  jd.localAnchorB.Set(0.000000000000000e+00f, 2.500000000000000e-01f);\n"
    "  jd.maxForce = 3.000000000000000e+00f;\n"
    "  jd.maxTorque = 4.000000000000000e+00f;\n"
    "  joints[1] = m_world->CreateJoint(&jd);\n",

    "  b2RevoluteJointDef jd;\n"
    "  jd.bodyA = bodies[0];\n"
    "  jd.bodyB = bodies[1];\n"
    "  jd.collideConnected = bool(1);\n"
    "  jd.localAnchorA.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.localAnchorB.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.referenceAngle = 0.000000000000000e+00f;\n"
    "  jd.enableLimit = bool(1);\n"
    "  jd.lowerAngle = -5.000000000000000e-01f;\n"
    "  jd.upperAngle = 5.000000000000000e-01f;\n"
    "  jd.enableMotor = bool(0);\n"
    "  jd.motorSpeed = 0.000000000000000e+00f;\n"
    "  jd.maxMotorTorque = 0.000000000000000e+00f;\n"
    "  joints[2] = m_world->CreateJoint(&jd);\n",

    "  b2PrismaticJointDef jd;\n"
    "  jd.bodyA = bodies[0];\n"
    "  jd.bodyB = bodies[2];\n"
    "  jd.collideConnected = bool(0);\n"
    "  jd.localAnchorA.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.localAnchorB.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.localAxisA.Set(1.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.referenceAngle = 2.500000000000000e-01f;\n"
    "  jd.enableLimit = bool(1);\n"
    "  jd.lowerTranslation = -1.000000000000000e+00f;\n"
    "  jd.upperTranslation = 1.000000000000000e+00f;\n"
    "  jd.enableMotor = bool(1);\n"
    "  jd.motorSpeed = 2.000000000000000e+00f;\n"
    "  jd.maxMotorForce = 8.000000000000000e+00f;\n"
    "  joints[3] = m_world->CreateJoint(&jd);\n",

    "  b2GearJointDef jd;\n"
    "  jd.bodyA = bodies[1];\n"
    "  jd.bodyB = bodies[2];\n"
    "  jd.collideConnected = bool(0);\n"
    "  jd.joint1 = joints[2];\n"
    "  jd.joint2 = joints[3];\n"
    "  jd.ratio = 2.000000000000000e+00f;\n"
    "  joints[4] = m_world->CreateJoint(&jd);\n",

    "  b2MotorJointDef jd;\n"
    "  jd.bodyA = bodies[0];\n"
    "  jd.bodyB = bodies[1];\n"
    "  jd.collideConnected = bool(0);\n"
    "  jd.linearOffset.Set(1.000000000000000e+00f, -1.000000000000000e+00f);\n"
    "  jd.angularOffset = 5.000000000000000e-01f;\n"
    "  jd.maxForce = 2.000000000000000e+00f;\n"
    "  jd.maxTorque = 3.000000000000000e+00f;\n"
    "  jd.correctionFactor = 2.500000000000000e-01f;\n"
    "  joints[5] = m_world->CreateJoint(&jd);\n",

    "  b2PulleyJointDef jd;\n"
    "  jd.bodyA = bodies[1];\n"
    "  jd.bodyB = bodies[2];\n"
    "  jd.collideConnected = bool(1);\n"
    "  jd.groundAnchorA.Set(-1.000000000000000e+00f, 4.000000000000000e+00f);\n"
    "  jd.groundAnchorB.Set(1.000000000000000e+00f, 4.000000000000000e+00f);\n"
    "  jd.localAnchorA.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.localAnchorB.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.lengthA = 2.000000000000000e+00f;\n"
    "  jd.lengthB = 3.000000000000000e+00f;\n"
    "  jd.ratio = 1.500000000000000e+00f;\n"
    "  joints[6] = m_world->CreateJoint(&jd);\n",

    "  b2RopeJointDef jd;\n"
    "  jd.bodyA = bodies[0];\n"
    "  jd.bodyB = bodies[2];\n"
    "  jd.collideConnected = bool(0);\n"
    "  jd.localAnchorA.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.localAnchorB.Set(5.000000000000000e-01f, 5.000000000000000e-01f);\n"
    "  jd.maxLength = 4.000000000000000e+00f;\n"
    "  joints[7] = m_world->CreateJoint(&jd);\n",

    "  b2WeldJointDef jd;\n"
    "  jd.bodyA = bodies[1];\n"
    "  jd.bodyB = bodies[2];\n"
    "  jd.collideConnected = bool(0);\n"
    "  jd.localAnchorA.Set(5.000000000000000e-01f, 0.000000000000000e+00f);\n"
    "  jd.localAnchorB.Set(-5.000000000000000e-01f, 0.000000000000000e+00f);\n"
    "  jd.referenceAngle = 0.000000000000000e+00f;\n"
    "  jd.frequencyHz = 0.000000000000000e+00f;\n"
    "  jd.dampingRatio = 0.000000000000000e+00f;\n"
    "  joints[8] = m_world->CreateJoint(&jd);\n",

    "  b2WheelJointDef jd;\n"
    "  jd.bodyA = bodies[0];\n"
    "  jd.bodyB = bodies[1];\n"
    "  jd.collideConnected = bool(0);\n"
    "  jd.localAnchorA.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.localAnchorB.Set(0.000000000000000e+00f, 0.000000000000000e+00f);\n"
    "  jd.localAxisA.Set(0.000000000000000e+00f, 1.000000000000000e+00f);\n"
    "  jd.enableMotor = bool(1);\n"
    "  jd.motorSpeed = -1.000000000000000e+00f;\n"
    "  jd.maxMotorTorque = 1.000000000000000e+01f;\n"
    "  jd.frequencyHz = 4.000000000000000e+00f;\n"
    "  jd.dampingRatio = 7.500000000000000e-01f;\n"
    "  joints[9] = m_world->CreateJoint(&jd);\n",

    "Mouse joint dumping is not supported.\n",
};
} // namespace

TEST(b2JointDump, EveryKindPrintsItsRecordInItsOwnFieldsAndForms)
{
    DumpFixture fixture;
    ASSERT_EQ(fixture.count, 11);
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(fixture.Dump(i), kDumpedJoints[i]) << "joint " << i;
}
