#include "Runtime/Physics2D/Dynamics/b2SimulationIsland.h"

#include <cmath>

#include "Runtime/Physics2D/Common/b2FrameStackAllocator.h"
#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Common/b2StepTimer.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"
#include "Runtime/Physics2D/Contacts/b2ContactSolver.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

b2SimulationIsland::b2SimulationIsland(int bodyCapacityValue, int contactCapacityValue, int jointCapacityValue,
                                       b2FrameStackAllocator* stackAllocator, b2ContactListener* contactListener)
    : allocator(stackAllocator), listener(contactListener), bodyCapacity(bodyCapacityValue),
      contactCapacity(contactCapacityValue), jointCapacity(jointCapacityValue)
{
    bodies = static_cast<b2RigidBody**>(allocator->Allocate(bodyCapacity * sizeof(b2RigidBody*)));
    contacts = static_cast<b2Contact**>(allocator->Allocate(contactCapacity * sizeof(b2Contact*)));
    joints = static_cast<b2Joint**>(allocator->Allocate(jointCapacity * sizeof(b2Joint*)));
    velocities = static_cast<b2IslandVelocity*>(allocator->Allocate(bodyCapacity * sizeof(b2IslandVelocity)));
    positions = static_cast<b2IslandPosition*>(allocator->Allocate(bodyCapacity * sizeof(b2IslandPosition)));
}

b2SimulationIsland::~b2SimulationIsland()
{
    allocator->Free(positions);
    allocator->Free(velocities);
    allocator->Free(joints);
    allocator->Free(contacts);
    allocator->Free(bodies);
}

void b2SimulationIsland::Add(b2RigidBody* body)
{
    body->islandIndex = bodyCount;
    bodies[bodyCount++] = body;
}

void b2SimulationIsland::IntegratePositions(float h)
{
    const b2SolverTuning& tuning = b2GetSolverTuning();
    for (int i = 0; i < bodyCount; i++)
    {
        b2Vector2 c = positions[i].centre;
        float a = positions[i].angle;
        b2Vector2 v = velocities[i].linear;
        float w = velocities[i].angular;
        const b2Vector2 translation = h * v;
        const float translationSquared = b2Dot(translation, translation);
        if (translationSquared > tuning.maxTranslationSquared)
            v *= tuning.maxTranslation / std::sqrt(translationSquared);
        const float rotation = h * w;
        if (rotation * rotation > tuning.maxRotationSquared)
            w *= tuning.maxRotation / std::fabs(rotation);
        c += h * v;
        a += h * w;
        positions[i] = {c, a};
        velocities[i] = {v, w};
    }
}

void b2SimulationIsland::SolveIsland(b2StepTimings* timings, const b2StepParameters& step, b2Vector2 g, bool allowSleep)
{
    b2StepTimer timer;
    const float h = step.dt;
    StartVelocities(h, g);

    b2ContactSolverDef def;
    def.step = step;
    def.contacts = contacts;
    def.count = contactCount;
    def.positions = positions;
    def.velocities = velocities;
    def.allocator = allocator;
    b2ContactSolver solver(def);
    solver.PrepareVelocityConstraints();
    if (step.warmStarting)
        solver.ApplyWarmStart();
    b2SolverContext context;
    context.step = step;
    context.positions = positions;
    context.velocities = velocities;
    for (int i = 0; i < jointCount; i++)
        joints[i]->PrepareVelocitySolve(context);
    timings->solveSetUp += timer.ElapsedMilliseconds();

    timer.Reset();
    for (int iteration = 0; iteration < step.velocityIterations; iteration++)
    {
        for (int j = 0; j < jointCount; j++)
            joints[j]->SolveVelocity(context);
        solver.SolveVelocities();
    }
    solver.StoreImpulses();
    timings->solveVelocities += timer.ElapsedMilliseconds();

    IntegratePositions(h);

    timer.Reset();
    bool positionsSolved = false;
    for (int iteration = 0; iteration < step.positionIterations; iteration++)
    {
        const bool contactsOkay = solver.SolvePositions();
        bool jointsOkay = true;
        for (int j = 0; j < jointCount; j++)
            jointsOkay = joints[j]->SolvePosition(context) && jointsOkay;
        if (contactsOkay && jointsOkay)
        {
            positionsSolved = true;
            break;
        }
    }
    StoreSolvedMotion();
    timings->solvePositions += timer.ElapsedMilliseconds();

    ReportImpulses(solver);

    if (!allowSleep)
        return;
    UpdateSleep(h, positionsSolved);
}

// Each body's state at the step's start, its velocity moved by gravity, forces and damping.
void b2SimulationIsland::StartVelocities(float h, b2Vector2 g)
{
    for (int i = 0; i < bodyCount; i++)
    {
        b2RigidBody* body = bodies[i];
        body->sweep.c0 = body->sweep.c;
        body->sweep.a0 = body->sweep.a;
        b2Vector2 v = body->linearVelocity;
        float w = body->angularVelocity;
        if (body->kind == b2BodyKind::Dynamic)
        {
            v += h * (body->gravityScale * g + body->inverseMass * body->force);
            v *= 1.0f / (1.0f + h * body->linearDamping);
            w += h * body->inverseInertia * body->torque;
            w *= 1.0f / (1.0f + h * body->angularDamping);
        }
        positions[i] = {body->sweep.c, body->sweep.a};
        velocities[i] = {v, w};
    }
}

// The solved positions and velocities back into the bodies that move.
void b2SimulationIsland::StoreSolvedMotion()
{
    for (int i = 0; i < bodyCount; i++)
    {
        b2RigidBody* body = bodies[i];
        if (body->kind == b2BodyKind::Static)
            continue;
        body->sweep.c = positions[i].centre;
        body->sweep.a = positions[i].angle;
        body->linearVelocity = velocities[i].linear;
        body->angularVelocity = velocities[i].angular;
        body->SyncTransformToSweep();
    }
}

// Bodies at rest long enough put the island to sleep once its positions are solved.
void b2SimulationIsland::UpdateSleep(float h, bool positionsSolved)
{
    const b2SolverTuning& tuning = b2GetSolverTuning();
    const float linearTolerance = tuning.linearSleepTolerance * tuning.linearSleepTolerance;
    const float angularTolerance = tuning.angularSleepTolerance * tuning.angularSleepTolerance;
    float minSleepTime = b2MaxFloat;
    for (int i = 0; i < bodyCount; i++)
    {
        b2RigidBody* body = bodies[i];
        if (body->kind == b2BodyKind::Static)
            continue;
        if ((body->flags & b2BodyAutoSleep) == 0 || body->angularVelocity * body->angularVelocity > angularTolerance ||
            b2Dot(body->linearVelocity, body->linearVelocity) > linearTolerance)
        {
            body->sleepTime = 0.0f;
            minSleepTime = 0.0f;
        }
        else
        {
            body->sleepTime += h;
            minSleepTime = std::fmin(minSleepTime, body->sleepTime);
        }
    }
    if (minSleepTime >= tuning.timeToSleep && positionsSolved)
        for (int i = 0; i < bodyCount; i++)
            PutBodyToSleep(bodies[i]);
}

void b2SimulationIsland::SolveIslandTimeOfImpact(const b2StepParameters& subStep, int indexA, int indexB)
{
    for (int i = 0; i < bodyCount; i++)
    {
        const b2RigidBody* body = bodies[i];
        positions[i] = {body->sweep.c, body->sweep.a};
        velocities[i] = {body->linearVelocity, body->angularVelocity};
    }
    b2ContactSolverDef def;
    def.step = subStep;
    def.contacts = contacts;
    def.count = contactCount;
    def.positions = positions;
    def.velocities = velocities;
    def.allocator = allocator;
    b2ContactSolver solver(def);
    for (int iteration = 0; iteration < subStep.positionIterations; iteration++)
        if (solver.SolveImpactPositions(indexA, indexB))
            break;
    // The sub-step starts from the resolved pose.
    bodies[indexA]->sweep.c0 = positions[indexA].centre;
    bodies[indexA]->sweep.a0 = positions[indexA].angle;
    bodies[indexB]->sweep.c0 = positions[indexB].centre;
    bodies[indexB]->sweep.a0 = positions[indexB].angle;

    solver.PrepareVelocityConstraints();
    for (int iteration = 0; iteration < subStep.velocityIterations; iteration++)
        solver.SolveVelocities();

    IntegratePositions(subStep.dt);
    for (int i = 0; i < bodyCount; i++)
    {
        b2RigidBody* body = bodies[i];
        body->sweep.c = positions[i].centre;
        body->sweep.a = positions[i].angle;
        body->linearVelocity = velocities[i].linear;
        body->angularVelocity = velocities[i].angular;
        body->SyncTransformToSweep();
    }
    ReportImpulses(solver);
}

void b2SimulationIsland::ReportImpulses(const b2ContactSolver& solver)
{
    if (listener == nullptr)
        return;
    const b2SolverContact* rows = solver.GetVelocityRows();
    for (int i = 0; i < contactCount; i++)
    {
        const b2SolverContact& row = rows[i];
        b2ContactImpulses impulses;
        impulses.count = row.pointCount;
        for (int j = 0; j < row.pointCount; j++)
        {
            impulses.normalImpulses[j] = row.points[j].normalImpulse;
            impulses.tangentImpulses[j] = row.points[j].tangentImpulse;
        }
        listener->AfterSolve(contacts[i], impulses);
    }
}
