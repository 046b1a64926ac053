#include "Runtime/Physics2D/Components/Physics2DWorldState.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"

namespace
{
struct Physics2DWorldState
{
    b2PhysicsWorld* world = nullptr;
    b2RigidBody* groundBody = nullptr;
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
} // namespace

void CreatePhysics2DWorldState()
{
    if (s_State != nullptr)
        return;
    s_State = NewUnderPhysicsLabel<Physics2DWorldState>();
    s_State->world = NewUnderPhysicsLabel<b2PhysicsWorld>(b2Vector2(0.0f, -9.81f));
    s_State->groundBody = s_State->world->CreateBody(b2RigidBodyDef());
}

void DestroyPhysics2DWorldState()
{
    if (s_State == nullptr)
        return;
    DeleteUnderPhysicsLabel(s_State->world);
    DeleteUnderPhysicsLabel(s_State);
    s_State = nullptr;
}

b2PhysicsWorld* GetWorld2D()
{
    return s_State != nullptr ? s_State->world : nullptr;
}

b2RigidBody* GetGroundBody2D()
{
    return s_State != nullptr ? s_State->groundBody : nullptr;
}
