#include "Runtime/Graphics/MeshCollisionData.h"

#include "Runtime/Graphics/IPhysics.h"

void MeshCollisionData::Create(Object& mesh, uint32_t collisionUse)
{
    IPhysics* physics = PhysicsInterfaceInstance();
    if (physics == nullptr)
        return;
    if ((collisionUse & kWantsTriangleMesh) != 0 && m_TriangleMesh == nullptr)
        m_TriangleMesh = physics->CreateCookedMesh(mesh, kCookedTriangleMesh);
    if ((collisionUse & kWantsConvexMesh) != 0 && m_ConvexMesh == nullptr)
        m_ConvexMesh = physics->CreateCookedMesh(mesh, kCookedConvexMesh);
}

void MeshCollisionData::MarkStale()
{
    if (m_TriangleMesh != nullptr || m_ConvexMesh != nullptr)
        m_Stale = true;
}

// Handles exist only where a physics module made them, and it outlives the meshes.
void MeshCollisionData::Release()
{
    IPhysics* physics = PhysicsInterfaceInstance();
    if (physics == nullptr)
        return;
    if (m_TriangleMesh != nullptr)
    {
        physics->ReleaseTriangleMesh(m_TriangleMesh);
        m_TriangleMesh = nullptr;
    }
    if (m_ConvexMesh != nullptr)
    {
        physics->ReleaseConvexMesh(m_ConvexMesh);
        m_ConvexMesh = nullptr;
    }
}
