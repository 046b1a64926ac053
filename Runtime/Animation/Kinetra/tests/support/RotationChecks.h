#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetratests
{
// The unit quaternion turning by angle (radians) about the axis (x, y, z), of any length.
inline kinetra::math::float4 AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle / 2) / std::sqrt(x * x + y * y + z * z);
    return {x * s, y * s, z * s, std::cos(angle / 2)};
}

// q and expected turn alike: q equals expected or its negation, component by component.
inline void ExpectSameRotation(const kinetra::math::float4& q, const kinetra::math::float4& expected,
                               float tolerance = 1e-5f)
{
    const float sign = q.x * expected.x + q.y * expected.y + q.z * expected.z + q.w * expected.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(q.x, sign * expected.x, tolerance);
    EXPECT_NEAR(q.y, sign * expected.y, tolerance);
    EXPECT_NEAR(q.z, sign * expected.z, tolerance);
    EXPECT_NEAR(q.w, sign * expected.w, tolerance);
}
} // namespace kinetratests
