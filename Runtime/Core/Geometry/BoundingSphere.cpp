#include "Runtime/Core/Geometry/BoundingSphere.h"

#include <algorithm>
#include <cmath>

namespace boundingspheredetail
{
bool DiameterSphereHolds(const Vector3f& a, const Vector3f& b, const Vector3f& p, const Vector3f& q, Vector3f& center,
                         float& radius)
{
    const Vector3f candidate = (a + b) * 0.5f;
    const float sqrRadius = SqrMagnitude(b - a) * 0.25f;
    if (SqrMagnitude(p - candidate) > sqrRadius || SqrMagnitude(q - candidate) > sqrRadius)
        return false;
    center = candidate;
    radius = std::sqrt(sqrRadius);
    return true;
}

double Determinant3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

double Determinant4(const double m[4][4])
{
    double result = 0.0;
    for (int column = 0; column < 4; ++column)
    {
        double minor[3][3];
        for (int row = 1; row < 4; ++row)
        {
            for (int c = 0, k = 0; c < 4; ++c)
            {
                if (c != column)
                    minor[row - 1][k++] = m[row][c];
            }
        }
        const double sign = (column % 2 == 0) ? 1.0 : -1.0;
        result += sign * m[0][column] * Determinant3(minor);
    }
    return result;
}
} // namespace boundingspheredetail

void BoundingSphereOfCorners(const Vector3f corners[kFrustumCornerCount], Vector3f& center, float& radius)
{
    const Vector3f& p0 = corners[0];
    const Vector3f& p3 = corners[3];
    const Vector3f& p5 = corners[5];
    const Vector3f& p7 = corners[7];
    if (boundingspheredetail::DiameterSphereHolds(p5, p7, p0, p3, center, radius) ||
        boundingspheredetail::DiameterSphereHolds(p0, p3, p5, p7, center, radius))
        return;

    const Vector3f* points[4] = {&p0, &p3, &p5, &p7};
    double x[4], y[4], z[4], sqr[4];
    for (int i = 0; i < 4; ++i)
    {
        x[i] = points[i]->x;
        y[i] = points[i]->y;
        z[i] = points[i]->z;
        sqr[i] = x[i] * x[i] + y[i] * y[i] + z[i] * z[i];
    }
    double ma[4][4], mx[4][4], my[4][4], mz[4][4], mc[4][4];
    for (int i = 0; i < 4; ++i)
    {
        const double rowA[4] = {x[i], y[i], z[i], 1.0};
        const double rowX[4] = {sqr[i], y[i], z[i], 1.0};
        const double rowY[4] = {x[i], sqr[i], z[i], 1.0};
        const double rowZ[4] = {x[i], y[i], sqr[i], 1.0};
        const double rowC[4] = {sqr[i], x[i], y[i], z[i]};
        std::copy(rowA, rowA + 4, ma[i]);
        std::copy(rowX, rowX + 4, mx[i]);
        std::copy(rowY, rowY + 4, my[i]);
        std::copy(rowZ, rowZ + 4, mz[i]);
        std::copy(rowC, rowC + 4, mc[i]);
    }

    const double a = boundingspheredetail::Determinant4(ma);
    if (a == 0.0)
    {
        const Vector3f centroid = (p0 + p3 + p5 + p7) * 0.25f;
        float sqrRadius = 0.0f;
        for (const Vector3f* p : points)
            sqrRadius = std::max(sqrRadius, SqrMagnitude(*p - centroid));
        center = centroid;
        radius = std::sqrt(sqrRadius);
        return;
    }

    const double cx = boundingspheredetail::Determinant4(mx) / (2.0 * a);
    const double cy = boundingspheredetail::Determinant4(my) / (2.0 * a);
    const double cz = boundingspheredetail::Determinant4(mz) / (2.0 * a);
    const double c = boundingspheredetail::Determinant4(mc);
    center = Vector3f(float(cx), float(cy), float(cz));
    // Rounding can take the radicand just below zero for a sphere of (almost) no size.
    radius = float(std::sqrt(std::max(0.0, cx * cx + cy * cy + cz * cz - c / a)));
}
