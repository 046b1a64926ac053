#include <gtest/gtest.h>

#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/GI/GIEnvironmentHash.h"
#include "Runtime/GI/GIHash.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"

namespace
{
struct Settings
{
    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
};

TEST(GIEnvironmentHashTest, FlatModesWithABlackSkyDifferByTheirMode)
{
    Settings flat, custom;
    flat.settings.m_AmbientMode = kAmbientModeFlat;
    custom.settings.m_AmbientMode = kAmbientModeCustom;
    flat.settings.m_AmbientSkyColor = custom.settings.m_AmbientSkyColor = ColorRGBAf(0, 0, 0, 1);
    EXPECT_NE(ComputeEnvironmentHash(flat.settings), ComputeEnvironmentHash(custom.settings));

    GIHashChain expected;
    expected.Add(3.0f);
    expected.Add(uint32_t(0x0C02D526u));
    EXPECT_EQ(ComputeEnvironmentHash(flat.settings), expected.Get()) << "a black sky adds no colour";
}

TEST(GIEnvironmentHashTest, TrilightChainsItsThreeColoursInLinearSpace)
{
    Settings s;
    s.settings.m_AmbientMode = kAmbientModeTrilight;
    s.settings.m_AmbientSkyColor = ColorRGBAf(0.5f, 0.25f, 1.5f, 0.5f);
    GIHashChain expected;
    expected.Add(ColorRGBAf(GammaToLinearSpace(0.5f), GammaToLinearSpace(0.25f), GammaToLinearSpace(1.5f), 0.5f));
    const auto linear = [](const ColorRGBAf& c)
    { return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a); };
    expected.Add(linear(s.settings.m_AmbientEquatorColor));
    expected.Add(linear(s.settings.m_AmbientGroundColor));
    expected.Add(1.0f);
    expected.Add(uint32_t(0x0C02D526u));
    EXPECT_EQ(ComputeEnvironmentHash(s.settings), expected.Get());

    const Hash128 before = ComputeEnvironmentHash(s.settings);
    s.settings.m_AmbientGroundColor.g += 0.1f;
    EXPECT_NE(ComputeEnvironmentHash(s.settings), before);
}

TEST(GIEnvironmentHashTest, SkyboxModeWithoutAMaterialHashesTheSkyColour)
{
    Settings skybox, flat;
    flat.settings.m_AmbientMode = kAmbientModeFlat;
    GIHashChain expected;
    const ColorRGBAf& sky = skybox.settings.m_AmbientSkyColor;
    expected.Add(ColorRGBAf(GammaToLinearSpace(sky.r), GammaToLinearSpace(sky.g), GammaToLinearSpace(sky.b), sky.a));
    expected.Add(0.0f);
    expected.Add(uint32_t(0x0C02D526u));
    EXPECT_EQ(ComputeEnvironmentHash(skybox.settings), expected.Get());
    EXPECT_NE(ComputeEnvironmentHash(flat.settings), expected.Get());
}
} // namespace
