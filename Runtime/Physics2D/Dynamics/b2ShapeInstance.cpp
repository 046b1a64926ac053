#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"

#include "Runtime/Physics2D/Collision/b2BroadPhase.h"
#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2EdgeChain.h"
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

void b2ShapeInstance::CreateProxies(b2BroadPhase* broadPhase, const b2Transform2& transform)
{
    proxyCount = shape->ChildCount();
    for (int i = 0; i < proxyCount; i++)
    {
        b2ShapeProxy& proxy = proxies[i];
        shape->ComputeBounds(&proxy.box, transform, i);
        proxy.proxyId = broadPhase->AddProxy(proxy.box, &proxy);
        proxy.childIndex = i;
        proxy.instance = this;
    }
}

void b2ShapeInstance::RemoveProxies(b2BroadPhase* broadPhase)
{
    for (int i = 0; i < proxyCount; i++)
    {
        broadPhase->RemoveProxy(proxies[i].proxyId);
        proxies[i].proxyId = -1;
    }
    proxyCount = 0;
}

void b2ShapeInstance::MoveProxies(b2BroadPhase* broadPhase, const b2Transform2& from, const b2Transform2& to)
{
    for (int i = 0; i < proxyCount; i++)
    {
        b2ShapeProxy& proxy = proxies[i];
        b2Aabb before;
        b2Aabb after;
        shape->ComputeBounds(&before, from, proxy.childIndex);
        shape->ComputeBounds(&after, to, proxy.childIndex);
        proxy.box = b2Union(before, after);
        broadPhase->UpdateProxy(proxy.proxyId, proxy.box, to.position - from.position);
    }
}

void b2ShapeInstance::RefreshShapeFilter()
{
    if (body == nullptr)
        return;
    for (b2ContactLink* link = body->contactLinks; link != nullptr; link = link->next)
        if (link->contact->instanceA == this || link->contact->instanceB == this)
            link->contact->flags |= b2ContactNeedsFiltering;
    if (body->world == nullptr)
        return;
    for (int i = 0; i < proxyCount; i++)
        body->world->contactManager.broadPhase.MarkProxyMoved(proxies[i].proxyId);
}

void ReleaseShape(b2Shape* shape, b2SmallBlockAllocator* allocator)
{
    int size = 0;
    switch (shape->type)
    {
    case b2ShapeTypeCircle:
        size = sizeof(b2CircleShape);
        break;
    case b2ShapeTypeEdge:
        size = sizeof(b2EdgeShape);
        break;
    case b2ShapeTypePolygon:
        size = sizeof(b2PolygonShape);
        break;
    case b2ShapeTypeChain:
        size = sizeof(b2EdgeChain);
        break;
    case b2ShapeTypeCapsule:
        size = sizeof(b2CapsuleShape);
        break;
    case b2ShapeTypeCount:
        return;
    }
    shape->~b2Shape();
    allocator->Free(shape, size);
}

void ReleaseShapeInstance(b2ShapeInstance* instance, b2SmallBlockAllocator* allocator)
{
    const int childCount = instance->shape->ChildCount();
    allocator->Free(instance->proxies, sizeof(b2ShapeProxy) * childCount);
    instance->proxies = nullptr;
    ReleaseShape(instance->shape, allocator);
    instance->shape = nullptr;
}
