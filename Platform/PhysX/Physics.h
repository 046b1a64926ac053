#pragma once
#include <cstdint>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/ConvexMesh.h"
#include "Platform/PhysX/DebuggerConnectionManager.h"
#include "Platform/PhysX/HeightField.h"
#include "Platform/PhysX/InputStream.h"
#include "Platform/PhysX/Material.h"
#include "Platform/PhysX/RigidDynamic.h"
#include "Platform/PhysX/RigidStatic.h"
#include "Platform/PhysX/Scene.h"
#include "Platform/PhysX/TriangleMesh.h"

namespace physx
{
// The sizes of typical objects in the caller's units.
struct TolerancesScale
{
    float length = 1.0f;
    float mass = 1000.0f;
    float speed = 10.0f;
};

// The factory of scenes, actors, materials and meshes. One at a time, made after the foundation and
// released before it; what it made must be released before it.
class Physics
{
public:
    explicit Physics(const TolerancesScale& scale) : m_Scale(scale) {}
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Null without a foundation, for another version, or when one exists.
    static Physics* Create(uint32_t version, const TolerancesScale& scale);
    void Release();
    const TolerancesScale& GetTolerancesScale() const { return m_Scale; }

    // Null, with a report, for a description that is not valid.
    Scene* CreateScene(const SceneDesc& desc);
    Material* CreateMaterial(float staticFriction, float dynamicFriction, float restitution);
    uint32_t GetNbMaterials() const { return static_cast<uint32_t>(m_Materials.size()); }
    uint32_t GetMaterials(Material** buffer, uint32_t size, uint32_t start = 0) const;
    void ForgetMaterial(Material& material);

    RigidStatic* CreateRigidStatic(const Transform& pose);
    RigidDynamic* CreateRigidDynamic(const Transform& pose);
    // Null, with a report, for bytes that are not a whole cooked mesh of the kind.
    TriangleMesh* CreateTriangleMesh(PxInputStream& stream);
    ConvexMesh* CreateConvexMesh(PxInputStream& stream);
    // Null for an empty field, a stride shorter than a sample, or no samples.
    HeightField* CreateHeightField(const HeightFieldDesc& desc);
    DebuggerConnectionManager* GetDebuggerConnectionManager() { return &m_Debugger; }

private:
    static Physics* s_Instance;
    TolerancesScale m_Scale;
    Vector<Material*> m_Materials;
    DebuggerConnectionManager m_Debugger;
};
} // namespace physx
