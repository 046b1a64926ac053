#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <vector>

#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureObjectService.h"
#include "Runtime/GfxDevice/TextureSamplingDesc.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TextureInstanceMap.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::vector<TextureSamplingDesc> s_Sampling;
std::vector<TextureID> s_SampledIds;

class SamplingRecordingDevice : public NullGfxDevice
{
public:
    explicit SamplingRecordingDevice(GfxDeviceRenderer renderer) : NullGfxDevice(renderer) {}
    void SetTextureSamplingParams(TextureID id, const TextureSamplingDesc& sampling) override
    {
        s_SampledIds.push_back(id);
        s_Sampling.push_back(sampling);
    }
};

// A render texture whose reloads are counted and whose dimension the test sets; it keeps the render-texture record, so
// the object registry lists it among the loaded textures.
class CountingTexture : public RenderTexture
{
public:
    CountingTexture() : RenderTexture(kMemBaseObject, kCreateObjectDefault) {}
    void UnloadFromGfxDevice(bool) override { ++unloads; }
    void ReloadToGfxDevice() override { ++reloads; }
    TextureDimension GetTextureDimension() const override { return dimension; }
    // A padded device copy under an id of its own, as a 2D texture may keep.
    TextureID GetDeviceTextureId() const override { return deviceId != 0 ? deviceId : GetOwnTextureId(); }
    int32_t GetGPUWidth() const override { return gpuWidth != 0 ? gpuWidth : m_Width; }
    TextureDimension dimension = kTexDim2D;
    TextureID deviceId = 0;
    int32_t gpuWidth = 0;
    int unloads = 0;
    int reloads = 0;
};

class TextureSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Sampling.clear();
        s_SampledIds.clear();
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
        {Texture::kAnisoPerTexture, 0, 16, 1},  {Texture::kAnisoForcedOn, 1, 4, 9},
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
        {1, 100, 64, kTexDim2D, 1},   {1, 100, 64, kTexDim3D, 0}, {1, 64, 100, kTexDim2D, 1},
        {1, 128, 64, kTexDim2D, 0},   {2, 100, 64, kTexDim2D, 0}, {0, 100, 64, kTexDim2D, 1},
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

TEST_F(TextureSettingsTest, TheModulesSlotBringsTheProjectModeToEveryLoadedTexture)
{
    TextureObjectService* textures = GetTextureObjectService();
    ASSERT_NE(textures, nullptr);
    void* memory =
        AllocateWithLabelOrExit(sizeof(CountingTexture), alignof(CountingTexture), kMemBaseObject, __FILE__, __LINE__);
    CountingTexture* second = new (memory) CountingTexture();
    Object::RegisterNewInstance(second);
    second->m_Width = second->m_Height = 32;

    textures->SetAnisotropicFilteringMode(Texture::kAnisoForcedOn);
    EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), Texture::kAnisoForcedOn);
    std::vector<TextureID> sampled = s_SampledIds;
    std::sort(sampled.begin(), sampled.end());
    std::vector<TextureID> expected = {texture->GetDeviceTextureId(), second->GetDeviceTextureId()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sampled, expected);
    for (const TextureSamplingDesc& sampling : s_Sampling)
        EXPECT_EQ(sampling.anisotropy, 9);

    textures->SetMasterTextureLimit(Texture::GetMasterTextureLimit() + 2, true);
    EXPECT_EQ(second->reloads, 1);
    textures->SetMasterTextureLimit(Texture::GetMasterTextureLimit() - 2, false);
    EXPECT_EQ(second->reloads, 1);

    second->CleanupBeforeDestroy();
    Object::DestroyAndFree(second);
}

class FixedColorSpace : public ActiveColorSpaceProvider
{
public:
    explicit FixedColorSpace(int space) : m_Space(space) {}
    bool HasPlayerSettings() const override { return true; }
    int ActiveColorSpace() const override { return m_Space; }

private:
    int m_Space;
};

TEST_F(TextureSettingsTest, ShaderFactsTakeTheModesIdAndSizeAndDecodeHDRInTheProjectsSpace)
{
    struct Case
    {
        int projectSpace, textureSpace, usage;
        float hdr[4];
    };
    const Case cases[] = {
        {0, 1, 2, {5.0f, 1.0f, 0.0f, 1.0f}}, {1, 1, 2, {34.493244f, 2.2f, 0.0f, 1.0f}},
        {1, 0, 2, {5.0f, 1.0f, 0.0f, 1.0f}}, {1, 1, 1, {4.5947938f, 1.0f, 0.0f, 0.0f}},
        {0, 0, 7, {2.0f, 1.0f, 0.0f, 0.0f}}, {1, 1, 4, {2.0f, 1.0f, -1.0f, 0.0f}},
        {1, 1, 3, {1.0f, 1.0f, 0.0f, 0.0f}}, {0, 0, 0, {1.0f, 1.0f, 0.0f, 0.0f}},
    };
    texture->m_Width = 64;
    texture->m_Height = 16;
    for (const Case& c : cases)
    {
        const FixedColorSpace space(c.projectSpace);
        SetActiveColorSpaceProvider(&space);
        texture->SetStoredColorSpaceNoApply(c.textureSpace);
        texture->SetUsageMode(c.usage);
        const ShaderTextureInfo info =
            GetTextureObjectService()->DescribeForShader(*texture, SheetTextureIdMode::kOwnId);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(info.hdrDecode[i], c.hdr[i]) << "usage " << c.usage << " component " << i;
        SetActiveColorSpaceProvider(nullptr);
    }
    texture->deviceId = 900;
    texture->gpuWidth = 128;
    const ShaderTextureInfo own = GetTextureObjectService()->DescribeForShader(*texture, SheetTextureIdMode::kOwnId);
    EXPECT_EQ(own.textureId, texture->GetOwnTextureId());
    EXPECT_EQ(own.texelSize[2], 128.0f);
    const ShaderTextureInfo device =
        GetTextureObjectService()->DescribeForShader(*texture, SheetTextureIdMode::kDeviceId);
    EXPECT_EQ(device.textureId, 900u);
    EXPECT_EQ(device.dimension, kTexDim2D);
    EXPECT_EQ(device.texelSize[0], 1.0f);
    EXPECT_EQ(device.texelSize[2], 64.0f);
    EXPECT_EQ(device.texelSize[3], 16.0f);
    texture->deviceId = 0;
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
