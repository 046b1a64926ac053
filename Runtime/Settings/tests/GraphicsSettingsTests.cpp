#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/GraphicsSettingsServices.h"
#include "Runtime/Settings/tests/SettingsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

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

// The stored form before lens flares had a shader of their own.
struct GraphicsSettingsWithoutLensFlare
{
    BuiltinShaderSettings m_Deferred, m_DeferredReflections, m_ScreenSpaceShadows, m_LegacyDeferred, m_DepthNormals,
        m_MotionVectors, m_LightHalo;
    dynamic_array<ShaderReference> m_AlwaysIncludedShaders;
    dynamic_array<ShaderVariantCollectionReference> m_PreloadedShaders;
    MaterialReference m_SpritesDefaultMaterial;
    TierGraphicsSettings m_TierSettings_Tier1, m_TierSettings_Tier2, m_TierSettings_Tier3;

    static const char* GetTypeString() { return "GraphicsSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Deferred, "m_Deferred");
        transfer.Transfer(m_DeferredReflections, "m_DeferredReflections");
        transfer.Transfer(m_ScreenSpaceShadows, "m_ScreenSpaceShadows");
        transfer.Transfer(m_LegacyDeferred, "m_LegacyDeferred");
        transfer.Transfer(m_DepthNormals, "m_DepthNormals");
        transfer.Transfer(m_MotionVectors, "m_MotionVectors");
        transfer.Transfer(m_LightHalo, "m_LightHalo");
        transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
        transfer.Transfer(m_PreloadedShaders, "m_PreloadedShaders");
        transfer.Transfer(m_SpritesDefaultMaterial, "m_SpritesDefaultMaterial");
        transfer.Transfer(m_TierSettings_Tier1, "m_TierSettings_Tier1");
        transfer.Transfer(m_TierSettings_Tier2, "m_TierSettings_Tier2");
        transfer.Transfer(m_TierSettings_Tier3, "m_TierSettings_Tier3");
    }
};

TEST(GraphicsSettingsTest, DataWithoutTheLensFlareShaderKeepsItsDefault)
{
    GraphicsSettingsWithoutLensFlare layout;
    TypeTree tree(kMemTypeTree);
    objecttransfertests::StoredTree(layout, tree);
    objecttransfertests::StoredBytes stored(false);
    // Modes 2 to 8 in stored order, no shaders.
    for (uint32_t mode = 2; mode <= 8; mode++)
        stored.U32(mode).PPtr(0);
    stored.U32(0).U32(0).PPtr(0);
    for (uint32_t path = 1; path <= 3; path++)
        stored.U32(path).Value(1, 1).Value(0, 3);
    const Bytes bytes = stored.Get();

    Owned<GraphicsSettings> settings = NewReset<GraphicsSettings>();
    EXPECT_EQ(objecttransfertests::SafeRead(*settings, tree, bytes), bytes.size());
    EXPECT_EQ(settings->m_Deferred.m_Mode, 2);
    EXPECT_EQ(settings->m_DepthNormals.m_Mode, 6);
    EXPECT_EQ(settings->m_MotionVectors.m_Mode, 7);
    EXPECT_EQ(settings->m_LightHalo.m_Mode, 8);
    EXPECT_EQ(settings->m_LensFlare.m_Mode, 1);
    EXPECT_EQ(settings->m_LensFlare.m_Shader.instanceID, 0);
    EXPECT_EQ(settings->GetTierSettings(2).renderingPath, 3);
    EXPECT_TRUE(settings->GetTierSettings(2).useCascadedShadowMaps);
}

class RecordingPreload : public ShaderPreloadService
{
public:
    void WarmUp(Object& collection) override { warmed.push_back(collection.GetInstanceID()); }
    std::vector<int32_t> warmed;
};

TEST(GraphicsSettingsTest, PreloadWarmsLiveCollectionsInOrderAndSkipsTheRestSilently)
{
    Owned<BuildSettings> first = NewReset<BuildSettings>();
    Owned<BuildSettings> second = NewReset<BuildSettings>();
    int32_t gone = 0;
    {
        Owned<BuildSettings> destroyed = NewReset<BuildSettings>();
        gone = destroyed->GetInstanceID();
    }
    Owned<GraphicsSettings> settings = NewReset<GraphicsSettings>();
    for (int32_t id : {second->GetInstanceID(), gone, 0, first->GetInstanceID()})
        settings->m_PreloadedShaders.push_back(ShaderVariantCollectionReference{id});

    // Without a warm-up module preloading does nothing.
    settings->PreloadShaders();

    RecordingPreload preload;
    SetShaderPreloadService(&preload);
    LogCapture log;
    settings->PreloadShaders();
    SetShaderPreloadService(nullptr);
    EXPECT_EQ(preload.warmed, (std::vector<int32_t>{second->GetInstanceID(), first->GetInstanceID()}));
    EXPECT_TRUE(log.Entries().empty());
}
} // namespace
