#include "Runtime/Camera/tests/ProbeTetrahedralizationBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
struct D3
{
    double x, y, z;
};
D3 ToD(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}
D3 Sub(D3 a, D3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
D3 Add(D3 a, D3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
D3 Scale(D3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
D3 CrossD(D3 a, D3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double DotD(D3 a, D3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Det(D3 a, D3 b, D3 c)
{
    return DotD(CrossD(a, b), c);
}
D3 Normalize(D3 a)
{
    return Scale(a, 1.0 / std::sqrt(DotD(a, a)));
}

using Face = std::array<int32_t, 3>;
Face Sorted(Face f)
{
    std::sort(f.begin(), f.end());
    return f;
}

// Inverse of the matrix whose columns are the edges to vertex 3; row r gives weight r.
void FillInnerMatrix(const std::vector<Vector3f>& p, Tetrahedron& cell)
{
    const D3 v3 = ToD(p[size_t(cell.indices[3])]);
    const D3 c0 = Sub(ToD(p[size_t(cell.indices[0])]), v3);
    const D3 c1 = Sub(ToD(p[size_t(cell.indices[1])]), v3);
    const D3 c2 = Sub(ToD(p[size_t(cell.indices[2])]), v3);
    const double det = Det(c0, c1, c2);
    const D3 rows[3] = {Scale(CrossD(c1, c2), 1.0 / det), Scale(CrossD(c2, c0), 1.0 / det),
                        Scale(CrossD(c0, c1), 1.0 / det)};
    for (int r = 0; r < 3; ++r)
    {
        cell.matrix[r + 0] = float(rows[r].x);
        cell.matrix[r + 3] = float(rows[r].y);
        cell.matrix[r + 6] = float(rows[r].z);
    }
    cell.offsets[0] = cell.offsets[1] = cell.offsets[2] = 0.0f;
}

// The plane of p_i + t r_i holds the point when det(P1 - P0, P2 - P0, point - P0) = 0, a cubic in t whose
// coefficients are affine in the point.
void FillOuterCoefficients(const std::vector<Vector3f>& p, const std::vector<Vector3f>& rays, Tetrahedron& cell)
{
    const D3 p0 = ToD(p[size_t(cell.indices[0])]);
    const D3 r0 = ToD(rays[size_t(cell.indices[0])]);
    const D3 e1 = Sub(ToD(p[size_t(cell.indices[1])]), p0);
    const D3 e2 = Sub(ToD(p[size_t(cell.indices[2])]), p0);
    const D3 d1 = Sub(ToD(rays[size_t(cell.indices[1])]), r0);
    const D3 d2 = Sub(ToD(rays[size_t(cell.indices[2])]), r0);
    const D3 minusR0 = Scale(r0, -1.0);
    const double k3 = Det(d1, d2, minusR0);
    // Each coefficient as (vector . point + constant).
    const D3 n2 = CrossD(d1, d2);
    const double c2 = -DotD(n2, p0) + Det(d1, e2, minusR0) + Det(e1, d2, minusR0);
    const D3 n1 = Add(CrossD(d1, e2), CrossD(e1, d2));
    const double c1 = -DotD(n1, p0) + Det(e1, e2, minusR0);
    const D3 n0 = CrossD(e1, e2);
    const double c0 = -DotD(n0, p0);
    const bool cubic = std::fabs(k3) > 1e-9;
    const double scale = cubic ? 1.0 / k3 : 1.0;
    cell.indices[3] = cubic ? Tetrahedron::kOuterCubic : -2;
    const D3 n[3] = {n2, n1, n0};
    const double c[3] = {c2, c1, c0};
    for (int k = 0; k < 3; ++k)
    {
        cell.matrix[k + 0] = float(n[k].x * scale);
        cell.matrix[k + 3] = float(n[k].y * scale);
        cell.matrix[k + 6] = float(n[k].z * scale);
        cell.offsets[k] = float(c[k] * scale);
    }
}

using FaceCells = std::map<Face, std::vector<int32_t>>;
using EdgeCells = std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>>;
using HullFaces = std::vector<std::pair<Face, int32_t>>;

// The inner cells in their given order; each face lists the cells it bounds.
void AddInnerCells(const std::vector<Vector3f>& positions, const std::vector<std::array<int32_t, 4>>& inner,
                   LightProbeTetrahedralization& data, FaceCells& faceCells)
{
    for (size_t i = 0; i < inner.size(); ++i)
    {
        Tetrahedron cell{};
        for (int k = 0; k < 4; ++k)
            cell.indices[k] = inner[i][size_t(k)];
        FillInnerMatrix(positions, cell);
        data.tetrahedra.push_back(cell);
        for (int k = 0; k < 4; ++k)
        {
            Face face;
            for (int j = 0, f = 0; j < 4; ++j)
                if (j != k)
                    face[size_t(f++)] = inner[i][size_t(j)];
            faceCells[Sorted(face)].push_back(int32_t(i));
        }
    }
}

// Hull faces, wound so that (p2 - p0) x (p1 - p0) points out of the hull, each with its inner cell.
HullFaces FindHullFaces(const std::vector<Vector3f>& positions, const std::vector<std::array<int32_t, 4>>& inner,
                        const FaceCells& faceCells, std::vector<bool>& onHull)
{
    HullFaces hull;
    for (const auto& [face, cells] : faceCells)
    {
        if (cells.size() != 1)
            continue;
        Face wound = face;
        const std::array<int32_t, 4>& owner = inner[size_t(cells[0])];
        int32_t opposite = -1;
        for (int32_t v : owner)
            if (std::find(face.begin(), face.end(), v) == face.end())
                opposite = v;
        const D3 p0 = ToD(positions[size_t(wound[0])]);
        const D3 normal = CrossD(Sub(ToD(positions[size_t(wound[2])]), p0), Sub(ToD(positions[size_t(wound[1])]), p0));
        if (DotD(normal, Sub(ToD(positions[size_t(opposite)]), p0)) > 0.0)
            std::swap(wound[1], wound[2]);
        for (int32_t v : wound)
            onHull[size_t(v)] = true;
        hull.push_back({wound, cells[0]});
    }
    return hull;
}

// Rays from the hull's centre through each hull probe cross every face at that probe outwards.
std::vector<Vector3f> HullRays(const std::vector<Vector3f>& positions, const std::vector<bool>& onHull,
                               LightProbeTetrahedralization& data)
{
    D3 centre{0, 0, 0};
    size_t hullProbes = 0;
    for (size_t v = 0; v < positions.size(); ++v)
    {
        if (onHull[v])
        {
            centre = Add(centre, ToD(positions[v]));
            ++hullProbes;
        }
    }
    centre = Scale(centre, 1.0 / double(hullProbes));
    std::vector<Vector3f> rays(positions.size());
    for (size_t v = 0; v < positions.size(); ++v)
    {
        const D3 ray = onHull[v] ? Normalize(Sub(ToD(positions[v]), centre)) : D3{0, 0, 0};
        rays[v] = Vector3f(float(ray.x), float(ray.y), float(ray.z));
        data.hullRays.push_back(rays[v]);
    }
    return rays;
}

// One outer cell a hull face, after the inner cells; each hull edge lists the outer cells it bounds.
void AddOuterCells(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& rays, size_t innerCount,
                   const HullFaces& hull, LightProbeTetrahedralization& data, FaceCells& faceCells,
                   EdgeCells& edgeCells)
{
    for (size_t h = 0; h < hull.size(); ++h)
    {
        const int32_t index = int32_t(innerCount + h);
        Tetrahedron cell{};
        for (int k = 0; k < 3; ++k)
            cell.indices[k] = hull[h].first[size_t(k)];
        FillOuterCoefficients(positions, rays, cell);
        cell.neighbors[3] = hull[h].second;
        faceCells[Sorted(hull[h].first)].push_back(index);
        data.tetrahedra.push_back(cell);
        for (int k = 0; k < 3; ++k)
        {
            const int32_t a = hull[h].first[size_t((k + 1) % 3)];
            const int32_t b = hull[h].first[size_t((k + 2) % 3)];
            edgeCells[{std::min(a, b), std::max(a, b)}].push_back(index);
        }
    }
}

// An inner cell's neighbour across a face is the other cell of that face; an outer cell's across an edge
// of its hull face is the other outer cell of that edge.
void LinkNeighbors(LightProbeTetrahedralization& data, FaceCells& faceCells, EdgeCells& edgeCells)
{
    for (size_t i = 0; i < data.tetrahedra.size(); ++i)
    {
        Tetrahedron& cell = data.tetrahedra[i];
        if (!cell.IsOuterCell())
        {
            for (int k = 0; k < 4; ++k)
            {
                Face face;
                for (int j = 0, f = 0; j < 4; ++j)
                    if (j != k)
                        face[size_t(f++)] = cell.indices[j];
                for (int32_t other : faceCells[Sorted(face)])
                    if (other != int32_t(i))
                        cell.neighbors[k] = other;
            }
            continue;
        }
        for (int k = 0; k < 3; ++k)
        {
            const int32_t a = cell.indices[(k + 1) % 3];
            const int32_t b = cell.indices[(k + 2) % 3];
            for (int32_t other : edgeCells[{std::min(a, b), std::max(a, b)}])
                if (other != int32_t(i))
                    cell.neighbors[k] = other;
        }
    }
}
} // namespace

LightProbeTetrahedralization BuildProbeTetrahedralization(const std::vector<Vector3f>& positions,
                                                          const std::vector<std::array<int32_t, 4>>& inner)
{
    LightProbeTetrahedralization data;
    for (const Vector3f& position : positions)
        data.positions.push_back(position);
    FaceCells faceCells;
    AddInnerCells(positions, inner, data, faceCells);
    std::vector<bool> onHull(positions.size(), false);
    const HullFaces hull = FindHullFaces(positions, inner, faceCells, onHull);
    const std::vector<Vector3f> rays = HullRays(positions, onHull, data);
    EdgeCells edgeCells;
    AddOuterCells(positions, rays, inner.size(), hull, data, faceCells, edgeCells);
    LinkNeighbors(data, faceCells, edgeCells);
    return data;
}

LightProbeTetrahedralization BuildUnitTetrahedronProbes()
{
    return BuildProbeTetrahedralization({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)},
                                        {{0, 1, 2, 3}});
}

LightProbeTetrahedralization BuildProbeGrid(int n)
{
    const int side = n + 1;
    auto corner = [side](int x, int y, int z) { return int32_t(x + side * (y + side * z)); };
    std::vector<Vector3f> positions;
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                positions.push_back(Vector3f(float(x), float(y), float(z)));
    // Each path from the cube's low corner to its high one, one axis at a time, bounds one tetrahedron.
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::vector<std::array<int32_t, 4>> inner;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                for (const auto& order : orders)
                {
                    int at[3] = {x, y, z};
                    std::array<int32_t, 4> cell;
                    cell[0] = corner(at[0], at[1], at[2]);
                    for (int step = 0; step < 3; ++step)
                    {
                        ++at[order[step]];
                        cell[size_t(step + 1)] = corner(at[0], at[1], at[2]);
                    }
                    inner.push_back(cell);
                }
    return BuildProbeTetrahedralization(positions, inner);
}
