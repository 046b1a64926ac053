#pragma once
#include "Runtime/Physics2D/Joints/b2Joint.h"
#include "Runtime/Physics2D/tests/b2WorldTestSupport.h"

namespace physics2dtests
{
// One joint's two bodies as an island of their own, to drive the joint's passes directly.
struct JointIsland
{
    explicit JointIsland(b2Joint* islandJoint) : joint(islandJoint)
    {
        joint->bodyA->islandIndex = 0;
        joint->bodyB->islandIndex = 1;
        Load();
    }

    void Load()
    {
        const b2RigidBody* bodies[] = {joint->bodyA, joint->bodyB};
        for (int i = 0; i < 2; i++)
        {
            positions[i] = {bodies[i]->sweep.c, bodies[i]->sweep.a};
            velocities[i] = {bodies[i]->linearVelocity, bodies[i]->angularVelocity};
        }
    }

    b2SolverContext Context(float dt, float dtRatio, bool warmStarting = true)
    {
        b2SolverContext context;
        context.step.dt = dt;
        context.step.inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
        context.step.dtRatio = dtRatio;
        context.step.warmStarting = warmStarting;
        context.step.velocityIterations = 8;
        context.step.positionIterations = 3;
        context.positions = positions;
        context.velocities = velocities;
        return context;
    }

    b2Joint* joint;
    b2IslandPosition positions[2];
    b2IslandVelocity velocities[2];
};
} // namespace physics2dtests
