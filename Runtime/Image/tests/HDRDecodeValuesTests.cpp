#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Image/HDRDecodeValues.h"

namespace
{
void ExpectNear(const Vector4f& got, const Vector4f& expected, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-5f * std::max(1.0f, std::fabs(expected[i]))) << what << " component " << i;
}
} // namespace

TEST(HDRDecodeValues, EachUsageModeInBothSpaces)
{
    const struct
    {
        int mode;
        Vector4f gamma, linear;
    } cases[] = {
        {0, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {1, {2, 1, 0, 0}, {4.5947938f, 1, 0, 0}},
        {7, {2, 1, 0, 0}, {4.5947938f, 1, 0, 0}},
        {2, {5, 1, 0, 1}, {34.493244f, 2.2f, 0, 1}},
        {5, {5, 1, 0, 1}, {34.493244f, 2.2f, 0, 1}},
        {4, {2, 1, -1, 0}, {2, 1, -1, 0}},
        {3, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {6, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {-3, {1, 1, 0, 0}, {1, 1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ComputeHDRDecodeValues(c.mode, false), c.gamma) << c.mode;
        EXPECT_EQ(ComputeHDRDecodeValues(c.mode, true), c.linear) << c.mode;
    }
    EXPECT_NEAR(std::pow(5.0, 2.2), 34.493244, 1e-5);
    EXPECT_NEAR(std::pow(2.0, 2.2), 4.5947938, 1e-6);
}

TEST(HDRDecodeValues, ScaledValuesFoldTheIntensityIn)
{
    // 0.5 in gamma space is 0.21404114 linear; 1.0 (2 x 0.5) stays 1.
    const float half = 0.21404114f;
    ExpectNear(ComputeHDRDecodeValuesScaled(0, false, false, 0.5f), {0.5f, 1, 0, 0}, "mode 0");
    ExpectNear(ComputeHDRDecodeValuesScaled(0, true, true, 0.5f), {half, 1, 0, 0}, "mode 0 converted");
    ExpectNear(ComputeHDRDecodeValuesScaled(1, false, true, 0.75f), {1.5f, 1, 0, 0}, "mode 1 gamma");
    ExpectNear(ComputeHDRDecodeValuesScaled(7, true, false, 0.5f), {1.0f, 1, 0, 0}, "mode 7 linear");
    ExpectNear(ComputeHDRDecodeValuesScaled(1, true, false, 1.0f), {std::pow(2.0f, 2.2f), 1, 0, 0}, "mode 1 above 1");
    ExpectNear(ComputeHDRDecodeValuesScaled(2, false, true, 0.5f), {5 * half, 1, 0, 1}, "mode 2 gamma");
    ExpectNear(ComputeHDRDecodeValuesScaled(5, false, false, 0.5f), {2.5f, 1, 0, 1}, "mode 5 gamma");
    ExpectNear(ComputeHDRDecodeValuesScaled(2, true, false, 0.5f), {half * 34.493244f, 2.2f, 0, 1}, "mode 2 linear");
    ExpectNear(ComputeHDRDecodeValuesScaled(4, true, true, 9.0f), {2, 1, -1, 0}, "mode 4");
    ExpectNear(ComputeHDRDecodeValuesScaled(6, false, true, 9.0f), {1, 1, 0, 0}, "mode 6");
}
