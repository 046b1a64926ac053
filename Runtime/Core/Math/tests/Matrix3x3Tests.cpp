#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"

namespace matrix3x3tests
{
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool Near(const Matrix3x3f& a, const Matrix3x3f& b, float tolerance)
{
    for (int i = 0; i < 9; ++i)
    {
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

// A proper rotation: orthonormal columns and determinant +1.
void ExpectRotation(const Matrix3x3f& m)
{
    Matrix3x3f product = m;
    Matrix3x3f transposed = m;
    transposed.Transpose();
    product.MultiplyInPlace(transposed);
    EXPECT_TRUE(Near(product, Matrix3x3f::identity, 1e-5f));
    const Vector3f c0(m[0], m[1], m[2]), c1(m[3], m[4], m[5]), c2(m[6], m[7], m[8]);
    EXPECT_NEAR(Dot(Cross(c0, c1), c2), 1.0f, 1e-5f);
}

TEST(Matrix3x3, SetEulerMatchesTheQuaternionOfOrderZXY)
{
    const Vector3f angles[] = {Vector3f(0.3f, -1.2f, 2.5f), Vector3f(1.5f, 0.1f, -0.4f), Vector3f(-2.0f, 3.0f, 1.0f)};
    for (const Vector3f& a : angles)
    {
        Matrix3x3f euler;
        euler.SetEuler(a);
        Matrix3x3f fromQuaternion;
        QuaternionToMatrix(EulerToQuaternion(a, kOrderZXY), fromQuaternion);
        EXPECT_TRUE(Near(euler, fromQuaternion, 1e-5f));
    }
}

TEST(Matrix3x3, InvertAndInvertTranspose)
{
    Matrix3x3f m;
    m.SetEuler(Vector3f(0.4f, 0.9f, -0.2f));
    m.Get(0, 1) += 0.5f;
    const Matrix3x3f original = m;
    ASSERT_TRUE(m.Invert());
    Matrix3x3f product = original;
    EXPECT_TRUE(Near(product.MultiplyInPlace(m), Matrix3x3f::identity, 1e-5f));

    Matrix3x3f inverseTranspose = original;
    ASSERT_TRUE(inverseTranspose.InvertTranspose());
    EXPECT_TRUE(Near(inverseTranspose, m.Transpose(), 0.0f));

    Matrix3x3f singular = original;
    for (int c = 0; c < 3; ++c)
        singular.Get(2, c) = singular.Get(0, c) * 2.0f;
    singular.Get(0, 0) = singular.Get(1, 0) = singular.Get(2, 0) = 0.0f;
    EXPECT_FALSE(singular.Invert());
    EXPECT_TRUE(Near(singular, Matrix3x3f::zero, 0.0f));
}

TEST(Matrix3x3, FromToRotationTakesFromOntoTo)
{
    struct Case
    {
        Vector3f from;
        Vector3f to;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)},
        {Vector3f(0.0f, h, h), Vector3f(h, 0.0f, -h)},
        {Vector3f(0.0f, 0.0f, 1.0f), Vector3f(0.0f, 0.0f, -1.0f)},
        {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(-1.0f, 0.0f, 0.0f)}, // the second perpendicular
        {Vector3f(0.6f, 0.0f, 0.8f), Vector3f(-0.6f, 0.0f, -0.8f)},
        {Vector3f(0.6f, 0.0f, 0.8f), Vector3f(0.6f, 0.0f, 0.8f)},
    };
    for (const Case& c : cases)
    {
        Matrix3x3f m;
        m.SetFromToRotation(c.from, c.to);
        ExpectNear(m * c.from, c.to, 1e-5f);
        ExpectRotation(m);
    }

    Matrix3x3f same;
    same.SetFromToRotation(cases[1].from, cases[1].from);
    EXPECT_TRUE(Near(same, Matrix3x3f::identity, 0.0f));
}

TEST(Matrix3x3, LookRotation)
{
    Matrix3x3f m;
    ASSERT_TRUE(m.SetLookRotation(Vector3f(0.0f, 0.0f, 5.0f), Vector3f(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(Near(m, Matrix3x3f::identity, 1e-6f));

    ASSERT_TRUE(m.SetLookRotation(Vector3f(3.0f, 0.0f, 0.0f), Vector3f(0.0f, 2.0f, 0.2f)));
    ExpectRotation(m);
    ExpectNear(m * Vector3f(0.0f, 0.0f, 1.0f), Vector3f(1.0f, 0.0f, 0.0f), 1e-6f);
    ExpectNear(m * Vector3f(0.0f, 1.0f, 0.0f), Normalize(Vector3f(0.0f, 2.0f, 0.2f)), 1e-6f);

    const Vector3f failures[][2] = {
        {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)},
        {Vector3f(0.0f, 3.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)},
        {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)},
    };
    for (const auto& failure : failures)
    {
        m.SetEuler(Vector3f(1.0f, 2.0f, 3.0f));
        EXPECT_FALSE(m.SetLookRotation(failure[0], failure[1]));
        EXPECT_TRUE(Near(m, Matrix3x3f::identity, 0.0f));
    }
}
} // namespace matrix3x3tests
