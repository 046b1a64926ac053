#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"

#include <algorithm>

#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

namespace
{
constexpr float kLeastAutoMass = 0.0001f;
constexpr float kGreatestAutoMass = 1000000.0f;

void DestroyAllContacts(b2RigidBody* body)
{
    b2ContactLink* link = body->contactLinks;
    while (link != nullptr)
    {
        b2ContactLink* next = link->next;
        body->world->contactManager.DestroyContact(link->contact);
        link = next;
    }
    body->contactLinks = nullptr;
}
} // namespace

void PutBodyToSleep(b2RigidBody* body)
{
    body->flags &= ~b2BodyAwake;
    body->sleepTime = 0.0f;
    body->linearVelocity = {0.0f, 0.0f};
    body->angularVelocity = 0.0f;
    body->force = {0.0f, 0.0f};
    body->torque = 0.0f;
}

void WakeBody(b2RigidBody* body)
{
    if (body->kind == b2BodyKind::Static)
    {
        PutBodyToSleep(body);
        return;
    }
    if ((body->flags & b2BodyAwake) == 0)
    {
        body->flags |= b2BodyAwake;
        body->sleepTime = 0.0f;
    }
}

b2Transform2 b2RigidBody::StartTransform() const
{
    const b2Rotation rotation(sweep.a0);
    return b2Transform2(sweep.c0 - b2Rotate(rotation, sweep.localCentre), rotation);
}

void b2RigidBody::SyncTransformToSweep()
{
    transform.rotation = b2Rotation(sweep.a);
    transform.position = sweep.c - b2Rotate(transform.rotation, sweep.localCentre);
}

void b2RigidBody::ChangeBodyKind(b2BodyKind newKind)
{
    if (world->IsLocked() || newKind == kind)
        return;
    kind = newKind;
    RecomputeMassData();
    if (kind == b2BodyKind::Static)
    {
        linearVelocity = {0.0f, 0.0f};
        angularVelocity = 0.0f;
        sweep.c0 = sweep.c;
        sweep.a0 = sweep.a;
        SyncShapeProxies();
    }
    WakeBody(this);
    force = {0.0f, 0.0f};
    torque = 0.0f;
    DestroyAllContacts(this);
    b2BroadPhase& broadPhase = world->contactManager.broadPhase;
    for (b2ShapeInstance* instance = shapeInstances; instance != nullptr; instance = instance->next)
        for (int i = 0; i < instance->proxyCount; i++)
            broadPhase.MarkProxyMoved(instance->proxies[i].proxyId);
}

void b2RigidBody::RecomputeMassData()
{
    mass = 0.0f;
    inverseMass = 0.0f;
    rotationalInertia = 0.0f;
    inverseInertia = 0.0f;
    sweep.localCentre = {0.0f, 0.0f};
    if (kind != b2BodyKind::Dynamic)
    {
        sweep.c0 = transform.position;
        sweep.c = transform.position;
        sweep.a0 = sweep.a;
        return;
    }

    b2Vector2 centre(0.0f, 0.0f);
    float inertia = 0.0f;
    for (b2ShapeInstance* instance = shapeInstances; instance != nullptr; instance = instance->next)
    {
        if (instance->density == 0.0f || instance->sensor)
            continue;
        instance->shape->ComputeMassProperties(&instance->cachedMass, instance->density);
        mass += instance->cachedMass.mass;
        centre += instance->cachedMass.mass * instance->cachedMass.centre;
        inertia += instance->cachedMass.rotationalInertia;
    }
    if (mass > 0.0f)
    {
        inverseMass = 1.0f / mass;
        centre *= inverseMass;
    }
    else
    {
        mass = 1.0f;
        inverseMass = 1.0f;
    }

    if (massOwner != nullptr && massOwner->UsesAutoMass())
    {
        mass = std::clamp(mass, kLeastAutoMass, kGreatestAutoMass);
        massOwner->StoreAutoMass(mass);
    }
    const float ownerMass = massOwner != nullptr ? massOwner->GetMass() : mass;
    float explicitInertia = 0.0f;
    const bool hasExplicitInertia = massOwner != nullptr && massOwner->GetExplicitInertia(&explicitInertia);
    if ((flags & b2BodyRotationLocked) != 0)
    {
        mass = ownerMass;
        inverseMass = 1.0f / mass;
    }
    else
    {
        if (inertia > 0.0f)
        {
            const float shifted = inertia - mass * b2Dot(centre, centre);
            rotationalInertia = hasExplicitInertia ? explicitInertia : shifted * (ownerMass / mass);
        }
        else
        {
            rotationalInertia = hasExplicitInertia ? explicitInertia : 1.0f;
        }
        mass = ownerMass;
        inverseInertia = 1.0f / rotationalInertia;
        inverseMass = 1.0f / mass;
    }
    if (massOwner != nullptr)
        massOwner->GetExplicitCentreOfMass(&centre);

    const b2Vector2 oldCentre = sweep.c;
    sweep.localCentre = centre;
    sweep.c = b2Apply(transform, centre);
    sweep.c0 = sweep.c;
    linearVelocity += b2Cross(angularVelocity, sweep.c - oldCentre);
    if (massOwner != nullptr)
        massOwner->RebuildPositionConstraints();
}

b2ShapeInstance* b2RigidBody::AttachShapeInstance(const b2ShapeInstanceDef& def, bool recomputeMass)
{
    if (world->IsLocked())
        return nullptr;
    b2SmallBlockAllocator* allocator = &world->blockAllocator;
    b2ShapeInstance* instance = new (allocator->Allocate(sizeof(b2ShapeInstance))) b2ShapeInstance();
    instance->userData = def.userData;
    instance->friction = def.friction;
    instance->restitution = def.restitution;
    instance->density = def.density;
    instance->sensor = def.sensor;
    instance->filter = def.filter;
    instance->shape = def.shape->Duplicate(allocator);
    const int childCount = instance->shape->ChildCount();
    instance->proxies = static_cast<b2ShapeProxy*>(allocator->Allocate(sizeof(b2ShapeProxy) * childCount));
    for (int i = 0; i < childCount; i++)
        new (&instance->proxies[i]) b2ShapeProxy();
    if ((flags & b2BodyActive) != 0)
        instance->CreateProxies(&world->contactManager.broadPhase, transform);

    instance->next = shapeInstances;
    shapeInstances = instance;
    shapeInstanceCount++;
    instance->body = this;
    if (recomputeMass && instance->density > 0.0f)
        RecomputeMassData();
    world->flags |= b2WorldNewShapeInstance;
    return instance;
}

void b2RigidBody::DetachShapeInstance(b2ShapeInstance* instance, bool recomputeMass)
{
    if (world->IsLocked())
        return;
    for (b2ShapeInstance** slot = &shapeInstances; *slot != nullptr; slot = &(*slot)->next)
    {
        if (*slot == instance)
        {
            *slot = instance->next;
            break;
        }
    }
    b2ContactLink* link = contactLinks;
    while (link != nullptr)
    {
        b2ContactLink* next = link->next;
        if (link->contact->instanceA == instance || link->contact->instanceB == instance)
            world->contactManager.DestroyContact(link->contact);
        link = next;
    }
    if ((flags & b2BodyActive) != 0)
        instance->RemoveProxies(&world->contactManager.broadPhase);
    ReleaseShapeInstance(instance, &world->blockAllocator);
    instance->body = nullptr;
    instance->next = nullptr;
    world->blockAllocator.Free(instance, sizeof(b2ShapeInstance));
    shapeInstanceCount--;
    if (recomputeMass)
        RecomputeMassData();
}

void b2RigidBody::PlaceBody(b2Vector2 position, float angle)
{
    if (world->IsLocked())
        return;
    transform = b2Transform2(position, b2Rotation(angle));
    sweep.c = b2Apply(transform, sweep.localCentre);
    sweep.a = angle;
    sweep.a0 = angle;
    sweep.c0 = sweep.c;
    b2BroadPhase* broadPhase = &world->contactManager.broadPhase;
    for (b2ShapeInstance* instance = shapeInstances; instance != nullptr; instance = instance->next)
        instance->MoveProxies(broadPhase, transform, transform);
}

void b2RigidBody::SetBodyActive(bool active)
{
    if (active == ((flags & b2BodyActive) != 0))
        return;
    b2BroadPhase* broadPhase = &world->contactManager.broadPhase;
    if (active)
    {
        flags |= b2BodyActive;
        for (b2ShapeInstance* instance = shapeInstances; instance != nullptr; instance = instance->next)
            instance->CreateProxies(broadPhase, transform);
        return;
    }
    flags &= ~b2BodyActive;
    for (b2ShapeInstance* instance = shapeInstances; instance != nullptr; instance = instance->next)
        instance->RemoveProxies(broadPhase);
    DestroyAllContacts(this);
}

void b2RigidBody::SetRotationLocked(bool locked)
{
    if (locked == ((flags & b2BodyRotationLocked) != 0))
        return;
    if (locked)
        flags |= b2BodyRotationLocked;
    else
        flags &= ~b2BodyRotationLocked;
    angularVelocity = 0.0f;
    RecomputeMassData();
}

void b2RigidBody::SyncShapeProxies()
{
    const b2Transform2 start = StartTransform();
    b2BroadPhase* broadPhase = &world->contactManager.broadPhase;
    for (b2ShapeInstance* instance = shapeInstances; instance != nullptr; instance = instance->next)
        instance->MoveProxies(broadPhase, start, transform);
}

bool b2RigidBody::ShouldBodiesCollide(const b2RigidBody* other) const
{
    if (kind == b2BodyKind::Static && other->kind == b2BodyKind::Static)
        return false;
    for (const b2JointLink* link = jointLinks; link != nullptr; link = link->next)
        if (link->other == other && !link->joint->collideConnected)
            return false;
    return true;
}
