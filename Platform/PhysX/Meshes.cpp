#include <algorithm>

#include "Platform/PhysX/ConvexMesh.h"
#include "Platform/PhysX/HeightField.h"
#include "Platform/PhysX/TriangleMesh.h"

namespace physx
{
namespace
{
Bounds3 BoundsOf(const Vector<Vec3>& vertices)
{
    Bounds3 bounds;
    for (const Vec3& v : vertices)
        bounds.Include(v);
    return bounds;
}
} // namespace

TriangleMesh::TriangleMesh(Vector<Vec3> vertices, Vector<uint16_t> indices, Vector<uint32_t> remap)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices)), m_Remap(std::move(remap)),
      m_Bounds(BoundsOf(m_Vertices))
{
}

void TriangleMesh::Release()
{
    Delete(this);
}

ConvexMesh::ConvexMesh(Vector<Vec3> vertices) : m_Vertices(std::move(vertices)), m_Bounds(BoundsOf(m_Vertices)) {}

void ConvexMesh::Release()
{
    Delete(this);
}

HeightField::HeightField(uint32_t rows, uint32_t columns, Vector<int16_t> heights)
    : m_Rows(rows), m_Columns(columns), m_Heights(std::move(heights))
{
    if (!m_Heights.empty())
    {
        const auto [low, high] = std::minmax_element(m_Heights.begin(), m_Heights.end());
        m_MinHeight = *low;
        m_MaxHeight = *high;
    }
}

void HeightField::Release()
{
    Delete(this);
}
} // namespace physx
