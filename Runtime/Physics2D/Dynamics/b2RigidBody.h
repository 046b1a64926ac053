#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2MotionSweep.h"

class b2PhysicsWorld;
struct b2ContactLink;
struct b2JointLink;
struct b2ShapeInstance;
struct b2ShapeInstanceDef;

enum class b2BodyKind : int32_t
{
    Static = 0,
    Kinematic = 1,
    Dynamic = 2,
};

enum b2BodyFlags : uint16_t
{
    b2BodyIslandMember = 0x1,
    b2BodyAwake = 0x2,
    b2BodyAutoSleep = 0x4,
    b2BodyContinuousCollision = 0x8,
    b2BodyRotationLocked = 0x10,
    b2BodyActive = 0x20,
};

// What the component owning a dynamic body says about its mass. The 2D rigid-body component fills
// it in; a body without one keeps the mass its shapes give.
class b2BodyMassOwner
{
public:
    virtual ~b2BodyMassOwner() = default;

    virtual bool UsesAutoMass() const = 0;
    virtual float GetMass() const = 0;
    // Auto mass writes the clamped shape mass back.
    virtual void StoreAutoMass(float mass) = 0;
    // False when the inertia follows the shapes.
    virtual bool GetExplicitInertia(float* inertia) const = 0;
    // False when the centre follows the shapes; the centre is in the body's frame.
    virtual bool GetExplicitCentreOfMass(b2Vector2* centre) const = 0;
    // The position-freezing joints hang on the centre of mass, so they follow it.
    virtual void RebuildPositionConstraints() = 0;
};

struct b2RigidBodyDef
{
    b2BodyKind kind = b2BodyKind::Static;
    b2Vector2 position;
    float angle = 0.0f;
    b2Vector2 linearVelocity;
    float angularVelocity = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool allowSleep = true;
    bool awake = true;
    bool rotationLocked = false;
    bool continuousCollision = false;
    bool active = true;
    void* userData = nullptr;
    float gravityScale = 1.0f;
    b2BodyMassOwner* massOwner = nullptr;
};

// A body as the world, its contacts and their solver see it: placement, motion, mass and the lists
// of what hangs on it. Operations that change the world's structure are refused while the world
// steps.
struct b2RigidBody
{
    void ChangeBodyKind(b2BodyKind newKind);
    void RecomputeMassData();
    // Null while the world steps.
    b2ShapeInstance* AttachShapeInstance(const b2ShapeInstanceDef& def, bool recomputeMass);
    void DetachShapeInstance(b2ShapeInstance* instance, bool recomputeMass);
    // Start and end of the sweep are the same afterwards, so the move is no motion to collide over.
    void PlaceBody(b2Vector2 position, float angle);
    void SetBodyActive(bool active);
    void SetRotationLocked(bool locked);
    // Moves the proxies over the sweep of the last step.
    void SyncShapeProxies();
    bool ShouldBodiesCollide(const b2RigidBody* other) const;

    bool IsAwake() const { return (flags & b2BodyAwake) != 0; }
    // What contacts are updated and impacts looked for around.
    bool IsAwakeAndMoving() const { return IsAwake() && kind != b2BodyKind::Static; }
    // The transform at the sweep's start.
    b2Transform2 StartTransform() const;
    void SyncTransformToSweep();

    b2BodyKind kind = b2BodyKind::Static;
    uint16_t flags = 0;
    // Index in the island being solved; also the index the joint dump prints.
    int32_t islandIndex = 0;
    b2Transform2 transform;
    b2MotionSweep sweep;
    b2Vector2 linearVelocity;
    float angularVelocity = 0.0f;
    b2Vector2 force;
    float torque = 0.0f;
    b2PhysicsWorld* world = nullptr;
    b2RigidBody* previous = nullptr;
    b2RigidBody* next = nullptr;
    b2ShapeInstance* shapeInstances = nullptr;
    int32_t shapeInstanceCount = 0;
    b2JointLink* jointLinks = nullptr;
    b2ContactLink* contactLinks = nullptr;
    float mass = 0.0f;
    float inverseMass = 0.0f;
    // About the centre of mass.
    float rotationalInertia = 0.0f;
    float inverseInertia = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float gravityScale = 1.0f;
    float sleepTime = 0.0f;
    void* userData = nullptr;
    b2BodyMassOwner* massOwner = nullptr;
};

// The one wake rule: a static body is put to sleep instead, with its motion cleared.
void WakeBody(b2RigidBody* body);
// Any kind: asleep with its motion cleared.
void PutBodyToSleep(b2RigidBody* body);
