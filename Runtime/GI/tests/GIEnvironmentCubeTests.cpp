#include <gtest/gtest.h>

#include <vector>

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GIEnvironmentCube.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"

namespace
{
// A colour as the 8-bit trilight image holds it, then in linear space.
float LinearOfByte(float channel)
{
    return GammaToLinearSpace(float(uint8_t(channel * 255.0f + 0.5f)) / 255.0f);
}

const float* Texel(const std::vector<float>& cube, int resolution, int face, int index)
{
    return cube.data() + (size_t(face) * size_t(resolution * resolution) + size_t(index)) * 4;
}

TEST(GIEnvironmentCubeTest, TrilightGivesTheSkyAboveTheGroundBelowAndTheEquatorAround)
{
    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
    settings.m_AmbientMode = kAmbientModeTrilight;
    settings.m_AmbientSkyColor = ColorRGBAf(0.8f, 0.6f, 0.4f, 0.5f);
    settings.m_AmbientEquatorColor = ColorRGBAf(0.3f, 0.2f, 0.1f, 1.0f);
    settings.m_AmbientGroundColor = ColorRGBAf(0.05f, 1.5f, 0.0f, 1.0f);
    const int n = 2;
    std::vector<float> cube(EnvironmentCubeFloats(n), -1.0f);
    ASSERT_TRUE(RenderEnvironmentCube(settings, n, cube.data()));
    const struct
    {
        int face;
        ColorRGBAf colour;
    } faces[] = {{kEnvironmentFacePositiveX, settings.m_AmbientEquatorColor},
                 {kEnvironmentFaceNegativeX, settings.m_AmbientEquatorColor},
                 {kEnvironmentFacePositiveY, settings.m_AmbientSkyColor},
                 {kEnvironmentFaceNegativeY, ColorRGBAf(0.05f, 1.0f, 0.0f, 1.0f)},
                 {kEnvironmentFacePositiveZ, settings.m_AmbientEquatorColor},
                 {kEnvironmentFaceNegativeZ, settings.m_AmbientEquatorColor}};
    for (const auto& f : faces)
        for (int i = 0; i < n * n; ++i)
        {
            const float* texel = Texel(cube, n, f.face, i);
            EXPECT_NEAR(texel[0], LinearOfByte(f.colour.r), 1e-6f) << f.face;
            EXPECT_NEAR(texel[1], LinearOfByte(f.colour.g), 1e-6f) << f.face;
            EXPECT_NEAR(texel[2], LinearOfByte(f.colour.b), 1e-6f) << f.face;
            EXPECT_EQ(texel[3], 1.0f) << "alpha is always 1";
        }
}

TEST(GIEnvironmentCubeTest, OtherModesGiveTheLinearSkyColourEverywhere)
{
    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
    settings.m_AmbientSkyColor = ColorRGBAf(0.5f, 0.25f, 1.0f, 0.75f);
    for (int32_t mode : {kAmbientModeSkybox, kAmbientModeFlat, kAmbientModeCustom})
    {
        settings.m_AmbientMode = mode;
        std::vector<float> cube(EnvironmentCubeFloats(3), -1.0f);
        ASSERT_TRUE(RenderEnvironmentCube(settings, 3, cube.data())) << mode;
        for (size_t i = 0; i < cube.size(); i += 4)
        {
            EXPECT_FLOAT_EQ(cube[i], GammaToLinearSpace(0.5f)) << mode;
            EXPECT_FLOAT_EQ(cube[i + 1], GammaToLinearSpace(0.25f)) << mode;
            EXPECT_FLOAT_EQ(cube[i + 2], 1.0f) << mode;
            EXPECT_FLOAT_EQ(cube[i + 3], 0.75f) << mode;
        }
    }
    EXPECT_FALSE(RenderEnvironmentCube(settings, 3, nullptr));
}

TEST(GIEnvironmentCubeTest, ALinearImageIsScaledInGammaSpace)
{
    const int n = 1;
    std::vector<float> cube(EnvironmentCubeFloats(n), -1.0f);
    const ColorRGBA32 image[] = {ColorRGBA32(51, 255, 0, 7)};
    ConvertEnvironmentFace(cube.data(), 2.0f, image, n, kEnvironmentFaceNegativeZ, false);
    const float* texel = Texel(cube, n, kEnvironmentFaceNegativeZ, 0);
    EXPECT_NEAR(texel[0], GammaToLinearSpace(2.0f * LinearToGammaSpace(0.2f)), 1e-6f);
    EXPECT_NEAR(texel[1], std::pow(2.0f, 2.2f), 1e-5f);
    EXPECT_EQ(texel[2], 0.0f);
    EXPECT_EQ(texel[3], 1.0f);
    EXPECT_EQ(Texel(cube, n, kEnvironmentFacePositiveZ, 0)[0], -1.0f) << "other faces untouched";
}

// Float texels (A, R, G, B) keep values above 1: a half-float sky render is converted from them.
TEST(GIEnvironmentCubeTest, FloatTexelsAreConvertedAsTheyStand)
{
    const int n = 1;
    std::vector<float> cube(EnvironmentCubeFloats(n), -1.0f);
    const float argb[] = {7.0f, 0.2f, 1.5f, 0.0f};
    ConvertEnvironmentFace(cube.data(), 2.0f, std::span<const float>(argb), n, kEnvironmentFacePositiveY, false);
    const float* texel = Texel(cube, n, kEnvironmentFacePositiveY, 0);
    EXPECT_NEAR(texel[0], GammaToLinearSpace(2.0f * LinearToGammaSpace(0.2f)), 1e-6f);
    EXPECT_NEAR(texel[1], GammaToLinearSpace(2.0f * LinearToGammaSpace(1.5f)), 1e-5f);
    EXPECT_GT(texel[1], 3.0f) << "above 1, as the sky gave it";
    EXPECT_EQ(texel[2], 0.0f);
    EXPECT_EQ(texel[3], 1.0f) << "the alpha read is not used";
}

// The solver's environment follows the render settings while realtime environment lighting applies.
TEST(GIEnvironmentSyncTest, TheSolversEnvironmentFollowsTheRenderSettingsAndGoesWhenBakedTakesOver)
{
    Geo::AnsiAllocator allocator;
    Geo::IGeoMemoryAllocator* previous = Geo::GetMemoryAllocator();
    Geo::SetMemoryAllocator(&allocator);
    LightmapSettings* lightmaps = gitest::NewObject<LightmapSettings>();
    lightmaps->ResetToDefaults();
    lightmaps->GetSceneMapping().m_Probesets.push_back(Hash128{{0x77}});
    SetGameManagerByIndex(kLightmapSettingsManager, lightmaps);
    RenderSettings* render = gitest::NewObject<RenderSettings>();
    render->m_AmbientMode = kAmbientModeFlat;
    render->m_AmbientSkyColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    SetGameManagerByIndex(kRenderSettingsManager, render);
    {
        EnlightenRuntimeManager manager(1);
        manager.LoadGIData("GI/Sky");
        HLRTManager* solver = manager.GetUpdateManager();
        ASSERT_NE(solver, nullptr);
        manager.Update();
        solver->FlushCommands();
        const Enlighten::EnvironmentRecord* environment =
            solver->GetWorker().FindEnvironment(EnlightenRuntimeManager::kEnvironmentGuid);
        ASSERT_NE(environment, nullptr);
        EXPECT_EQ(environment->m_Resolution, 8);
        ASSERT_EQ(environment->m_Faces.size(), EnvironmentCubeFloats(8));
        EXPECT_FLOAT_EQ(environment->m_Faces.back(), 1.0f);
        EXPECT_FLOAT_EQ(environment->m_Faces[0], GammaToLinearSpace(0.5f));

        const uint64_t commands = solver->GetCommandCount();
        manager.Update();
        solver->FlushCommands();
        EXPECT_EQ(solver->GetCommandCount(), commands + 1) << "an unchanged sky is not sent again";

        lightmaps->GetGISettings().m_EnvironmentLightingMode = 1;
        manager.Update();
        solver->FlushCommands();
        EXPECT_EQ(solver->GetWorker().FindEnvironment(EnlightenRuntimeManager::kEnvironmentGuid), nullptr)
            << "baked and realtime with a baked environment: the solver's goes";
        EXPECT_EQ(manager.GetEnvironmentHash(), Hash128());
    }
    SetGameManagerByIndex(kRenderSettingsManager, nullptr);
    SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
    Object::DestroyAndFree(render);
    Object::DestroyAndFree(lightmaps);
    Geo::SetMemoryAllocator(previous);
}
} // namespace
