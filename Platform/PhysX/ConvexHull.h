#pragma once
#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Math.h"

namespace physx
{
// The convex hull of a point set, built one point at a time: the hull's vertices (each once, in the
// order the points came) and its triangles, wound outwards.
class ConvexHull
{
public:
    struct Triangle
    {
        uint32_t v[3];
        Vec3 normal;
        float offset;
    };

    // False when the points do not span a volume.
    bool Build(const Vec3* points, uint32_t count);
    // Moves every vertex out so that each of its faces' planes moves out by distance.
    void Inflate(float distance);

    const Vector<Vec3>& GetVertices() const { return m_Vertices; }
    const Vector<Triangle>& GetTriangles() const { return m_Triangles; }

private:
    bool AddTriangle(const Vec3* points, uint32_t a, uint32_t b, uint32_t c);

    Vector<Vec3> m_Vertices;
    Vector<Triangle> m_Triangles;
};
} // namespace physx
