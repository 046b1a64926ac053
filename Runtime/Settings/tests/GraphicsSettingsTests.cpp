#include <gtest/gtest.h>

#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/tests/SettingsTestSupport.h"

namespace
{
using namespace settingstests;

ShaderReference Shader(int32_t instanceID)
{
    ShaderReference reference;
    reference.instanceID = instanceID;
    return reference;
}

TEST(GraphicsSettingsTest, RoundTripKeepsShadersAndTiersInStoredOrder)
{
    Owned<GraphicsSettings> settings = NewReset<GraphicsSettings>();
    settings->m_DepthNormals = BuiltinShaderSettings{Shader(40), 2};
    settings->m_MotionVectors = BuiltinShaderSettings{Shader(42), 0};
    settings->m_LensFlare.m_Shader = Shader(44);
    settings->m_AlwaysIncludedShaders.push_back(Shader(10));
    settings->m_AlwaysIncludedShaders.push_back(Shader(12));
    settings->m_SpritesDefaultMaterial.instanceID = 14;
    settings->m_TierSettings_Tier2 = TierGraphicsSettings{1, true};
    ExpectRoundTripInEveryBackend<GraphicsSettings>(
        *settings,
        [](GraphicsSettings& read)
        {
            EXPECT_EQ(read.GetBuiltinShaderSettings(GraphicsSettings::kDepthNormals).m_Shader.instanceID, 40);
            EXPECT_EQ(read.GetBuiltinShaderSettings(GraphicsSettings::kDepthNormals).m_Mode, 2);
            EXPECT_EQ(read.GetBuiltinShaderSettings(GraphicsSettings::kMotionVectors).m_Shader.instanceID, 42);
            EXPECT_EQ(read.GetBuiltinShaderSettings(GraphicsSettings::kMotionVectors).m_Mode, 0);
            EXPECT_EQ(read.GetBuiltinShaderSettings(GraphicsSettings::kLensFlare).m_Shader.instanceID, 44);
            ASSERT_EQ(read.GetAlwaysIncludedShaders().size(), 2u);
            EXPECT_EQ(read.GetAlwaysIncludedShaders()[1].instanceID, 12);
            EXPECT_EQ(read.GetDefaultSpriteMaterial(0).instanceID, 14);
            EXPECT_EQ(read.GetTierSettings(1).renderingPath, 1);
            EXPECT_TRUE(read.GetTierSettings(1).useCascadedShadowMaps);
            EXPECT_FALSE(read.GetTierSettings(0).useCascadedShadowMaps);
        });
}

TEST(GraphicsSettingsTest, AccessorsOutsideTheirTables)
{
    Owned<GraphicsSettings> settings = NewReset<GraphicsSettings>();
    settings->m_Deferred.m_Shader = Shader(8);
    settings->m_SpritesDefaultMaterial.instanceID = 14;
    EXPECT_EQ(settings->GetBuiltinShaderSettings(8).m_Shader.instanceID, 8);
    EXPECT_EQ(settings->GetBuiltinShaderSettings(-1).m_Shader.instanceID, 8);
    EXPECT_EQ(settings->GetDefaultSpriteMaterial(1).instanceID, 0);
}

TEST(GraphicsSettingsTest, SecondaryResetKeepsShadersAndResetsModesAndTiers)
{
    Owned<GraphicsSettings> settings = NewReset<GraphicsSettings>();
    settings->m_LightHalo = BuiltinShaderSettings{Shader(20), 0};
    settings->m_AlwaysIncludedShaders.push_back(Shader(10));
    settings->m_TierSettings_Tier3 = TierGraphicsSettings{2, true};
    settings->SecondaryReset();
    EXPECT_EQ(settings->m_LightHalo.m_Shader.instanceID, 20);
    EXPECT_EQ(settings->m_LightHalo.m_Mode, 1);
    EXPECT_EQ(settings->m_AlwaysIncludedShaders.size(), 1u);
    EXPECT_EQ(settings->m_TierSettings_Tier3.renderingPath, 0);
    EXPECT_FALSE(settings->m_TierSettings_Tier3.useCascadedShadowMaps);
}
} // namespace
