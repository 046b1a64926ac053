#include "Runtime/Physics2D/Common/b2Matrix.h"

namespace
{
float InverseOrZero(float det)
{
    return det != 0.0f ? 1.0f / det : 0.0f;
}
} // namespace

b2Matrix22 b2Matrix22::Inverse() const
{
    const float f = InverseOrZero(ex.x * ey.y - ey.x * ex.y);
    b2Matrix22 result;
    result.ex = {f * ey.y, -f * ex.y};
    result.ey = {-f * ey.x, f * ex.x};
    return result;
}

b2Vector3 b2Matrix33::Solve3(const b2Vector3& b) const
{
    const float f = InverseOrZero(b2Dot(ex, b2Cross(ey, ez)));
    return {f * b2Dot(b, b2Cross(ey, ez)), f * b2Dot(ex, b2Cross(b, ez)), f * b2Dot(ex, b2Cross(ey, b))};
}

b2Vector2 b2Matrix33::Solve2(b2Vector2 b) const
{
    const float f = InverseOrZero(ex.x * ey.y - ey.x * ex.y);
    return {f * (ey.y * b.x - ey.x * b.y), f * (ex.x * b.y - ex.y * b.x)};
}

b2Matrix33 b2Matrix33::Inverse2() const
{
    const float f = InverseOrZero(ex.x * ey.y - ey.x * ex.y);
    b2Matrix33 result;
    result.ex = {f * ey.y, -f * ex.y, 0.0f};
    result.ey = {-f * ey.x, f * ex.x, 0.0f};
    return result;
}

b2Matrix33 b2Matrix33::SymmetricInverse3() const
{
    const float f = InverseOrZero(b2Dot(ex, b2Cross(ey, ez)));
    const float a11 = ex.x, a12 = ey.x, a13 = ez.x;
    const float a22 = ey.y, a23 = ez.y, a33 = ez.z;
    b2Matrix33 result;
    result.ex = {f * (a22 * a33 - a23 * a23), f * (a13 * a23 - a12 * a33), f * (a12 * a23 - a13 * a22)};
    result.ey = {result.ex.y, f * (a11 * a33 - a13 * a13), f * (a13 * a12 - a11 * a23)};
    result.ez = {result.ex.z, result.ey.z, f * (a11 * a22 - a12 * a12)};
    return result;
}
