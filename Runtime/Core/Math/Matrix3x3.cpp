#include "Runtime/Core/Math/Matrix3x3.h"

#include <cmath>
#include <utility>

#include "Runtime/Core/Math/Matrix4x4.h"

namespace matrix3x3detail
{
constexpr Matrix3x3f Diagonal(float d)
{
    Matrix3x3f m{};
    m.m_Data[0] = d;
    m.m_Data[4] = d;
    m.m_Data[8] = d;
    return m;
}

void SetColumns(Matrix3x3f& m, const Vector3f& c0, const Vector3f& c1, const Vector3f& c2)
{
    for (int r = 0; r < 3; ++r)
    {
        m.Get(r, 0) = c0[r];
        m.Get(r, 1) = c1[r];
        m.Get(r, 2) = c2[r];
    }
}

// Shortest view direction and right axis that still give a well-defined look rotation.
constexpr float kLookEpsilon = 1e-5f;
// |from · to| beyond 1 − 1e-6: the vectors count as parallel or opposite.
constexpr double kFromToParallel = 0.9999990000000025;
} // namespace matrix3x3detail

constinit const Matrix3x3f Matrix3x3f::identity = matrix3x3detail::Diagonal(1.0f);
constinit const Matrix3x3f Matrix3x3f::zero = matrix3x3detail::Diagonal(0.0f);

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
    }
}

Matrix3x3f& Matrix3x3f::MakeIdentity()
{
    *this = identity;
    return *this;
}

Matrix3x3f& Matrix3x3f::MultiplyInPlace(const Matrix3x3f& other)
{
    Matrix3x3f result;
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            result.Get(r, c) = Get(r, 0) * other.Get(0, c) + Get(r, 1) * other.Get(1, c) + Get(r, 2) * other.Get(2, c);
    }
    *this = result;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f m(*this);
    const bool inverted = Matrix4x4f::InvertGeneral(m, m);
    *this = Matrix3x3f(m);
    return inverted;
}

bool Matrix3x3f::InvertTranspose()
{
    const bool inverted = Invert();
    Transpose();
    return inverted;
}

void Matrix3x3f::SetEuler(const Vector3f& angles)
{
    const float cx = std::cos(angles.x), sx = std::sin(angles.x);
    const float cy = std::cos(angles.y), sy = std::sin(angles.y);
    const float cz = std::cos(angles.z), sz = std::sin(angles.z);

    Get(0, 0) = cy * cz + sx * sy * sz;
    Get(0, 1) = sx * sy * cz - cy * sz;
    Get(0, 2) = cx * sy;
    Get(1, 0) = cx * sz;
    Get(1, 1) = cx * cz;
    Get(1, 2) = -sx;
    Get(2, 0) = sx * cy * sz - sy * cz;
    Get(2, 1) = sx * cy * cz + sy * sz;
    Get(2, 2) = cx * cy;
}

void Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    const float e = Dot(from, to);
    if (e > matrix3x3detail::kFromToParallel)
    {
        MakeIdentity();
        return;
    }

    if (e < -matrix3x3detail::kFromToParallel)
    {
        // Opposite vectors: a half turn about any axis perpendicular to from.
        Vector3f left(0.0f, from.z, -from.y);
        if (left.y * left.y + left.z * left.z < 1e-6f)
            left = Vector3f(-from.z, 0.0f, from.x);
        left = Normalize(left);
        const Vector3f up = Cross(left, from);
        for (int c = 0; c < 3; ++c)
        {
            for (int r = 0; r < 3; ++r)
                Get(r, c) = up[r] * up[c] - from[r] * from[c] - left[r] * left[c];
        }
        return;
    }

    const Vector3f v = Cross(from, to);
    const float h = (1.0f - e) / Dot(v, v);
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = h * v[r] * v[c] + (r == c ? e : 0.0f);
    }
    Get(1, 0) += v.z;
    Get(0, 1) -= v.z;
    Get(0, 2) += v.y;
    Get(2, 0) -= v.y;
    Get(2, 1) += v.x;
    Get(1, 2) -= v.x;
}

bool Matrix3x3f::SetLookRotation(const Vector3f& viewDirection, const Vector3f& up)
{
    const float directionLength = Magnitude(viewDirection);
    if (directionLength < matrix3x3detail::kLookEpsilon)
    {
        MakeIdentity();
        return false;
    }
    const Vector3f direction = viewDirection / directionLength;

    const Vector3f right = Cross(up, direction);
    const float rightLength = Magnitude(right);
    if (rightLength < matrix3x3detail::kLookEpsilon)
    {
        MakeIdentity();
        return false;
    }
    const Vector3f unitRight = right / rightLength;
    const Vector3f orthoUp = Cross(direction, unitRight);
    if (std::fabs(SqrMagnitude(orthoUp) - 1.0f) > 1e-6f)
        return false;

    matrix3x3detail::SetColumns(*this, unitRight, orthoUp, direction);
    return true;
}
