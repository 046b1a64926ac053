#include "Platform/PhysX/Physics.h"

#include <algorithm>
#include <cstring>

#include "Platform/PhysX/CookedMeshReader.h"

namespace physx
{
Physics* Physics::s_Instance = nullptr;

Physics* Physics::Create(uint32_t version, const TolerancesScale& scale)
{
    if (!Foundation::Get() || version != kPhysicsVersion || s_Instance)
        return nullptr;
    if (!(scale.length > 0.0f) || !(scale.mass > 0.0f) || !(scale.speed > 0.0f))
    {
        PHYSX_REPORT(kInvalidParameter, "Physics::Create: the tolerance scale must be positive");
        return nullptr;
    }
    s_Instance = New<Physics>("Physics", scale);
    return s_Instance;
}

void Physics::Release()
{
    while (!m_Materials.empty())
        m_Materials.back()->Release();
    s_Instance = nullptr;
    Delete(this);
}

Scene* Physics::CreateScene(const SceneDesc& desc)
{
    if (!desc.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "Physics::CreateScene: the scene description is not valid");
        return nullptr;
    }
    return New<Scene>("Scene", desc);
}

Material* Physics::CreateMaterial(float staticFriction, float dynamicFriction, float restitution)
{
    if (!(staticFriction >= 0.0f) || !(dynamicFriction >= 0.0f) || !(restitution >= 0.0f && restitution <= 1.0f))
    {
        PHYSX_REPORT(kInvalidParameter, "Physics::CreateMaterial: friction must not be negative, restitution in 0..1");
        return nullptr;
    }
    Material* material = New<Material>("Material", *this, staticFriction, dynamicFriction, restitution);
    if (material)
        m_Materials.push_back(material);
    return material;
}

uint32_t Physics::GetMaterials(Material** buffer, uint32_t size, uint32_t start) const
{
    uint32_t n = 0;
    for (uint32_t i = start; i < m_Materials.size() && n < size; ++i)
        buffer[n++] = m_Materials[i];
    return n;
}

void Physics::ForgetMaterial(Material& material)
{
    m_Materials.erase(std::remove(m_Materials.begin(), m_Materials.end(), &material), m_Materials.end());
}

RigidStatic* Physics::CreateRigidStatic(const Transform& pose)
{
    if (!pose.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "Physics::CreateRigidStatic: the pose is not valid");
        return nullptr;
    }
    return New<RigidStatic>("RigidStatic", pose);
}

RigidDynamic* Physics::CreateRigidDynamic(const Transform& pose)
{
    if (!pose.IsValid())
    {
        PHYSX_REPORT(kInvalidParameter, "Physics::CreateRigidDynamic: the pose is not valid");
        return nullptr;
    }
    return New<RigidDynamic>("RigidDynamic", pose);
}

TriangleMesh* Physics::CreateTriangleMesh(PxInputStream& stream)
{
    Vector<uint8_t> bytes;
    TriangleMesh* mesh = CookedMeshReader::ReadAll(stream, bytes)
                             ? CookedMeshReader::ReadTriangleMesh(bytes.data(), bytes.size())
                             : nullptr;
    if (!mesh)
        PHYSX_REPORT(kInvalidParameter, "Physics::CreateTriangleMesh: the bytes are not a cooked triangle mesh");
    return mesh;
}

ConvexMesh* Physics::CreateConvexMesh(PxInputStream& stream)
{
    Vector<uint8_t> bytes;
    ConvexMesh* mesh = CookedMeshReader::ReadAll(stream, bytes)
                           ? CookedMeshReader::ReadConvexMesh(bytes.data(), bytes.size())
                           : nullptr;
    if (!mesh)
        PHYSX_REPORT(kInvalidParameter, "Physics::CreateConvexMesh: the bytes are not a cooked convex hull");
    return mesh;
}

HeightField* Physics::CreateHeightField(const HeightFieldDesc& desc)
{
    if (desc.nbRows < 2 || desc.nbColumns < 2 || !desc.samples || desc.sampleStride < sizeof(int16_t))
    {
        PHYSX_REPORT(kInvalidParameter, "Physics::CreateHeightField: the description is not valid");
        return nullptr;
    }
    Vector<int16_t> heights(size_t(desc.nbRows) * desc.nbColumns);
    const auto* bytes = reinterpret_cast<const unsigned char*>(desc.samples);
    for (size_t i = 0; i < heights.size(); ++i)
        std::memcpy(&heights[i], bytes + i * desc.sampleStride, sizeof(int16_t));
    return New<HeightField>("HeightField", desc.nbRows, desc.nbColumns, std::move(heights));
}
} // namespace physx
