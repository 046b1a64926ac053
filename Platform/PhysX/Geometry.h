#pragma once
#include "Platform/PhysX/Math.h"

namespace physx
{
class ConvexMesh;
class TriangleMesh;
class HeightField;

// Contacts and exact queries exist for spheres and boxes; capsules, meshes and height fields are held,
// validated and bounded, and take part in the broad phase only.
enum class GeometryType : uint8_t
{
    kSphere,
    kCapsule,
    kBox,
    kConvexMesh,
    kTriangleMesh,
    kHeightField,
};

struct SphereGeometry
{
    float radius = 0.0f;
};

struct BoxGeometry
{
    Vec3 halfExtents;
};

// Along the local x axis: a segment of half length halfHeight swept by radius.
struct CapsuleGeometry
{
    float radius = 0.0f;
    float halfHeight = 0.0f;
};

struct ConvexMeshGeometry
{
    ConvexMesh* convexMesh = nullptr;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct TriangleMeshGeometry
{
    TriangleMesh* triangleMesh = nullptr;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct HeightFieldGeometry
{
    HeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
};

// One geometry of any kind, held by value.
class Geometry
{
public:
    Geometry(const SphereGeometry& g) : m_Type(GeometryType::kSphere) { m_Sphere = g; }
    Geometry(const BoxGeometry& g) : m_Type(GeometryType::kBox) { m_Box = g; }
    Geometry(const CapsuleGeometry& g) : m_Type(GeometryType::kCapsule) { m_Capsule = g; }
    Geometry(const ConvexMeshGeometry& g) : m_Type(GeometryType::kConvexMesh) { m_Convex = g; }
    Geometry(const TriangleMeshGeometry& g) : m_Type(GeometryType::kTriangleMesh) { m_Triangles = g; }
    Geometry(const HeightFieldGeometry& g) : m_Type(GeometryType::kHeightField) { m_HeightField = g; }

    GeometryType GetType() const { return m_Type; }
    const SphereGeometry& Sphere() const { return m_Sphere; }
    const BoxGeometry& Box() const { return m_Box; }
    const CapsuleGeometry& Capsule() const { return m_Capsule; }
    const ConvexMeshGeometry& Convex() const { return m_Convex; }
    const TriangleMeshGeometry& Triangles() const { return m_Triangles; }
    const HeightFieldGeometry& HeightFieldData() const { return m_HeightField; }

    // Finite, positive sizes and a mesh where the kind needs one.
    bool IsValid() const;

private:
    GeometryType m_Type;
    union
    {
        SphereGeometry m_Sphere;
        BoxGeometry m_Box;
        CapsuleGeometry m_Capsule;
        ConvexMeshGeometry m_Convex;
        TriangleMeshGeometry m_Triangles;
        HeightFieldGeometry m_HeightField;
    };
};
} // namespace physx
