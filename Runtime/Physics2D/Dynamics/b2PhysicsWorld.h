#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Common/b2FrameStackAllocator.h"
#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"
#include "Runtime/Physics2D/Dynamics/b2ContactManager.h"
#include "Runtime/Physics2D/Dynamics/b2StepParameters.h"
#include "Runtime/Physics2D/Shapes/b2Shape.h"

class b2Joint;
class b2SimulationIsland;
class b2ContactFilter;
class b2ContactListener;
class b2QueryCallback;
class b2QueryProxyCallback;
class b2RayCastCallback;
struct b2JointDef;
struct b2RigidBody;
struct b2RigidBodyDef;

enum b2WorldFlags : uint32_t
{
    b2WorldNewShapeInstance = 0x1,
    b2WorldLocked = 0x2,
    b2WorldClearForces = 0x4,
};

// Milliseconds of the last step's phases; set-up, velocities and positions sum over its islands.
struct b2StepTimings
{
    float step = 0.0f;
    float collide = 0.0f;
    float solve = 0.0f;
    float solveSetUp = 0.0f;
    float solveVelocities = 0.0f;
    float solvePositions = 0.0f;
    float broadPhase = 0.0f;
    float timeOfImpact = 0.0f;
};

// The 2D solver's container: it owns the memory of every body, shape instance, joint and contact,
// the contact manager and the per-step options. Structure changes are refused while it steps, so
// contact callbacks cannot pull the ground from under the step.
class b2PhysicsWorld
{
public:
    explicit b2PhysicsWorld(b2Vector2 worldGravity);
    // Releases everything at once, calling no listener.
    ~b2PhysicsWorld();
    b2PhysicsWorld(const b2PhysicsWorld&) = delete;
    b2PhysicsWorld& operator=(const b2PhysicsWorld&) = delete;

    // Null while locked.
    b2RigidBody* CreateBody(const b2RigidBodyDef& def);
    void DestroyBody(b2RigidBody* body);
    // Null while locked or for an unknown kind.
    b2Joint* CreateJoint(const b2JointDef* def);
    void DestroyJoint(b2Joint* joint);
    // The world does not own either.
    void SetContactFilter(b2ContactFilter* filter) { contactManager.filter = filter; }
    void SetContactListener(b2ContactListener* listener) { contactManager.listener = listener; }

    void StepSimulation(int velocityIterations, int positionIterations, float dt);

    // Candidates whose fat boxes overlap the box; a false answer stops the query.
    void QueryBoxShapeInstances(b2QueryCallback* callback, const b2Aabb& box);
    void QueryBoxProxies(b2QueryProxyCallback* callback, const b2Aabb& box);
    void CastWorldRay(b2RayCastCallback* callback, b2Vector2 p1, b2Vector2 p2);
    // The ray's leaf handler: the hit of the proxy's child, or the ray's max fraction on a miss.
    float ReportRayHitOnProxy(b2RayCastCallback* callback, const b2RayQuery& query, int proxyId);

    bool IsLocked() const { return (flags & b2WorldLocked) != 0; }

    b2SmallBlockAllocator blockAllocator;
    b2FrameStackAllocator stackAllocator;
    uint32_t flags = b2WorldClearForces;
    b2ContactManager contactManager;
    b2RigidBody* bodyList = nullptr;
    b2Joint* jointList = nullptr;
    int32_t bodyCount = 0;
    int32_t jointCount = 0;
    b2Vector2 gravity;
    bool allowSleep = true;
    // Of the last step with dt > 0.
    float previousInverseDt = 0.0f;
    bool warmStarting = true;
    bool continuousCollision = true;
    // False while a time-of-impact pass is unfinished.
    bool stepComplete = true;
    b2StepTimings timings;

private:
    void SolveIslands(const b2StepParameters& step);
    void SolveTimeOfImpactEvents(const b2StepParameters& step);
    // The earliest impact of the pass, or null when none comes before the step's end.
    b2Contact* FindEarliestImpact(float* alpha);
    // Collects the bodies touching an impact body into the island, advanced to the impact.
    void GrowImpactIsland(b2SimulationIsland& island, b2RigidBody* body, float alpha);
    void ReCheckSensors();
};

// The tree walk behind the world's ray cast; the handler's answer steers it as a ray callback's does.
using b2RayLeafHandler = float (*)(void* context, const b2RayQuery& query, int proxyId);
void RayCastThroughTree(const b2AabbTree& tree, b2RayQuery query, b2RayLeafHandler handler, void* context);

// Flags every contact of body B with body A for filtering again.
void FlagContactsForFiltering(b2RigidBody* bodyA, b2RigidBody* bodyB);
