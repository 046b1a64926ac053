#pragma once
#include <cstdint>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Bounds3.h"

namespace physx
{
// A cooked convex hull: the hull's vertices, at most kMaxVertices of them.
class ConvexMesh
{
public:
    static constexpr uint32_t kMaxVertices = 256;

    explicit ConvexMesh(Vector<Vec3> vertices);
    ConvexMesh(const ConvexMesh&) = delete;
    ConvexMesh& operator=(const ConvexMesh&) = delete;
    void Release();

    uint32_t GetNbVertices() const { return static_cast<uint32_t>(m_Vertices.size()); }
    const Vec3* GetVertices() const { return m_Vertices.data(); }
    const Bounds3& GetLocalBounds() const { return m_Bounds; }

private:
    Vector<Vec3> m_Vertices;
    Bounds3 m_Bounds;
};
} // namespace physx
