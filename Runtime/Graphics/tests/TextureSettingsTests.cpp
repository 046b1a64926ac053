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

// A render texture whose reloads are counted; it keeps the render-texture record, so the object
// registry lists it among the loaded textures.
class CountingTexture : public RenderTexture
{
public:
    CountingTexture() : RenderTexture(kMemBaseObject, kCreateObjectDefault) {}
    void UnloadFromGfxDevice(bool) override { ++unloads; }
    void ReloadToGfxDevice() override { ++reloads; }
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

TEST_F(TextureSettingsTest, ForcedAnisotropyRaisesBilinearTexturesToTheForcedMinimum)
{
    ASSERT_NE(texture->GetDeviceTextureId(), 0u);
    texture->GetSettings().m_Aniso = 1;
    texture->GetSettings().m_FilterMode = 1;
    Texture::SetAnisotropicFilteringMode(Texture::kAnisoForcedOn);
    ASSERT_FALSE(s_Sampling.empty());
    EXPECT_EQ(s_Sampling.back().anisotropy, 9);

    texture->ApplyFilterMode(0);
    EXPECT_EQ(s_Sampling.back().anisotropy, 1);
    const size_t sent = s_Sampling.size();
    texture->ApplyFilterMode(0);
    EXPECT_EQ(s_Sampling.size(), sent);

    Texture::SetAnisotropicFilteringMode(Texture::kAnisoPerTexture);
    texture->ApplyFilterMode(1);
    texture->SetAnisoLevel(40);
    EXPECT_EQ(s_Sampling.back().anisotropy, 16);
    texture->SetAnisoLevel(0);
    EXPECT_EQ(s_Sampling.back().anisotropy, 1);
}

TEST_F(TextureSettingsTest, RestrictedNonPowerOfTwoSupportClampsWhateverTheWrapMode)
{
    GraphicsCapsInstance()->npotTextureLevel = 1;
    texture->m_Width = 100;
    texture->SetWrapMode(0);
    texture->ApplySettings();
    EXPECT_EQ(s_Sampling.back().wrap, 1);
    texture->m_Width = 128;
    texture->ApplySettings();
    EXPECT_EQ(s_Sampling.back().wrap, 0);
    GraphicsCapsInstance()->npotTextureLevel = 2;
    texture->m_Width = 100;
    texture->ApplySettings();
    EXPECT_EQ(s_Sampling.back().wrap, 0);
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
