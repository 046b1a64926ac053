#include <algorithm>

#include "Runtime/Physics2D/Collision/b2ConvexOutline.h"
#include "Runtime/Physics2D/Collision/b2TimeOfImpact.h"
#include "Runtime/Physics2D/Common/b2StepTimer.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Dynamics/b2SimulationIsland.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

namespace
{
// Beyond this many impacts in one pass a contact's penetration is left to the next step.
constexpr int kMaxImpactsPerContact = 8;
constexpr int kImpactIslandBodies = 64;
constexpr int kImpactIslandContacts = 32;
constexpr int kImpactPositionIterations = 20;
// One minus ten single-precision epsilons: an impact this late is the step's end.
constexpr float kLatestImpact = 0.9999988f;

bool IsSensorContact(const b2Contact* contact)
{
    return contact->instanceA->sensor || contact->instanceB->sensor;
}

// Moves the sweep's start to the fraction alpha of the step.
void AdvanceSweepStart(b2MotionSweep* sweep, float alpha)
{
    const float t = (alpha - sweep->alpha0) / (1.0f - sweep->alpha0);
    sweep->c0 += t * (sweep->c - sweep->c0);
    sweep->a0 += t * (sweep->a - sweep->a0);
    sweep->alpha0 = alpha;
}

// Puts the body at the fraction alpha of its step.
void AdvanceBody(b2RigidBody* body, float alpha)
{
    AdvanceSweepStart(&body->sweep, alpha);
    body->sweep.c = body->sweep.c0;
    body->sweep.a = body->sweep.a0;
    body->SyncTransformToSweep();
}

void RestoreBody(b2RigidBody* body, const b2MotionSweep& backup)
{
    body->sweep = backup;
    body->SyncTransformToSweep();
}

float ImpactFraction(b2Contact* contact)
{
    b2RigidBody* bodyA = contact->instanceA->body;
    b2RigidBody* bodyB = contact->instanceB->body;
    if (bodyA->sweep.alpha0 < bodyB->sweep.alpha0)
        AdvanceSweepStart(&bodyA->sweep, bodyB->sweep.alpha0);
    else if (bodyB->sweep.alpha0 < bodyA->sweep.alpha0)
        AdvanceSweepStart(&bodyB->sweep, bodyA->sweep.alpha0);
    const float alpha0 = bodyA->sweep.alpha0;

    b2ImpactQuery query;
    query.outlineA = b2ConvexOutline(*contact->instanceA->shape, contact->childA);
    query.outlineB = b2ConvexOutline(*contact->instanceB->shape, contact->childB);
    query.outlineA.radius = contact->radiusA;
    query.outlineB.radius = contact->radiusB;
    query.sweepA = bodyA->sweep;
    query.sweepB = bodyB->sweep;
    query.tMax = 1.0f;
    b2ImpactResult result;
    ComputeTimeOfImpact(&result, query);
    if (result.state == b2ImpactStateTouching)
        return std::min(alpha0 + (1.0f - alpha0) * result.t, 1.0f);
    return 1.0f;
}
} // namespace

void b2PhysicsWorld::StepSimulation(int velocityIterations, int positionIterations, float dt)
{
    b2StepTimer stepTimer;
    if ((flags & b2WorldNewShapeInstance) != 0)
    {
        contactManager.GatherNewContacts();
        flags &= ~b2WorldNewShapeInstance;
    }
    flags |= b2WorldLocked;

    b2StepParameters step;
    step.dt = dt;
    step.inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    step.dtRatio = previousInverseDt * dt;
    step.velocityIterations = velocityIterations;
    step.positionIterations = positionIterations;
    step.warmStarting = warmStarting;

    b2StepTimer timer;
    contactManager.UpdateContacts();
    timings.collide = timer.ElapsedMilliseconds();
    if (stepComplete && step.dt > 0.0f)
    {
        timer.Reset();
        SolveIslands(step);
        timings.solve = timer.ElapsedMilliseconds();
    }
    if (continuousCollision && step.dt > 0.0f)
    {
        timer.Reset();
        SolveTimeOfImpactEvents(step);
        timings.timeOfImpact = timer.ElapsedMilliseconds();
    }
    if (step.dt > 0.0f)
        previousInverseDt = step.inverseDt;
    if ((flags & b2WorldClearForces) != 0)
    {
        for (b2RigidBody* body = bodyList; body != nullptr; body = body->next)
        {
            body->force = {0.0f, 0.0f};
            body->torque = 0.0f;
        }
    }
    ReCheckSensors();
    timings.step = stepTimer.ElapsedMilliseconds();
    flags &= ~b2WorldLocked;
}

void b2PhysicsWorld::ReCheckSensors()
{
    // Trigger overlaps that begin or end at the end-of-step positions are reported in this step.
    for (b2Contact* contact = contactManager.contactList; contact != nullptr; contact = contact->next)
    {
        if ((contact->flags & b2ContactEnabled) == 0 || !IsSensorContact(contact))
            continue;
        if (contact->instanceA->body->IsAwakeAndMoving() || contact->instanceB->body->IsAwakeAndMoving())
            UpdateContact(contact, contactManager.listener);
    }
}

void b2PhysicsWorld::SolveIslands(const b2StepParameters& step)
{
    timings.solveSetUp = 0.0f;
    timings.solveVelocities = 0.0f;
    timings.solvePositions = 0.0f;
    b2SimulationIsland island(bodyCount, contactManager.contactCount, jointCount, &stackAllocator,
                              contactManager.listener);
    for (b2RigidBody* body = bodyList; body != nullptr; body = body->next)
        body->flags &= ~b2BodyIslandMember;
    for (b2Contact* contact = contactManager.contactList; contact != nullptr; contact = contact->next)
        contact->flags &= ~b2ContactIsland;
    for (b2Joint* joint = jointList; joint != nullptr; joint = joint->next)
        joint->islandFlag = false;

    b2RigidBody** stack = static_cast<b2RigidBody**>(stackAllocator.Allocate(bodyCount * sizeof(b2RigidBody*)));
    for (b2RigidBody* seed = bodyList; seed != nullptr; seed = seed->next)
    {
        if ((seed->flags & (b2BodyIslandMember | b2BodyAwake | b2BodyActive)) != (b2BodyAwake | b2BodyActive) ||
            seed->kind == b2BodyKind::Static)
            continue;
        island.Clear();
        int stackCount = 0;
        stack[stackCount++] = seed;
        seed->flags |= b2BodyIslandMember;
        while (stackCount > 0)
        {
            b2RigidBody* body = stack[--stackCount];
            island.Add(body);
            // Statics hold the island up but do not join islands through themselves.
            if (body->kind == b2BodyKind::Static)
            {
                PutBodyToSleep(body);
                continue;
            }
            WakeBody(body);
            for (b2ContactLink* link = body->contactLinks; link != nullptr; link = link->next)
            {
                b2Contact* contact = link->contact;
                if ((contact->flags & b2ContactIsland) != 0 ||
                    (contact->flags & (b2ContactEnabled | b2ContactTouching)) !=
                        (b2ContactEnabled | b2ContactTouching) ||
                    IsSensorContact(contact))
                    continue;
                if (contact->instanceA->body->kind != b2BodyKind::Dynamic &&
                    contact->instanceB->body->kind != b2BodyKind::Dynamic)
                    continue;
                island.Add(contact);
                contact->flags |= b2ContactIsland;
                b2RigidBody* other = link->other;
                if ((other->flags & b2BodyIslandMember) != 0)
                    continue;
                stack[stackCount++] = other;
                other->flags |= b2BodyIslandMember;
            }
            for (b2JointLink* link = body->jointLinks; link != nullptr; link = link->next)
            {
                if (link->joint->islandFlag || (link->other->flags & b2BodyActive) == 0)
                    continue;
                island.Add(link->joint);
                link->joint->islandFlag = true;
                b2RigidBody* other = link->other;
                if ((other->flags & b2BodyIslandMember) != 0)
                    continue;
                stack[stackCount++] = other;
                other->flags |= b2BodyIslandMember;
            }
        }
        island.SolveIsland(&timings, step, gravity, allowSleep);
        for (int i = 0; i < island.bodyCount; i++)
            if (island.bodies[i]->kind == b2BodyKind::Static)
                island.bodies[i]->flags &= ~b2BodyIslandMember;
    }
    stackAllocator.Free(stack);

    b2StepTimer timer;
    for (b2RigidBody* body = bodyList; body != nullptr; body = body->next)
        if ((body->flags & b2BodyIslandMember) != 0 && body->kind != b2BodyKind::Static)
            body->SyncShapeProxies();
    contactManager.GatherNewContacts();
    timings.broadPhase = timer.ElapsedMilliseconds();
}

b2Contact* b2PhysicsWorld::FindEarliestImpact(float* minAlpha)
{
    b2Contact* earliest = nullptr;
    *minAlpha = 1.0f;
    for (b2Contact* contact = contactManager.contactList; contact != nullptr; contact = contact->next)
    {
        if ((contact->flags & b2ContactEnabled) == 0 || contact->impactCount > kMaxImpactsPerContact)
            continue;
        float alpha = 1.0f;
        if ((contact->flags & b2ContactImpactTimeValid) != 0)
        {
            alpha = contact->impactTime;
        }
        else
        {
            if (IsSensorContact(contact))
                continue;
            const b2RigidBody* bodyA = contact->instanceA->body;
            const b2RigidBody* bodyB = contact->instanceB->body;
            if (!bodyA->IsAwakeAndMoving() && !bodyB->IsAwakeAndMoving())
                continue;
            if (((bodyA->flags | bodyB->flags) & b2BodyContinuousCollision) == 0)
                continue;
            alpha = ImpactFraction(contact);
            contact->impactTime = alpha;
            contact->flags |= b2ContactImpactTimeValid;
        }
        if (alpha < *minAlpha)
        {
            earliest = contact;
            *minAlpha = alpha;
        }
    }
    return earliest;
}

void b2PhysicsWorld::GrowImpactIsland(b2SimulationIsland& island, b2RigidBody* body, float alpha)
{
    if (body->kind != b2BodyKind::Dynamic)
        return;
    for (b2ContactLink* link = body->contactLinks; link != nullptr; link = link->next)
    {
        if (island.bodyCount == island.bodyCapacity || island.contactCount == island.contactCapacity)
            return;
        b2Contact* contact = link->contact;
        if ((contact->flags & b2ContactIsland) != 0)
            continue;
        b2RigidBody* other = link->other;
        if (other->kind == b2BodyKind::Dynamic && ((body->flags | other->flags) & b2BodyContinuousCollision) == 0)
            continue;
        if (IsSensorContact(contact))
            continue;
        const b2MotionSweep backup = other->sweep;
        if ((other->flags & b2BodyIslandMember) == 0)
            AdvanceBody(other, alpha);
        UpdateContact(contact, contactManager.listener);
        if ((contact->flags & (b2ContactEnabled | b2ContactTouching)) != (b2ContactEnabled | b2ContactTouching))
        {
            RestoreBody(other, backup);
            continue;
        }
        contact->flags |= b2ContactIsland;
        island.Add(contact);
        if ((other->flags & b2BodyIslandMember) != 0)
            continue;
        other->flags |= b2BodyIslandMember;
        if (other->kind != b2BodyKind::Static)
            WakeBody(other);
        island.Add(other);
    }
}

void b2PhysicsWorld::SolveTimeOfImpactEvents(const b2StepParameters& step)
{
    b2SimulationIsland island(kImpactIslandBodies, kImpactIslandContacts, 0, &stackAllocator, contactManager.listener);
    if (stepComplete)
    {
        for (b2RigidBody* body = bodyList; body != nullptr; body = body->next)
        {
            body->flags &= ~b2BodyIslandMember;
            body->sweep.alpha0 = 0.0f;
        }
        for (b2Contact* contact = contactManager.contactList; contact != nullptr; contact = contact->next)
        {
            contact->flags &= ~(b2ContactIsland | b2ContactImpactTimeValid);
            contact->impactCount = 0;
            contact->impactTime = 1.0f;
        }
    }

    for (;;)
    {
        float minAlpha = 1.0f;
        b2Contact* contact = FindEarliestImpact(&minAlpha);
        if (contact == nullptr || minAlpha > kLatestImpact)
        {
            stepComplete = true;
            return;
        }

        b2RigidBody* bodyA = contact->instanceA->body;
        b2RigidBody* bodyB = contact->instanceB->body;
        const b2MotionSweep backupA = bodyA->sweep;
        const b2MotionSweep backupB = bodyB->sweep;
        AdvanceBody(bodyA, minAlpha);
        AdvanceBody(bodyB, minAlpha);
        UpdateContact(contact, contactManager.listener);
        contact->flags &= ~b2ContactImpactTimeValid;
        contact->impactCount++;
        if ((contact->flags & (b2ContactEnabled | b2ContactTouching)) != (b2ContactEnabled | b2ContactTouching))
        {
            contact->flags &= ~b2ContactEnabled;
            RestoreBody(bodyA, backupA);
            RestoreBody(bodyB, backupB);
            continue;
        }

        WakeBody(bodyA);
        WakeBody(bodyB);
        island.Clear();
        island.Add(bodyA);
        island.Add(bodyB);
        island.Add(contact);
        bodyA->flags |= b2BodyIslandMember;
        bodyB->flags |= b2BodyIslandMember;
        contact->flags |= b2ContactIsland;
        GrowImpactIsland(island, bodyA, minAlpha);
        GrowImpactIsland(island, bodyB, minAlpha);

        b2StepParameters subStep;
        subStep.dt = (1.0f - minAlpha) * step.dt;
        subStep.inverseDt = 1.0f / subStep.dt;
        subStep.dtRatio = 1.0f;
        subStep.positionIterations = kImpactPositionIterations;
        subStep.velocityIterations = step.velocityIterations;
        subStep.warmStarting = false;
        island.SolveIslandTimeOfImpact(subStep, bodyA->islandIndex, bodyB->islandIndex);

        for (int i = 0; i < island.bodyCount; i++)
        {
            b2RigidBody* body = island.bodies[i];
            body->flags &= ~b2BodyIslandMember;
            if (body->kind != b2BodyKind::Dynamic)
                continue;
            body->SyncShapeProxies();
            for (b2ContactLink* link = body->contactLinks; link != nullptr; link = link->next)
                link->contact->flags &= ~(b2ContactIsland | b2ContactImpactTimeValid);
        }
        contactManager.GatherNewContacts();
    }
}
