#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"

#include <new>

#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

namespace
{
void HangAtHead(b2RigidBody* body, b2JointLink* link)
{
    link->previous = nullptr;
    link->next = body->jointLinks;
    if (body->jointLinks != nullptr)
        body->jointLinks->previous = link;
    body->jointLinks = link;
}

void Unlink(b2RigidBody* body, b2JointLink* link)
{
    if (link->previous != nullptr)
        link->previous->next = link->next;
    if (link->next != nullptr)
        link->next->previous = link->previous;
    if (body->jointLinks == link)
        body->jointLinks = link->next;
}
} // namespace

void FlagContactsForFiltering(b2RigidBody* bodyA, b2RigidBody* bodyB)
{
    for (b2ContactLink* link = bodyB->contactLinks; link != nullptr; link = link->next)
        if (link->other == bodyA)
            link->contact->flags |= b2ContactNeedsFiltering;
}

b2PhysicsWorld::b2PhysicsWorld(b2Vector2 worldGravity) : gravity(worldGravity)
{
    contactManager.allocator = &blockAllocator;
}

b2PhysicsWorld::~b2PhysicsWorld()
{
    // The block allocator frees every body, instance, joint and contact when it goes.
    for (b2RigidBody* body = bodyList; body != nullptr; body = body->next)
    {
        for (b2ShapeInstance* instance = body->shapeInstances; instance != nullptr; instance = instance->next)
        {
            instance->proxyCount = 0;
            ReleaseShapeInstance(instance, &blockAllocator);
        }
    }
}

b2RigidBody* b2PhysicsWorld::CreateBody(const b2RigidBodyDef& def)
{
    if (IsLocked())
        return nullptr;
    b2RigidBody* body = new (blockAllocator.Allocate(sizeof(b2RigidBody))) b2RigidBody();
    body->kind = def.kind;
    if (def.continuousCollision)
        body->flags |= b2BodyContinuousCollision;
    if (def.rotationLocked)
        body->flags |= b2BodyRotationLocked;
    if (def.allowSleep)
        body->flags |= b2BodyAutoSleep;
    if (def.awake)
        body->flags |= b2BodyAwake;
    if (def.active)
        body->flags |= b2BodyActive;
    body->world = this;
    body->transform = b2Transform2(def.position, b2Rotation(def.angle));
    body->sweep.c0 = def.position;
    body->sweep.c = def.position;
    body->sweep.a0 = def.angle;
    body->sweep.a = def.angle;
    body->linearVelocity = def.linearVelocity;
    body->angularVelocity = def.angularVelocity;
    body->linearDamping = def.linearDamping;
    body->angularDamping = def.angularDamping;
    body->gravityScale = def.gravityScale;
    if (def.kind == b2BodyKind::Dynamic)
    {
        body->mass = 1.0f;
        body->inverseMass = 1.0f;
    }
    body->userData = def.userData;
    body->massOwner = def.massOwner;

    body->next = bodyList;
    if (bodyList != nullptr)
        bodyList->previous = body;
    bodyList = body;
    bodyCount++;
    return body;
}

void b2PhysicsWorld::DestroyBody(b2RigidBody* body)
{
    if (IsLocked())
        return;
    while (body->jointLinks != nullptr)
        DestroyJoint(body->jointLinks->joint);
    while (body->contactLinks != nullptr)
        contactManager.DestroyContact(body->contactLinks->contact);
    b2ShapeInstance* instance = body->shapeInstances;
    while (instance != nullptr)
    {
        b2ShapeInstance* next = instance->next;
        instance->RemoveProxies(&contactManager.broadPhase);
        ReleaseShapeInstance(instance, &blockAllocator);
        blockAllocator.Free(instance, sizeof(b2ShapeInstance));
        instance = next;
    }
    body->shapeInstances = nullptr;
    body->shapeInstanceCount = 0;

    if (body->previous != nullptr)
        body->previous->next = body->next;
    if (body->next != nullptr)
        body->next->previous = body->previous;
    if (bodyList == body)
        bodyList = body->next;
    bodyCount--;
    body->~b2RigidBody();
    blockAllocator.Free(body, sizeof(b2RigidBody));
}

b2Joint* b2PhysicsWorld::CreateJoint(const b2JointDef* def)
{
    if (IsLocked())
        return nullptr;
    b2Joint* joint = CreateJointOfKind(def, this);
    if (joint == nullptr)
        return nullptr;
    joint->previous = nullptr;
    joint->next = jointList;
    if (jointList != nullptr)
        jointList->previous = joint;
    jointList = joint;
    jointCount++;

    joint->linkA.joint = joint;
    joint->linkA.other = joint->bodyB;
    HangAtHead(joint->bodyA, &joint->linkA);
    joint->linkB.joint = joint;
    joint->linkB.other = joint->bodyA;
    HangAtHead(joint->bodyB, &joint->linkB);
    if (!def->collideConnected)
        FlagContactsForFiltering(joint->bodyA, joint->bodyB);
    return joint;
}

void b2PhysicsWorld::DestroyJoint(b2Joint* joint)
{
    if (IsLocked())
        return;
    const bool collideConnected = joint->collideConnected;
    if (joint->previous != nullptr)
        joint->previous->next = joint->next;
    if (joint->next != nullptr)
        joint->next->previous = joint->previous;
    if (jointList == joint)
        jointList = joint->next;

    b2RigidBody* bodyA = joint->bodyA;
    b2RigidBody* bodyB = joint->bodyB;
    WakeBody(bodyA);
    WakeBody(bodyB);
    Unlink(bodyA, &joint->linkA);
    Unlink(bodyB, &joint->linkB);
    ReleaseJoint(joint, this);
    jointCount--;
    if (!collideConnected)
        FlagContactsForFiltering(bodyA, bodyB);
}
