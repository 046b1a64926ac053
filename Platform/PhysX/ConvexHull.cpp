#include "Platform/PhysX/ConvexHull.h"

#include "Platform/PhysX/Bounds3.h"
#include <algorithm>
#include <cmath>

namespace physx
{
namespace
{
struct Edge
{
    uint32_t from, to;
};

float Determinant(const Vec3 (&m)[3])
{
    return m[0].Dot(m[1].Cross(m[2]));
}
// The first tetrahedron: two far-apart points, the point farthest from their line, and the point farthest
// from the plane of those three; false when the points lie on a line or in a plane.
bool FindTetrahedron(const Vec3* points, uint32_t count, float epsilon, uint32_t (&corners)[4])
{
    uint32_t i0 = 0;
    for (uint32_t i = 1; i < count; ++i)
        if (points[i].x < points[i0].x)
            i0 = i;
    uint32_t i1 = i0;
    for (uint32_t i = 0; i < count; ++i)
        if ((points[i] - points[i0]).MagnitudeSquared() > (points[i1] - points[i0]).MagnitudeSquared())
            i1 = i;
    const Vec3 axis = (points[i1] - points[i0]).GetNormalized();
    uint32_t i2 = i0;
    float farthest = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float d = (points[i] - points[i0]).Cross(axis).Magnitude();
        if (d > farthest)
        {
            farthest = d;
            i2 = i;
        }
    }
    if (farthest <= epsilon)
        return false;
    const Vec3 baseNormal = (points[i1] - points[i0]).Cross(points[i2] - points[i0]).GetNormalized();
    uint32_t i3 = i0;
    farthest = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float d = std::fabs((points[i] - points[i0]).Dot(baseNormal));
        if (d > farthest)
        {
            farthest = d;
            i3 = i;
        }
    }
    if (farthest <= epsilon)
        return false;
    corners[0] = i0;
    corners[1] = i1;
    corners[2] = i2;
    corners[3] = i3;
    return true;
}
} // namespace

bool ConvexHull::AddTriangle(const Vec3* points, uint32_t a, uint32_t b, uint32_t c)
{
    const Vec3 normal = (points[b] - points[a]).Cross(points[c] - points[a]);
    const float length = normal.Magnitude();
    if (length <= 0.0f)
        return false;
    Triangle triangle{{a, b, c}, normal * (1.0f / length), 0.0f};
    triangle.offset = triangle.normal.Dot(points[a]);
    m_Triangles.push_back(triangle);
    return true;
}

bool ConvexHull::Build(const Vec3* points, uint32_t count)
{
    m_Vertices.clear();
    m_Triangles.clear();
    if (count < 4)
        return false;
    Bounds3 bounds;
    for (uint32_t i = 0; i < count; ++i)
        bounds.Include(points[i]);
    const Vec3 size = bounds.maximum - bounds.minimum;
    const float epsilon = 1e-5f * std::max(size.x, std::max(size.y, size.z));
    if (!(epsilon > 0.0f))
        return false;

    uint32_t corners[4];
    if (!FindTetrahedron(points, count, epsilon, corners))
        return false;
    const uint32_t i0 = corners[0], i1 = corners[1], i2 = corners[2], i3 = corners[3];
    const Vec3 inside = (points[i0] + points[i1] + points[i2] + points[i3]) * 0.25f;
    const uint32_t faces[4][3] = {{i0, i1, i2}, {i0, i3, i1}, {i1, i3, i2}, {i2, i3, i0}};
    for (const auto& f : faces)
    {
        const Vec3 normal = (points[f[1]] - points[f[0]]).Cross(points[f[2]] - points[f[0]]);
        if (normal.Dot(inside - points[f[0]]) > 0.0f)
            AddTriangle(points, f[0], f[2], f[1]);
        else
            AddTriangle(points, f[0], f[1], f[2]);
    }

    Vector<Edge> edges;
    Vector<Triangle> kept;
    for (uint32_t p = 0; p < count; ++p)
    {
        if (p == i0 || p == i1 || p == i2 || p == i3)
            continue;
        edges.clear();
        kept.clear();
        for (const Triangle& t : m_Triangles)
        {
            if (t.normal.Dot(points[p]) - t.offset > epsilon)
            {
                for (int k = 0; k < 3; ++k)
                    edges.push_back({t.v[k], t.v[(k + 1) % 3]});
            }
            else
                kept.push_back(t);
        }
        if (edges.empty())
            continue;
        m_Triangles.swap(kept);
        // The horizon: edges of the faces seen from p whose other face p does not see.
        for (const Edge& e : edges)
        {
            const bool inner = std::any_of(edges.begin(), edges.end(),
                                           [&e](const Edge& o) { return o.from == e.to && o.to == e.from; });
            if (!inner)
                AddTriangle(points, e.from, e.to, p);
        }
    }

    Vector<uint32_t> index(count, 0xFFFFFFFFu);
    for (const Triangle& t : m_Triangles)
        for (uint32_t v : t.v)
            index[v] = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (index[i] == 0)
        {
            index[i] = static_cast<uint32_t>(m_Vertices.size());
            m_Vertices.push_back(points[i]);
        }
    }
    for (Triangle& t : m_Triangles)
        for (uint32_t& v : t.v)
            v = index[v];
    return true;
}

void ConvexHull::Inflate(float distance)
{
    Vector<Vec3> moved(m_Vertices.size());
    for (uint32_t v = 0; v < m_Vertices.size(); ++v)
    {
        // The least-squares move d with nᵢ·d = distance for the normals of the vertex's faces.
        Vec3 m[3], b;
        for (const Triangle& t : m_Triangles)
        {
            if (t.v[0] != v && t.v[1] != v && t.v[2] != v)
                continue;
            for (int i = 0; i < 3; ++i)
                m[i] += t.normal * t.normal[i];
            b += t.normal;
        }
        const float trace = m[0].x + m[1].y + m[2].z;
        for (int i = 0; i < 3; ++i)
            m[i][i] += 1e-6f * trace;
        const float det = Determinant(m);
        // Cramer's rule on the symmetric system.
        Vec3 d;
        for (int i = 0; i < 3; ++i)
        {
            Vec3 c[3] = {m[0], m[1], m[2]};
            for (int r = 0; r < 3; ++r)
                c[r][i] = b[r];
            d[i] = det != 0.0f ? Determinant(c) / det : 0.0f;
        }
        moved[v] = m_Vertices[v] + d * distance;
    }
    m_Vertices.swap(moved);
}
} // namespace physx
