#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/SphericalHarmonicsL2.h"

namespace sphericalharmonicstests
{
SphericalHarmonicsL2 Cleared()
{
    SphericalHarmonicsL2 sh;
    for (float& v : sh.sh)
        v = 99.0f;
    sh.Clear();
    return sh;
}

TEST(SphericalHarmonicsL2, AmbientFillsTheConstantTermOfEachChannel)
{
    SphericalHarmonicsL2 sh = Cleared();
    sh.AddAmbient(0.25f, 0.5f, 1.0f);
    for (int i = 0; i < SphericalHarmonicsL2::kFloats; ++i)
    {
        const float expected = i == 0 ? 0.25f : i == 9 ? 0.5f : i == 18 ? 1.0f : 0.0f;
        EXPECT_EQ(sh.sh[i], expected) << i;
    }
}

TEST(SphericalHarmonicsL2, DirectionalLightAlongAnAxis)
{
    // Straight up (+y) only the constant, the linear y and the two quadratic terms without x or z remain.
    SphericalHarmonicsL2 sh = Cleared();
    sh.AddDirectionalLight(Vector3f(0.0f, 1.0f, 0.0f), 1.0f, 0.0f, 2.0f);
    const float intensity = 2.95679307f;
    EXPECT_NEAR(sh.Get(0, 0), 0.282094806f * 0.282094777f * intensity, 1e-6f);
    EXPECT_NEAR(sh.Get(0, 1), -0.488602519f * -0.325734973f * intensity, 1e-6f);
    EXPECT_NEAR(sh.Get(0, 6), 0.946174681f * -0.333333343f * 0.0788478926f * intensity, 1e-6f);
    EXPECT_NEAR(sh.Get(0, 8), 0.546274245f * -1.0f * 0.136568546f * intensity, 1e-6f);
    for (int i : {2, 3, 4, 5, 7})
        EXPECT_EQ(sh.Get(0, i), 0.0f) << i;
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficients; ++i)
    {
        EXPECT_EQ(sh.Get(1, i), 0.0f);
        EXPECT_FLOAT_EQ(sh.Get(2, i), 2.0f * sh.Get(0, i));
    }
}

TEST(SphericalHarmonicsL2, AddAndAddWeighted)
{
    SphericalHarmonicsL2 light = Cleared();
    light.AddDirectionalLight(Vector3f(0.6f, 0.0f, 0.8f), 1.0f, 0.5f, 0.25f);
    SphericalHarmonicsL2 sum = Cleared();
    sum.AddAmbient(1.0f, 1.0f, 1.0f);
    sum.Add(light);
    sum.AddWeighted(light, 0.5f);
    for (int i = 0; i < SphericalHarmonicsL2::kFloats; ++i)
        EXPECT_FLOAT_EQ(sum.sh[i], (i % 9 == 0 ? 1.0f : 0.0f) + 1.5f * light.sh[i]) << i;
}
} // namespace sphericalharmonicstests
