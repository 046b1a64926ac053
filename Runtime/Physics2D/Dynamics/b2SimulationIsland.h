#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Dynamics/b2StepParameters.h"

class b2Contact;
class b2ContactListener;
class b2ContactSolver;
class b2FrameStackAllocator;
class b2Joint;
struct b2RigidBody;
struct b2StepTimings;

// Bodies joined by touching contacts and joints, solved together. Its arrays come from the frame
// stack for one step and are reused by every island of that step.
class b2SimulationIsland
{
public:
    b2SimulationIsland(int bodyCapacity, int contactCapacity, int jointCapacity, b2FrameStackAllocator* allocator,
                       b2ContactListener* listener);
    ~b2SimulationIsland();
    b2SimulationIsland(const b2SimulationIsland&) = delete;
    b2SimulationIsland& operator=(const b2SimulationIsland&) = delete;

    void Clear()
    {
        bodyCount = 0;
        contactCount = 0;
        jointCount = 0;
    }
    // Gives the body its island index.
    void Add(b2RigidBody* body);
    void Add(b2Contact* contact) { contacts[contactCount++] = contact; }
    void Add(b2Joint* joint) { joints[jointCount++] = joint; }

    void SolveIsland(b2StepTimings* timings, const b2StepParameters& step, b2Vector2 gravity, bool allowSleep);
    // Resolves one impact: only the two impact bodies move in the position pass.
    void SolveIslandTimeOfImpact(const b2StepParameters& subStep, int indexA, int indexB);

    b2FrameStackAllocator* allocator;
    b2ContactListener* listener;
    b2RigidBody** bodies;
    b2Contact** contacts;
    b2Joint** joints;
    b2IslandPosition* positions;
    b2IslandVelocity* velocities;
    int32_t bodyCount = 0;
    int32_t jointCount = 0;
    int32_t contactCount = 0;
    int32_t bodyCapacity;
    int32_t contactCapacity;
    int32_t jointCapacity;

private:
    // Moves the bodies over h with the per-step motion clamps.
    void IntegratePositions(float h);
    // SolveIsland's steps around the solvers.
    void StartVelocities(float h, b2Vector2 g);
    void StoreSolvedMotion();
    void UpdateSleep(float h, bool positionsSolved);
    void ReportImpulses(const b2ContactSolver& solver);
};
