#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MatrixKernels.h"

namespace matrixkernelstests
{
Matrix4x4f Filled(float start, float step)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = start + step * static_cast<float>(i * i % 7) - 0.3f * static_cast<float>(i);
    return m;
}

bool Same(const float* a, const float* b)
{
    return std::memcmp(a, b, 16 * sizeof(float)) == 0;
}

// The product as the kernels define it: one multiply, then fused multiply-adds in column order.
Matrix4x4f FusedReference(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    for (int j = 0; j < 4; ++j)
        for (int r = 0; r < 4; ++r)
        {
            float sum = a.Get(r, 0) * b.Get(0, j);
            for (int k = 1; k < 4; ++k)
                sum = std::fma(a.Get(r, k), b.Get(k, j), sum);
            out.Get(r, j) = sum;
        }
    return out;
}

TEST(MatrixKernels, ProductIsFusedInColumnOrder)
{
    // Over enough random values fused and unfused rounding differ somewhere in every element.
    std::mt19937 random(5u);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    for (int i = 0; i < 100; ++i)
    {
        Matrix4x4f a, b;
        for (int k = 0; k < 16; ++k)
        {
            a[k] = value(random);
            b[k] = value(random);
        }
        Matrix4x4f out;
        MultiplyMatrices4x4(a.GetPtr(), b.GetPtr(), out.GetPtr());
        ASSERT_TRUE(Same(out.GetPtr(), FusedReference(a, b).GetPtr())) << "case " << i;
    }
}

TEST(MatrixKernels, IdentityLeavesTheOtherOperandExactly)
{
    const Matrix4x4f m = Filled(0.1f, 1.3f);
    Matrix4x4f out;
    MultiplyMatrices4x4(m.GetPtr(), Matrix4x4f::identity.GetPtr(), out.GetPtr());
    EXPECT_TRUE(Same(out.GetPtr(), m.GetPtr()));
    MultiplyMatrices4x4(Matrix4x4f::identity.GetPtr(), m.GetPtr(), out.GetPtr());
    EXPECT_TRUE(Same(out.GetPtr(), m.GetPtr()));
}

TEST(MatrixKernels, OutputMayAliasAnInput)
{
    const Matrix4x4f a = Filled(0.1f, 1.3f);
    const Matrix4x4f b = Filled(-0.7f, 0.9f);
    const Matrix4x4f expected = FusedReference(a, b);
    Matrix4x4f left = a;
    MultiplyMatrices4x4(left.GetPtr(), b.GetPtr(), left.GetPtr());
    EXPECT_TRUE(Same(left.GetPtr(), expected.GetPtr()));
    Matrix4x4f right = b;
    MultiplyMatrices4x4(a.GetPtr(), right.GetPtr(), right.GetPtr());
    EXPECT_TRUE(Same(right.GetPtr(), expected.GetPtr()));

    Matrix4x4f transposed = a;
    TransposeMatrix4x4(transposed.GetPtr(), transposed.GetPtr());
    EXPECT_EQ(transposed.Get(1, 2), a.Get(2, 1));
}

TEST(MatrixKernels, CopyHandlesOverlap)
{
    float buffer[24];
    for (int i = 0; i < 24; ++i)
        buffer[i] = static_cast<float>(i);
    CopyMatrix4x4(buffer, buffer + 5);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(buffer[5 + i], static_cast<float>(i));
}

TEST(MatrixKernels, TransposeMovesTranslationToTheBottomRow)
{
    Matrix4x4f m;
    m.MakeTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    Matrix4x4f t;
    TransposeMatrix4x4(m.GetPtr(), t.GetPtr());
    EXPECT_EQ(t[3], 1.0f);
    EXPECT_EQ(t[7], 2.0f);
    EXPECT_EQ(t[11], 3.0f);
    EXPECT_EQ(t[12], 0.0f);
    EXPECT_EQ(t[15], 1.0f);
}

TEST(MatrixKernels, ArraysMultiplyPairwise)
{
    constexpr int kCount = 5; // odd, so the last pass has a single matrix
    Matrix4x4f a[kCount], b[kCount], out[kCount + 1], withBase[kCount + 1];
    const Matrix4x4f base = Filled(0.4f, -0.6f);
    for (int i = 0; i < kCount; ++i)
    {
        a[i] = Filled(0.1f * i, 1.1f + i);
        b[i] = Filled(-0.2f * i, 0.7f - i);
    }
    const Matrix4x4f sentinel = Filled(42.0f, 0.0f);
    out[kCount] = sentinel;
    withBase[kCount] = sentinel;

    MultiplyMatrixArray4x4(a[0].GetPtr(), b[0].GetPtr(), out[0].GetPtr(), kCount);
    MultiplyMatrixArrayWithBase4x4(base.GetPtr(), a[0].GetPtr(), b[0].GetPtr(), withBase[0].GetPtr(), kCount);
    for (int i = 0; i < kCount; ++i)
    {
        EXPECT_TRUE(Same(out[i].GetPtr(), FusedReference(a[i], b[i]).GetPtr())) << i;
        EXPECT_TRUE(Same(withBase[i].GetPtr(), FusedReference(FusedReference(base, a[i]), b[i]).GetPtr())) << i;
    }
    EXPECT_TRUE(Same(out[kCount].GetPtr(), sentinel.GetPtr()));
    EXPECT_TRUE(Same(withBase[kCount].GetPtr(), sentinel.GetPtr()));

    withBase[1] = sentinel;
    MultiplyMatrixArrayWithBase4x4(base.GetPtr(), a[0].GetPtr(), b[0].GetPtr(), withBase[0].GetPtr(), 1);
    EXPECT_TRUE(Same(withBase[1].GetPtr(), sentinel.GetPtr()));
    MultiplyMatrixArrayWithBase4x4(base.GetPtr(), a[0].GetPtr(), b[0].GetPtr(), withBase[1].GetPtr(), 0);
    EXPECT_TRUE(Same(withBase[1].GetPtr(), sentinel.GetPtr()));
}
} // namespace matrixkernelstests
