#include "Runtime/Graphics/Renderer/Barycentric.h"

#include <cmath>

namespace barycentricdetail
{
struct Point2
{
    float x, y;
};

// Drops the axis along which the normal is largest: x on a tie, then y.
Point2 Project(const Vector3f& v, int droppedAxis)
{
    switch (droppedAxis)
    {
    case 0:
        return Point2{v.y, v.z};
    case 1:
        return Point2{v.x, v.z};
    default:
        return Point2{v.x, v.y};
    }
}

float Cross(const Point2& a, const Point2& b)
{
    return a.x * b.y - a.y * b.x;
}

Point2 Minus(const Point2& a, const Point2& b)
{
    return Point2{a.x - b.x, a.y - b.y};
}
} // namespace barycentricdetail

Vector3f ComputeBarycentric(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& p)
{
    using namespace barycentricdetail;
    const Vector3f n = ::Cross(b - a, c - a);
    const float nx = std::fabs(n.x), ny = std::fabs(n.y), nz = std::fabs(n.z);
    const int dropped = nx >= ny && nx >= nz ? 0 : (ny >= nz ? 1 : 2);
    const Point2 a2 = Project(a, dropped);
    const Point2 ab = Minus(Project(b, dropped), a2);
    const Point2 ac = Minus(Project(c, dropped), a2);
    const Point2 ap = Minus(Project(p, dropped), a2);
    const float area = Cross(ab, ac);
    const float weightB = Cross(ap, ac) / area;
    const float weightC = Cross(ab, ap) / area;
    const float u = 1.0f - weightB - weightC;
    return Vector3f(u, weightB, 1.0f - u - weightB);
}
