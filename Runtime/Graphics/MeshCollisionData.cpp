#include "Runtime/Graphics/MeshCollisionData.h"

#include "Runtime/Graphics/IPhysics.h"

void MeshCollisionData::Bake(Object& mesh, uint32_t collisionUse)
{
    IPhysics* physics = PhysicsInterfaceInstance();
    if (physics == nullptr)
        return;
    if ((collisionUse & kWantsTriangleMesh) != 0 && m_BakedTriangleCollisionMesh == nullptr)
        m_BakedTriangleCollisionMesh = physics->CreateMeshFromSource(mesh, kCookedTriangleMesh);
    if ((collisionUse & kWantsConvexMesh) != 0 && m_BakedConvexCollisionMesh == nullptr)
        m_BakedConvexCollisionMesh = physics->CreateMeshFromSource(mesh, kCookedConvexMesh);
}

void MeshCollisionData::MarkDirty()
{
    if (m_BakedTriangleCollisionMesh != nullptr || m_BakedConvexCollisionMesh != nullptr)
        m_Dirty = true;
}

// Handles exist only where a physics module made them, and it outlives the meshes.
void MeshCollisionData::Release()
{
    IPhysics* physics = PhysicsInterfaceInstance();
    if (physics == nullptr)
        return;
    if (m_BakedTriangleCollisionMesh != nullptr)
    {
        physics->ReleaseTriangleMesh(m_BakedTriangleCollisionMesh);
        m_BakedTriangleCollisionMesh = nullptr;
    }
    if (m_BakedConvexCollisionMesh != nullptr)
    {
        physics->ReleaseConvexMesh(m_BakedConvexCollisionMesh);
        m_BakedConvexCollisionMesh = nullptr;
    }
}

void MeshCollisionData::AdoptBakedMesh(CookedMeshKind kind, void* physicsMesh)
{
    IPhysics* physics = PhysicsInterfaceInstance();
    void*& slot = kind == kCookedConvexMesh ? m_BakedConvexCollisionMesh : m_BakedTriangleCollisionMesh;
    if (slot != nullptr && slot != physicsMesh && physics != nullptr)
    {
        if (kind == kCookedConvexMesh)
            physics->ReleaseConvexMesh(slot);
        else
            physics->ReleaseTriangleMesh(slot);
    }
    slot = physicsMesh;
}
