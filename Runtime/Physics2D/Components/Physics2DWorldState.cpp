#include "Runtime/Physics2D/Components/Physics2DWorldState.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Physics2D/Components/CollisionListener2D.h"
#include "Runtime/Physics2D/Components/ContactFilter2D.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"

namespace
{
struct Physics2DWorldState
{
    b2PhysicsWorld* world = nullptr;
    b2RigidBody* groundBody = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
};

Physics2DWorldState* s_State = nullptr;

template <class T, class... Args> T* NewUnderPhysicsLabel(Args&&... args)
{
    void* memory = AllocateWithLabel(sizeof(T), alignof(T) > 16 ? alignof(T) : 16, kMemPhysics, 0, __FILE__, __LINE__);
    return new (memory) T(static_cast<Args&&>(args)...);
}

template <class T> void DeleteUnderPhysicsLabel(T* object)
{
    object->~T();
    FreeWithLabel(object, kMemPhysics);
}

void CreateWorld2D(const Vector2f& gravity)
{
    s_State->world = NewUnderPhysicsLabel<b2PhysicsWorld>(b2Vector2(gravity.x, gravity.y));
    s_State->world->SetContactListener(&s_State->listener);
    s_State->world->SetContactFilter(&s_State->filter);
    // Static at the origin and asleep: the ground never moves, so nothing wakes for it.
    b2RigidBodyDef ground;
    ground.awake = false;
    s_State->groundBody = s_State->world->CreateBody(ground);
}

void DestroyWorld2D()
{
    s_State->world->DestroyBody(s_State->groundBody);
    DeleteUnderPhysicsLabel(s_State->world);
    s_State->world = nullptr;
    s_State->groundBody = nullptr;
}
} // namespace

void CreatePhysics2DWorldState()
{
    if (s_State != nullptr)
        return;
    s_State = NewUnderPhysicsLabel<Physics2DWorldState>();
    CreateWorld2D(Vector2f(0.0f, -9.81f));
}

void DestroyPhysics2DWorldState()
{
    if (s_State == nullptr)
        return;
    DestroyWorld2D();
    DeleteUnderPhysicsLabel(s_State);
    s_State = nullptr;
}

void RecreateEmptyWorld2D()
{
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    if (s_State == nullptr || settings == nullptr)
        return;
    const b2PhysicsWorld& world = *s_State->world;
    const b2RigidBody& ground = *s_State->groundBody;
    if (world.bodyCount > 1 || world.jointCount != 0 || ground.shapeInstances != nullptr ||
        ground.jointLinks != nullptr)
        return;
    DestroyWorld2D();
    CreateWorld2D(settings->GetGravity());
}

b2PhysicsWorld* GetWorld2D()
{
    return s_State != nullptr ? s_State->world : nullptr;
}

CollisionListener2D* GetCollisionListener2D()
{
    return s_State != nullptr ? &s_State->listener : nullptr;
}

b2RigidBody* GetGroundBody2D()
{
    return s_State != nullptr ? s_State->groundBody : nullptr;
}
