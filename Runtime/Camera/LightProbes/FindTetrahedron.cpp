#include "Runtime/Camera/LightProbes/FindTetrahedron.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Graphics/Renderer/Barycentric.h"

namespace findtetrahedrondetail
{
// The angle offsets of the second and third trigonometric roots, 2 pi and 4 pi as stored floats.
constexpr double kTwoPi = 6.2831854820251465;
constexpr double kFourPi = 12.566370964050293;
constexpr float kEpsilon = 1e-5f;

float SolveQuadratic(float a, float b, float c)
{
    if (std::fabs(a) < kEpsilon)
        return std::fabs(b) > kEpsilon ? -c / b : 0.0f;
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return 0.0f;
    return (std::sqrt(discriminant) - b) * 0.5f / a;
}

// The neighbour across the face opposite the vertex of least weight.
int NeighborTowards(const float w[4])
{
    if (w[0] < w[1] && w[0] < w[2] && w[0] < w[3])
        return 0;
    if (w[1] < w[2] && w[3] > w[1])
        return 1;
    return w[3] > w[2] ? 2 : 3;
}
} // namespace findtetrahedrondetail

namespace ftd = findtetrahedrondetail;

double SolveOuterCellCubic(double a, double b, double c)
{
    const double B = a / 3.0;
    const double C = b / 3.0 - B * B;
    const double D = C * C * C;
    const double E = B * B * B - B * b / 2.0 + c / 2.0;
    // With C = 0 the cubic is (t + B)^3 = -2E; both closed forms below would divide by zero there.
    if (D == 0.0)
        return std::cbrt(-2.0 * E) - B;
    if (D + E * E > 0.0)
    {
        const double F = std::cbrt(std::sqrt(D + E * E) - E);
        return F - B - C / F;
    }
    const double phi = std::acos(-E / std::sqrt(-D));
    const double cube = std::cbrt(std::sqrt(-D));
    const double R = cube - C / cube;
    const double roots[3] = {R * std::cos(phi / 3.0) - B, R * std::cos((phi + ftd::kTwoPi) / 3.0) - B,
                             R * std::cos((phi + ftd::kFourPi) / 3.0) - B};
    double best = -1.0;
    bool found = false;
    for (double root : roots)
    {
        if (root >= 0.0 && (!found || root < best))
        {
            best = root;
            found = true;
        }
    }
    return found ? best : std::max({roots[0], roots[1], roots[2]});
}

void GetOuterCellWeights(const Tetrahedron& cell, const Vector3f vertices[3], const Vector3f rays[3],
                         const Vector3f& point, float weights[4], float& t)
{
    const Vector3f& p0 = vertices[0];
    const float side = Dot(point - p0, Cross(vertices[2] - p0, vertices[1] - p0));
    if (side < 0.0f)
    {
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        t = side;
        return;
    }
    const float* M = cell.matrix;
    const float a = cell.offsets[0] + M[0] * point.x + M[3] * point.y + M[6] * point.z;
    const float b = cell.offsets[1] + M[1] * point.x + M[4] * point.y + M[7] * point.z;
    const float c = cell.offsets[2] + M[2] * point.x + M[5] * point.y + M[8] * point.z;
    t = cell.indices[3] == Tetrahedron::kOuterCubic ? float(SolveOuterCellCubic(a, b, c))
                                                    : ftd::SolveQuadratic(a, b, c);
    const Vector3f barycentric =
        ComputeBarycentric(p0 + rays[0] * t, vertices[1] + rays[1] * t, vertices[2] + rays[2] * t, point);
    weights[0] = barycentric.x;
    weights[1] = barycentric.y;
    weights[2] = barycentric.z;
    weights[3] = 0.0f;
}

void FindTetrahedron(const LightProbeTetrahedralization& data, const Vector3f& point, int32_t& hint, float weights[4],
                     float& t)
{
    const int32_t count = int32_t(data.tetrahedra.size());
    const int32_t positionCount = int32_t(data.positions.size());
    if (hint < 0 || hint >= count)
        hint = 0;
    int32_t previous = -1;
    int32_t beforePrevious = -1;
    Vector3f vertices[4] = {};
    Vector3f rays[3] = {};
    for (int32_t step = 0; step < count; ++step)
    {
        const Tetrahedron& cell = data.tetrahedra[size_t(hint)];
        for (int k = 0; k < 4; ++k)
        {
            const int32_t index = cell.indices[k];
            if (index >= 0 && index < positionCount)
                vertices[k] = data.positions[size_t(index)];
        }
        if (cell.IsOuterCell())
        {
            for (int k = 0; k < 3; ++k)
            {
                const int32_t index = cell.indices[k];
                if (index >= 0 && size_t(index) < data.hullRays.size())
                    rays[k] = data.hullRays[size_t(index)];
            }
            GetOuterCellWeights(cell, vertices, rays, point, weights, t);
        }
        else
        {
            const Vector3f d = point - vertices[3];
            const float* M = cell.matrix;
            weights[0] = M[0] * d.x + M[3] * d.y + M[6] * d.z;
            weights[1] = M[1] * d.x + M[4] * d.y + M[7] * d.z;
            weights[2] = M[2] * d.x + M[5] * d.y + M[8] * d.z;
            weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
        }
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            return;
        // Back where the walk was two steps ago: it would only swing between the two cells.
        if (hint == beforePrevious)
            return;
        beforePrevious = previous;
        previous = hint;
        hint = cell.neighbors[ftd::NeighborTowards(weights)];
    }
}
