#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"

namespace matrix4x4tests
{
bool IsAllZero(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
    {
        if (m[i] != 0.0f)
            return false;
    }
    return true;
}

Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f m = a;
    return m.MultiplyInPlace(b);
}

Matrix4x4f Filled(float start)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = start + static_cast<float>(i) * 0.5f;
    return m;
}

TEST(Matrix4x4, InvertGeneralReportsSingularMatricesWithZeros)
{
    Matrix4x4f zeroRow = Filled(1.0f);
    zeroRow.Get(2, 0) = zeroRow.Get(2, 1) = zeroRow.Get(2, 2) = zeroRow.Get(2, 3) = 0.0f;
    Matrix4x4f rankTwo;
    rankTwo.MakeScale(Vector3f(1.0f, 2.0f, 0.0f));
    Matrix4x4f zero{};

    for (const Matrix4x4f& singular : {zeroRow, rankTwo, zero})
    {
        Matrix4x4f destination = Filled(7.0f);
        EXPECT_FALSE(Matrix4x4f::InvertGeneral(singular, destination));
        EXPECT_TRUE(IsAllZero(destination));
    }
}

TEST(Matrix4x4, InvertGeneralOfIdentityAndInPlace)
{
    Matrix4x4f inverse;
    ASSERT_TRUE(Matrix4x4f::InvertGeneral(Matrix4x4f::identity, inverse));
    EXPECT_EQ(std::memcmp(&inverse, &Matrix4x4f::identity, sizeof(inverse)), 0);

    // A permutation needs every pivot swap; its inverse is its transpose.
    Matrix4x4f permutation{};
    permutation.Get(0, 3) = permutation.Get(1, 0) = permutation.Get(2, 1) = permutation.Get(3, 2) = 1.0f;
    Matrix4x4f m = permutation;
    ASSERT_TRUE(Matrix4x4f::InvertGeneral(m, m));
    Matrix4x4f transposed = permutation;
    transposed.Transpose();
    EXPECT_TRUE(m.ApproximatelyEqual(transposed, 0.0f));
}

TEST(Matrix4x4, InvertAffineRejectsTinyDeterminants)
{
    Matrix4x4f tiny;
    tiny.MakeScale(Vector3f(1e-9f, 1e-9f, 1e-9f));
    Matrix4x4f destination = Filled(3.0f);
    EXPECT_FALSE(Matrix4x4f::InvertAffine(tiny, destination));
    EXPECT_TRUE(IsAllZero(destination));

    // The general inverse has no tolerance and succeeds on the same matrix.
    ASSERT_TRUE(Matrix4x4f::InvertGeneral(tiny, destination));
    EXPECT_FLOAT_EQ(destination.Get(0, 0), 1e9f);
}

TEST(Matrix4x4, InvertAffineInPlaceUndoesTheTransform)
{
    Matrix4x4f m;
    m.MakeTRS(Vector3f(1.0f, -2.0f, 3.0f), EulerToQuaternion(Vector3f(0.3f, -1.1f, 2.0f), kOrderZXY),
              Vector3f(2.0f, 0.5f, 1.5f));
    const Matrix4x4f original = m;
    ASSERT_TRUE(Matrix4x4f::InvertAffine(m, m));
    EXPECT_TRUE(Product(original, m).ApproximatelyEqual(Matrix4x4f::identity, 1e-5f));
}

TEST(Matrix4x4, ClassifyScale)
{
    struct Case
    {
        Vector3f scale;
        TransformScaleType expected;
    };
    const Case cases[] = {
        {Vector3f(1.0f, 1.0f, 1.0f), kNoScaleTransform},
        {Vector3f(1.000001f, 0.999999f, 1.0f), kNoScaleTransform},
        {Vector3f(2.0f, 2.0f, 2.0f), kUniformScaleTransform},
        {Vector3f(-2.0f, 2.0f, 2.0f), kUniformScaleTransform},
        {Vector3f(1.0f, 2.0f, 1.0f), kNonUniformScaleTransform},
        {Vector3f(0.0f, 0.0f, 0.0f), kNonUniformScaleTransform},
    };
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.7f, 0.2f, -1.3f), kOrderXYZ);
    for (const Case& c : cases)
    {
        Matrix4x4f m;
        m.MakeTRS(Vector3f(5.0f, 6.0f, 7.0f), rotation, c.scale);
        EXPECT_EQ(m.ClassifyScale(1e-5f), c.expected) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

TEST(Matrix4x4, FrustumAndPerspectiveAgree)
{
    Matrix4x4f frustum;
    frustum.MakeFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 100.0f);
    Matrix4x4f perspective;
    perspective.MakePerspective(90.0f, 1.0f, 1.0f, 100.0f);
    EXPECT_TRUE(frustum.ApproximatelyEqual(perspective, 1e-6f));
    EXPECT_EQ(frustum[15], 0.0f);
    EXPECT_EQ(frustum[11], -1.0f);
}

TEST(Matrix4x4, AdjustDepthRangeKeepsTheFieldOfView)
{
    Matrix4x4f symmetric;
    symmetric.MakePerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    symmetric.AdjustDepthRange(0.3f, 2.0f, 50.0f);
    Matrix4x4f expected;
    expected.MakePerspective(60.0f, 1.5f, 2.0f, 50.0f);
    EXPECT_TRUE(symmetric.ApproximatelyEqual(expected, 1e-5f));

    // An off-centre frustum keeps its edges' directions.
    Matrix4x4f offCentre;
    offCentre.MakeFrustum(-0.2f, 0.6f, 0.5f, -0.1f, 0.5f, 100.0f);
    offCentre.AdjustDepthRange(0.5f, 1.0f, 10.0f);
    expected.MakeFrustum(-0.4f, 1.2f, 1.0f, -0.2f, 1.0f, 10.0f);
    EXPECT_TRUE(offCentre.ApproximatelyEqual(expected, 1e-5f));
}

TEST(Matrix4x4, AdjustDepthRangeOfOrthographicChangesOnlyDepth)
{
    Matrix4x4f m;
    m.MakeOrthographic(-4.0f, 2.0f, -1.0f, 3.0f, 0.1f, 10.0f);
    Matrix4x4f expected;
    expected.MakeOrthographic(-4.0f, 2.0f, -1.0f, 3.0f, 5.0f, 25.0f);
    m.AdjustDepthRange(0.1f, 5.0f, 25.0f);
    EXPECT_EQ(std::memcmp(&m, &expected, sizeof(m)), 0);
}

TEST(Matrix4x4, ConstructionsAgreeWithProducts)
{
    const Vector3f t(1.0f, 2.0f, -3.0f);
    const Vector3f s(2.0f, -0.5f, 3.0f);
    const Quaternionf q = EulerToQuaternion(Vector3f(0.4f, 1.0f, -0.6f), kOrderZXY);
    Matrix4x4f translation, rotation, scale, trs;
    translation.MakeTranslation(t);
    rotation.MakeRotationTranslation(Vector3f(0.0f, 0.0f, 0.0f), q);
    scale.MakeScale(s);
    trs.MakeTRS(t, q, s);
    EXPECT_TRUE(trs.ApproximatelyEqual(Product(Product(translation, rotation), scale), 1e-6f));

    Matrix4x4f scaled = trs;
    scaled.ScaleColumns(s);
    EXPECT_TRUE(scaled.ApproximatelyEqual(Product(trs, scale), 1e-6f));
    Matrix4x4f translated = trs;
    translated.Translate(t);
    EXPECT_TRUE(translated.ApproximatelyEqual(Product(trs, translation), 1e-5f));

    const Vector3f x(1.0f, 2.0f, 3.0f), y(4.0f, 5.0f, 6.0f), z(7.0f, 8.0f, 9.0f);
    Matrix4x4f axes, inverseBasis, withPosition;
    axes.MakeFromAxes(x, y, z);
    inverseBasis.MakeBasisInverse(x, y, z);
    withPosition.MakeBasisAndPosition(t, x, y, z);
    EXPECT_EQ(axes.Get(1, 2), z.y);
    EXPECT_EQ(inverseBasis.Get(2, 1), z.y);
    EXPECT_TRUE(withPosition.ApproximatelyEqual(Product(translation, axes), 0.0f));
    EXPECT_EQ(axes.GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(inverseBasis[15], 1.0f);

    Matrix3x3f upper(trs);
    const Matrix4x4f widened(upper);
    Matrix4x4f expected = trs;
    expected[12] = expected[13] = expected[14] = 0.0f;
    EXPECT_EQ(std::memcmp(&widened, &expected, sizeof(widened)), 0);
}

TEST(Matrix4x4, ApproximatelyEqualChecksEveryElement)
{
    const Matrix4x4f a = Filled(0.0f);
    for (int i = 0; i < 16; ++i)
    {
        Matrix4x4f b = a;
        b[i] += 0.01f;
        EXPECT_TRUE(a.ApproximatelyEqual(b, 0.02f));
        EXPECT_FALSE(a.ApproximatelyEqual(b, 0.005f)) << "element " << i;
    }
}

TEST(Matrix4x4, TransformPointsAndDirectionsHonourStrides)
{
    struct Vertex
    {
        Vector3f position;
        float padding;
    };
    Vertex input[3] = {
        {Vector3f(1.0f, 0.0f, 0.0f), -1.0f}, {Vector3f(0.0f, 2.0f, 0.0f), -1.0f}, {Vector3f(1.0f, 1.0f, 1.0f), -1.0f}};
    Matrix4x4f m;
    m.MakeTRS(Vector3f(10.0f, 20.0f, 30.0f), Quaternionf::Identity(), Vector3f(2.0f, 3.0f, 4.0f));

    Vector3f points[3];
    m.TransformPoints(input, sizeof(Vertex), points, sizeof(Vector3f), 3);
    EXPECT_EQ(points[0], Vector3f(12.0f, 20.0f, 30.0f));
    EXPECT_EQ(points[1], Vector3f(10.0f, 26.0f, 30.0f));
    EXPECT_EQ(points[2], Vector3f(12.0f, 23.0f, 34.0f));

    m.TransformDirections(input, sizeof(Vertex), input, sizeof(Vertex), 3);
    EXPECT_EQ(input[0].position, Vector3f(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(input[2].position, Vector3f(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(input[1].padding, -1.0f);
}
} // namespace matrix4x4tests
