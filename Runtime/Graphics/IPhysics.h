#pragma once
#include <cstddef>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Object;

// The physics engine's cooked form of a mesh, which mesh colliders use.
enum CookedMeshKind : int
{
    kCookedTriangleMesh = 0,
    kCookedConvexMesh = 1,
};

// What the core and other modules call of the physics module (PhysicsModule); the module adds its
// operations here. Reached through PhysicsInterfaceInstance(), null when the module is absent.
class IPhysics
{
public:
    virtual ~IPhysics() = default;

    // Cooks the mesh in the kind asked; null when it cannot.
    virtual void* CreateCookedMesh(Object& mesh, CookedMeshKind kind) = 0;
    virtual void ReleaseTriangleMesh(void* triangleMesh) = 0;
    virtual void ReleaseConvexMesh(void* convexMesh) = 0;
    // A physics mesh of the kind asked from the engine's cooked stream, as stored meshes carry it; with
    // null bytes a buffer of the size is allocated first. Null when it cannot.
    virtual void* CreateMeshFromBakedData(CookedMeshKind kind, const void* bytes, size_t size) = 0;
};

// The module's initialise callback fills the slot and its clean-up clears it.
inline IPhysics* PhysicsInterfaceInstance()
{
    return ModuleServiceSlot<IPhysics>::Get();
}
inline void SetPhysicsInterfaceInstance(IPhysics* instance)
{
    ModuleServiceSlot<IPhysics>::Set(instance);
}
