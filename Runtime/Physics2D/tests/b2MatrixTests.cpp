#include <gtest/gtest.h>

#include "Runtime/Physics2D/Common/b2Matrix.h"

TEST(b2Matrix, SingularSystemsSolveToZeros)
{
    const b2Matrix22 singular22{{1.0f, 2.0f}, {2.0f, 4.0f}};
    const b2Matrix22 inverse = singular22.Inverse();
    EXPECT_EQ(inverse.ex, b2Vector2(0.0f, 0.0f));
    EXPECT_EQ(inverse.ey, b2Vector2(0.0f, 0.0f));

    const b2Matrix33 singular33{{1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}, {0.0f, 1.0f, 1.0f}};
    const b2Vector3 x = singular33.Solve3({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(x.x, 0.0f);
    EXPECT_EQ(x.y, 0.0f);
    EXPECT_EQ(x.z, 0.0f);
    EXPECT_EQ(singular33.Solve2({1.0f, 1.0f}), b2Vector2(0.0f, 0.0f));
    const b2Matrix33 inverse2 = singular33.Inverse2();
    EXPECT_EQ(inverse2.ex.x, 0.0f);
    EXPECT_EQ(inverse2.ey.y, 0.0f);
    EXPECT_EQ(singular33.SymmetricInverse3().ez.z, 0.0f);
}

TEST(b2Matrix, RegularSystemsSolve)
{
    const b2Matrix22 m{{4.0f, 1.0f}, {2.0f, 3.0f}};
    const b2Vector2 back = b2Multiply(m, b2Multiply(m.Inverse(), {5.0f, -7.0f}));
    EXPECT_NEAR(back.x, 5.0f, 1e-5f);
    EXPECT_NEAR(back.y, -7.0f, 1e-5f);

    // Symmetric positive definite, as joint masses are.
    const b2Matrix33 k{{4.0f, 1.0f, 0.5f}, {1.0f, 3.0f, 0.25f}, {0.5f, 0.25f, 2.0f}};
    const b2Vector3 b{1.0f, 2.0f, 3.0f};
    const b2Vector3 x = k.Solve3(b);
    const b2Matrix33 inverse = k.SymmetricInverse3();
    const b2Vector3 viaInverse{inverse.ex.x * b.x + inverse.ey.x * b.y + inverse.ez.x * b.z,
                               inverse.ex.y * b.x + inverse.ey.y * b.y + inverse.ez.y * b.z,
                               inverse.ex.z * b.x + inverse.ey.z * b.y + inverse.ez.z * b.z};
    EXPECT_NEAR(4.0f * x.x + 1.0f * x.y + 0.5f * x.z, 1.0f, 1e-5f);
    EXPECT_NEAR(0.5f * x.x + 0.25f * x.y + 2.0f * x.z, 3.0f, 1e-5f);
    EXPECT_NEAR(viaInverse.x, x.x, 1e-5f);
    EXPECT_NEAR(viaInverse.y, x.y, 1e-5f);
    EXPECT_NEAR(viaInverse.z, x.z, 1e-5f);

    const b2Vector2 y = k.Solve2({1.0f, 2.0f});
    EXPECT_NEAR(4.0f * y.x + 1.0f * y.y, 1.0f, 1e-5f);
    EXPECT_NEAR(1.0f * y.x + 3.0f * y.y, 2.0f, 1e-5f);
    const b2Matrix33 inverse2 = k.Inverse2();
    EXPECT_NEAR(inverse2.ex.x * 1.0f + inverse2.ey.x * 2.0f, y.x, 1e-5f);
    EXPECT_EQ(inverse2.ez.z, 0.0f);
    EXPECT_EQ(inverse2.ex.z, 0.0f);
}
