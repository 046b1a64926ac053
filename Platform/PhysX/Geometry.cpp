#include "Platform/PhysX/Geometry.h"

#include <cmath>

namespace physx
{
namespace
{
bool Positive(float v)
{
    return std::isfinite(v) && v > 0.0f;
}
} // namespace

bool Geometry::IsValid() const
{
    switch (m_Type)
    {
    case GeometryType::kSphere:
        return Positive(m_Sphere.radius);
    case GeometryType::kBox:
        return Positive(m_Box.halfExtents.x) && Positive(m_Box.halfExtents.y) && Positive(m_Box.halfExtents.z);
    case GeometryType::kCapsule:
        return Positive(m_Capsule.radius) && std::isfinite(m_Capsule.halfHeight) && m_Capsule.halfHeight >= 0.0f;
    case GeometryType::kConvexMesh:
        return m_Convex.convexMesh && Positive(m_Convex.scale.x) && Positive(m_Convex.scale.y) &&
               Positive(m_Convex.scale.z);
    case GeometryType::kTriangleMesh:
        return m_Triangles.triangleMesh && Positive(m_Triangles.scale.x) && Positive(m_Triangles.scale.y) &&
               Positive(m_Triangles.scale.z);
    case GeometryType::kHeightField:
        return m_HeightField.heightField && Positive(m_HeightField.heightScale) && Positive(m_HeightField.rowScale) &&
               Positive(m_HeightField.columnScale);
    }
    return false;
}
} // namespace physx
