#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureSamplingDesc.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::vector<TextureSamplingDesc> s_Sampling;

class SamplingRecordingDevice : public NullGfxDevice
{
public:
    explicit SamplingRecordingDevice(GfxDeviceRenderer renderer) : NullGfxDevice(renderer) {}
    void SetTextureSamplingParams(TextureID, const TextureSamplingDesc& sampling) override
    {
        s_Sampling.push_back(sampling);
    }
};

// A render texture whose reloads are counted and whose dimension the test sets; it keeps the render-texture record, so the object
// registry lists it among the loaded textures.
class CountingTexture : public RenderTexture
{
public:
    CountingTexture() : RenderTexture(kMemBaseObject, kCreateObjectDefault) {}
    void UnloadFromGfxDevice(bool) override { ++unloads; }
    void ReloadToGfxDevice() override { ++reloads; }
    TextureDimension GetTextureDimension() const override { return dimension; }
    TextureDimension dimension = kTexDim2D;
    int unloads = 0;
    int reloads = 0;
};

class TextureSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Sampling.clear();
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new SamplingRecordingDevice(r); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        GraphicsCapsInstance()->npotTextureLevel = 2;
        void* memory = AllocateWithLabelOrExit(sizeof(CountingTexture), alignof(CountingTexture), kMemBaseObject,
                                               __FILE__, __LINE__);
        texture = new (memory) CountingTexture();
        Object::RegisterNewInstance(texture);
        texture->m_Width = texture->m_Height = 64;
    }
    void TearDown() override
    {
        texture->CleanupBeforeDestroy();
        Object::DestroyAndFree(texture);
        Texture::SetAnisotropicFilteringMode(Texture::kAnisoPerTexture, true);
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
    }

    CountingTexture* texture = nullptr;
};

TEST_F(TextureSettingsTest, AnisotropyFollowsTheFilterTheLevelAndTheProjectMode)
{
    struct Case
    {
        int32_t mode, filter, level, sent;
    };
    const Case cases[] = {
        {Texture::kAnisoPerTexture, 0, 16, 1}, {Texture::kAnisoForcedOn, 1, 4, 9},
        {Texture::kAnisoPerTexture, 1, 20, 16}, {Texture::kAnisoForcedOn, 1, 12, 12},
        {Texture::kAnisoPerTexture, 2, 0, 1},   {Texture::kAnisoDisabled, 1, 8, 1},
    };
    ASSERT_NE(texture->GetDeviceTextureId(), 0u);
    for (const Case& c : cases)
    {
        Texture::SetAnisotropicFilteringMode(c.mode);
        texture->GetSettings().m_FilterMode = c.filter;
        texture->GetSettings().m_Aniso = c.level;
        texture->ApplySettings();
        ASSERT_FALSE(s_Sampling.empty());
        EXPECT_EQ(s_Sampling.back().anisotropy, c.sent)
            << "mode " << c.mode << " filter " << c.filter << " level " << c.level;
        EXPECT_EQ(int32_t(s_Sampling.back().filter), c.filter);
    }
}

TEST_F(TextureSettingsTest, SettersSendOnlyWhatChangedAndTheProjectModeReachesEveryTexture)
{
    texture->ApplyFilterMode(0);
    texture->SetWrapMode(0);
    const size_t sent = s_Sampling.size();
    texture->ApplyFilterMode(0);
    texture->SetWrapMode(0);
    texture->SetAnisoLevel(1);
    EXPECT_EQ(s_Sampling.size(), sent);
    texture->SetAnisoLevel(3);
    texture->ApplyFilterMode(1);
    EXPECT_EQ(s_Sampling.size(), sent + 2);
    EXPECT_EQ(s_Sampling.back().anisotropy, 3);

    Texture::SetAnisotropicFilteringMode(Texture::kAnisoForcedOn);
    EXPECT_EQ(s_Sampling.size(), sent + 3);
    EXPECT_EQ(s_Sampling.back().anisotropy, 9);
    Texture::SetAnisotropicFilteringMode(Texture::kAnisoForcedOn);
    EXPECT_EQ(s_Sampling.size(), sent + 3);
    Texture::SetAnisotropicFilteringMode(Texture::kAnisoForcedOn, true);
    EXPECT_EQ(s_Sampling.size(), sent + 4);
}

TEST_F(TextureSettingsTest, RestrictedNonPowerOfTwoSupportClampsOnlyTwoDimensionalTextures)
{
    struct Case
    {
        int32_t npotLevel, width, height;
        TextureDimension dimension;
        int32_t wrap;
    };
    const Case cases[] = {
        {1, 100, 64, kTexDim2D, 1},  {1, 100, 64, kTexDim3D, 0}, {1, 64, 100, kTexDim2D, 1},
        {1, 128, 64, kTexDim2D, 0},  {2, 100, 64, kTexDim2D, 0}, {0, 100, 64, kTexDim2D, 1},
        {1, 100, 64, kTexDimCube, 0},
    };
    texture->SetWrapMode(0);
    for (const Case& c : cases)
    {
        GraphicsCapsInstance()->npotTextureLevel = c.npotLevel;
        texture->m_Width = c.width;
        texture->m_Height = c.height;
        texture->dimension = c.dimension;
        texture->ApplySettings();
        EXPECT_EQ(s_Sampling.back().wrap, c.wrap) << c.width << "x" << c.height << " dimension " << c.dimension;
        EXPECT_EQ(s_Sampling.back().dimension, c.dimension);
    }
}

TEST_F(TextureSettingsTest, LoadedSettingsAreClampedAndResetKeepsThem)
{
    texture->GetSettings().m_FilterMode = 7;
    texture->GetSettings().m_WrapMode = -1;
    texture->CheckConsistency();
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 2);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, 0);

    texture->SetUsageMode(2);
    texture->SetStoredColorSpaceNoApply(1);
    texture->ResetToDefaults();
    EXPECT_EQ(texture->GetUsageMode(), 0);
    EXPECT_EQ(texture->GetStoredColorSpace(), 0);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 2);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, 0);
}

TEST_F(TextureSettingsTest, TheSameMasterLimitTouchesNoTexture)
{
    const int32_t limit = Texture::GetMasterTextureLimit();
    Texture::SetMasterTextureLimit(limit, true);
    EXPECT_EQ(texture->unloads + texture->reloads, 0);
    Texture::SetMasterTextureLimit(limit + 1, true);
    EXPECT_EQ(texture->unloads, 1);
    EXPECT_EQ(texture->reloads, 1);
    Texture::SetMasterTextureLimit(limit, false);
    EXPECT_EQ(texture->reloads, 1);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), limit);
}

TEST_F(TextureSettingsTest, AnisoLimitsOutOfRangeAreReportedAndStoredClamped)
{
    LogCapture log;
    SetAnisoLimits(0, 17);
    int32_t minimum = 0, maximum = 0;
    GetAnisoLimits(&minimum, &maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 16);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
}

TEST_F(TextureSettingsTest, TheInstanceMapKeepsTheFirstTextureOfAnId)
{
    TextureInstanceMap::Register(77, texture);
    TextureInstanceMap::Register(77, nullptr);
    EXPECT_EQ(TextureInstanceMap::Find(77), texture);
    EXPECT_TRUE(TextureInstanceMap::Unregister(77));
    EXPECT_FALSE(TextureInstanceMap::Unregister(77));
}

TEST(GLTextureSettings, ConsistencyClampsFilterAndWrapOnly)
{
    GLTextureSettings settings;
    settings.m_FilterMode = 7;
    settings.m_WrapMode = -3;
    settings.m_Aniso = 99;
    settings.m_MipBias = -2.5f;
    settings.CheckConsistency();
    EXPECT_EQ(settings.m_FilterMode, 2);
    EXPECT_EQ(settings.m_WrapMode, 0);
    EXPECT_EQ(settings.m_Aniso, 99);
    EXPECT_EQ(settings.m_MipBias, -2.5f);
}
} // namespace
