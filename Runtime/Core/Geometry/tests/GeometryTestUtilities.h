#pragma once
#include <gtest/gtest.h>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

namespace geometrytests
{
inline void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rows as written on paper; the matrix stores them column-major.
inline Matrix4x4f MatrixFromRows(const float rows[4][4])
{
    Matrix4x4f m;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            m.Get(r, c) = rows[r][c];
    }
    return m;
}

inline Matrix4x4f Affine(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis, const Vector3f& position)
{
    const float rows[4][4] = {{xAxis.x, yAxis.x, zAxis.x, position.x},
                              {xAxis.y, yAxis.y, zAxis.y, position.y},
                              {xAxis.z, yAxis.z, zAxis.z, position.z},
                              {0.0f, 0.0f, 0.0f, 1.0f}};
    return MatrixFromRows(rows);
}
} // namespace geometrytests
