#pragma once
#include <cstdint>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Bounds3.h"

namespace physx
{
// A cooked triangle mesh: vertices and 16-bit triangle indices, read from the cooked format.
class TriangleMesh
{
public:
    TriangleMesh(Vector<Vec3> vertices, Vector<uint16_t> indices, Vector<uint32_t> remap);
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;
    void Release();

    uint32_t GetNbVertices() const { return static_cast<uint32_t>(m_Vertices.size()); }
    const Vec3* GetVertices() const { return m_Vertices.data(); }
    uint32_t GetNbTriangles() const { return static_cast<uint32_t>(m_Indices.size() / 3); }
    const uint16_t* GetTriangles() const { return m_Indices.data(); }
    const Bounds3& GetLocalBounds() const { return m_Bounds; }
    // For each triangle, the index of the source triangle it was cooked from; empty when not kept.
    const Vector<uint32_t>& GetTrianglesRemap() const { return m_Remap; }

private:
    Vector<Vec3> m_Vertices;
    Vector<uint16_t> m_Indices;
    Vector<uint32_t> m_Remap;
    Bounds3 m_Bounds;
};
} // namespace physx
