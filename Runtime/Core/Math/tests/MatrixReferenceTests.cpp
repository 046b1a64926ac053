// Single-precision matrix operations against plain double-precision references on many random,
// well-conditioned matrices. The seed is fixed so that a failure reproduces.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <utility>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/Core/Math/Quaternion.h"

namespace matrixreferencetests
{
using Reference = std::array<double, 16>; // column-major like Matrix4x4f

constexpr int kCases = 500;

Reference ToReference(const Matrix4x4f& m)
{
    Reference r;
    for (int i = 0; i < 16; ++i)
        r[i] = m[i];
    return r;
}

Reference Multiply(const Reference& a, const Reference& b)
{
    Reference out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                out[4 * c + r] += a[4 * k + r] * b[4 * c + k];
    return out;
}

// Gauss-Jordan with partial pivoting on row-major copies.
bool Invert(const Reference& m, Reference& inverse)
{
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            a[r][c] = m[4 * c + r];
            a[r][4 + c] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c)
    {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (a[pivot][c] == 0.0)
            return false;
        std::swap(a[c], a[pivot]);
        const double scale = 1.0 / a[c][c];
        for (double& v : a[c])
            v *= scale;
        for (int r = 0; r < 4; ++r)
        {
            if (r == c)
                continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inverse[4 * c + r] = a[r][4 + c];
    return true;
}

double Determinant(const Reference& m)
{
    double a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            a[r][c] = m[4 * c + r];
    double det = 1.0;
    for (int c = 0; c < 4; ++c)
    {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (pivot != c)
        {
            std::swap(a[c], a[pivot]);
            det = -det;
        }
        det *= a[c][c];
        for (int r = c + 1; r < 4; ++r)
        {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 4; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    return det;
}

double MaxDifference(const Matrix4x4f& m, const Reference& reference)
{
    double worst = 0.0;
    for (int i = 0; i < 16; ++i)
        worst = std::max(worst, std::fabs(m[i] - reference[i]));
    return worst;
}

std::array<double, 4> Apply(const Matrix4x4f& m, double x, double y, double z)
{
    std::array<double, 4> out{};
    for (int r = 0; r < 4; ++r)
        out[r] = m.Get(r, 0) * x + m.Get(r, 1) * y + m.Get(r, 2) * z + m.Get(r, 3);
    return out;
}

class MatrixReference : public ::testing::Test
{
protected:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_Random); }

    // Diagonally dominant, so comfortably invertible; the last row is not (0, 0, 0, 1).
    Matrix4x4f RandomGeneral()
    {
        Matrix4x4f m;
        for (int i = 0; i < 16; ++i)
            m[i] = Uniform(-1.0f, 1.0f);
        for (int i = 0; i < 4; ++i)
            m.Get(i, i) += Uniform(0.0f, 1.0f) < 0.5f ? -4.0f : 4.0f;
        return m;
    }

    Matrix4x4f RandomAffine()
    {
        const Quaternionf q = Normalize(
            Quaternionf(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(0.1f, 1.0f)));
        Matrix4x4f m;
        m.MakeTRS(Vector3f(Uniform(-10.0f, 10.0f), Uniform(-10.0f, 10.0f), Uniform(-10.0f, 10.0f)), q,
                  Vector3f(Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f), Uniform(-2.0f, -0.5f)));
        return m;
    }

    std::mt19937 m_Random{20240611u};
};

TEST_F(MatrixReference, InvertGeneralMatchesDoubleInverse)
{
    for (int i = 0; i < kCases; ++i)
    {
        const Matrix4x4f m = RandomGeneral();
        Reference expected;
        ASSERT_TRUE(Invert(ToReference(m), expected));
        Matrix4x4f inverse;
        ASSERT_TRUE(Matrix4x4f::InvertGeneral(m, inverse));
        EXPECT_LT(MaxDifference(inverse, expected), 1e-6) << "case " << i;
    }
}

TEST_F(MatrixReference, InvertAffineMatchesDoubleInverse)
{
    for (int i = 0; i < kCases; ++i)
    {
        const Matrix4x4f m = RandomAffine();
        Reference expected;
        ASSERT_TRUE(Invert(ToReference(m), expected));
        Matrix4x4f inverse;
        ASSERT_TRUE(Matrix4x4f::InvertAffine(m, inverse));
        EXPECT_LT(MaxDifference(inverse, expected), 2e-5) << "case " << i;
        EXPECT_EQ(inverse.Get(3, 0), 0.0f);
        EXPECT_EQ(inverse.Get(3, 3), 1.0f);
    }
}

TEST_F(MatrixReference, DeterminantMatchesDouble)
{
    for (int i = 0; i < kCases; ++i)
    {
        const Matrix4x4f m = RandomGeneral();
        const double expected = Determinant(ToReference(m));
        EXPECT_NEAR(m.GetDeterminant(), expected, std::fabs(expected) * 1e-6) << "case " << i;
    }
}

TEST_F(MatrixReference, ProductsMatchDoubleProduct)
{
    for (int i = 0; i < kCases; ++i)
    {
        const Matrix4x4f a = RandomGeneral();
        const Matrix4x4f b = RandomGeneral();
        const Reference expected = Multiply(ToReference(a), ToReference(b));

        Matrix4x4f inPlace = a;
        inPlace.MultiplyInPlace(b);
        EXPECT_LT(MaxDifference(inPlace, expected), 1e-5) << "case " << i;

        Matrix4x4f kernel;
        MultiplyMatrices4x4(a.GetPtr(), b.GetPtr(), kernel.GetPtr());
        EXPECT_LT(MaxDifference(kernel, expected), 1e-5) << "case " << i;

        const Matrix4x4f affineA = RandomAffine();
        const Matrix4x4f affineB = RandomAffine();
        Matrix4x4f affine;
        Matrix4x4f::MultiplyAffine(affineA, affineB, affine);
        EXPECT_LT(MaxDifference(affine, Multiply(ToReference(affineA), ToReference(affineB))), 1e-4) << "case " << i;
    }
}

TEST_F(MatrixReference, TransposeSwapsRowsAndColumns)
{
    for (int i = 0; i < 20; ++i)
    {
        const Matrix4x4f m = RandomGeneral();
        Matrix4x4f t = m;
        t.Transpose();
        Matrix4x4f kernel;
        TransposeMatrix4x4(m.GetPtr(), kernel.GetPtr());
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
            {
                EXPECT_EQ(t.Get(r, c), m.Get(c, r));
                EXPECT_EQ(kernel.Get(r, c), m.Get(c, r));
            }
    }
}

// A projection is checked by where it sends the corners of its view volume (the camera looks down
// -z): left/bottom/near to (-1, -1, -1) and right/top/far to (1, 1, 1) after the perspective divide.
TEST_F(MatrixReference, ProjectionsMapTheViewVolumeOntoTheUnitCube)
{
    for (int i = 0; i < kCases; ++i)
    {
        const float n = Uniform(0.05f, 2.0f);
        const float f = n + Uniform(1.0f, 500.0f);
        const float left = Uniform(-3.0f, -0.1f), right = Uniform(0.1f, 3.0f);
        const float bottom = Uniform(-3.0f, -0.1f), top = Uniform(0.1f, 3.0f);

        Matrix4x4f frustum;
        frustum.MakeFrustum(left, right, top, bottom, n, f);
        Matrix4x4f orthographic;
        orthographic.MakeOrthographic(left, right, bottom, top, n, f);
        const float fov = Uniform(10.0f, 150.0f), aspect = Uniform(0.5f, 2.5f);
        Matrix4x4f perspective;
        perspective.MakePerspective(fov, aspect, n, f);
        const double halfHeight = std::tan(fov * M_PI / 360.0);

        struct Corner
        {
            const Matrix4x4f& m;
            double x, y, z;
            double expected[3];
        };
        const double farScale = static_cast<double>(f) / n;
        const Corner corners[] = {
            {frustum, left, bottom, -n, {-1, -1, -1}},
            {frustum, right * farScale, top * farScale, -f, {1, 1, 1}},
            {orthographic, left, bottom, -n, {-1, -1, -1}},
            {orthographic, right, top, -f, {1, 1, 1}},
            {perspective, -halfHeight * aspect * n, -halfHeight * n, -n, {-1, -1, -1}},
            {perspective, halfHeight * aspect * f, halfHeight * f, -f, {1, 1, 1}},
        };
        for (const Corner& corner : corners)
        {
            const std::array<double, 4> clip = Apply(corner.m, corner.x, corner.y, corner.z);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(clip[k] / clip[3], corner.expected[k], 1e-3) << "case " << i << " axis " << k;
        }
    }
}
} // namespace matrixreferencetests
