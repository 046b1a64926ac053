#pragma once
#include <gtest/gtest.h>

#include "Runtime/Core/Math/Matrix4x4.h"

// Matrices written the way the device's transform tests read them.
namespace matrixtests
{
// Rows as written on paper; stored column by column.
inline Matrix4x4f FromRows(const float (&rows)[4][4])
{
    Matrix4x4f m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.Get(r, c) = rows[r][c];
    return m;
}

inline void ExpectMatrix(const Matrix4x4f& actual, const Matrix4x4f& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "element (" << i % 4 << "," << i / 4 << ")";
}

inline Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.MakeTranslation(Vector3f(x, y, z));
    return m;
}

inline Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f m = a;
    m.MultiplyInPlace(b);
    return m;
}
} // namespace matrixtests
