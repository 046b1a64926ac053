#pragma once
#include <cstdint>

#include "Runtime/Graphics/IPhysics.h"

class Object;

// The physics engine's cooked forms of a mesh that mesh colliders need: a triangle mesh and a convex
// mesh, baked when the mesh asks for them, marked dirty when its data changes and released with it.
// Main thread.
class MeshCollisionData
{
public:
    // Bits of the mesh's collision-use word.
    enum CollisionUse : uint32_t
    {
        kWantsConvexMesh = 2,
        kWantsTriangleMesh = 4,
    };

    MeshCollisionData() = default;
    ~MeshCollisionData() { Release(); }
    MeshCollisionData(const MeshCollisionData&) = delete;
    MeshCollisionData& operator=(const MeshCollisionData&) = delete;

    // When the mesh is prepared after loading: cooks each wanted form that does not exist yet, through
    // the physics module when there is one.
    void Bake(Object& mesh, uint32_t collisionUse);
    // A form cooked in advance, as loading brings it; it replaces (and releases) the form of that kind.
    void AdoptBakedMesh(CookedMeshKind kind, void* physicsMesh);
    // On every change of the mesh's positions or indices.
    void MarkDirty();
    // Releases both forms through the physics module.
    void Release();

    void* GetTriangleMesh() const { return m_BakedTriangleCollisionMesh; }
    void* GetConvexMesh() const { return m_BakedConvexCollisionMesh; }
    bool IsDirty() const { return m_Dirty; }

private:
    void* m_BakedConvexCollisionMesh = nullptr;
    void* m_BakedTriangleCollisionMesh = nullptr;
    bool m_Dirty = false;
};
