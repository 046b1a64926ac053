#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/SceneRenderers.h"
#include "Runtime/Graphics/Renderer/tests/FakeGlobalIllumination.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Image/HDRDecodeValues.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr uint16_t kNoLightmap = 0xFFFF;
constexpr uint16_t kLightmapOff = 0xFFFE;

class GammaColorSpace : public ActiveColorSpaceProvider
{
public:
    GammaColorSpace() { SetActiveColorSpaceProvider(this); }
    ~GammaColorSpace() override { SetActiveColorSpaceProvider(nullptr); }
    bool HasPlayerSettings() const override { return true; }
    int ActiveColorSpace() const override { return 0; }
};

// A device so that textures get ids of their own.
struct DeviceScope
{
    DeviceScope()
    {
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new TestGfxDevice(r); });
        EXPECT_NE(CreateGfxDevice(0), nullptr);
    }
    ~DeviceScope()
    {
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
    }
};

dynamic_array<LightmapData> Lightmaps(size_t count, int32_t textureID = 0)
{
    dynamic_array<LightmapData> lightmaps;
    EXPECT_TRUE(lightmaps.resize_fill(count, LightmapData{PPtr<Texture2D>(textureID), PPtr<Texture2D>()}));
    return lightmaps;
}

// One realtime system per atlas, each with one renderer.
EnlightenSceneMapping Systems(int atlases)
{
    EnlightenSceneMapping mapping;
    for (int a = 0; a < atlases; a++)
    {
        EnlightenRendererInformation renderer;
        renderer.instanceID = 1000 + a;
        renderer.systemId = a;
        mapping.m_Renderers.push_back(renderer);
        EnlightenSystemInformation system;
        system.rendererIndex = uint32_t(a);
        system.rendererSize = 1;
        system.atlasIndex = a;
        mapping.m_Systems.push_back(system);
        EnlightenSystemAtlasInformation atlas;
        atlas.firstSystemId = a;
        mapping.m_SystemAtlases.push_back(atlas);
    }
    mapping.RebuildRendererIndex();
    return mapping;
}

// The active scene's settings in the manager slot, and renderers of the loaded scenes.
class LightmapSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Active = NewSettings();
        SetGameManagerByIndex(kLightmapSettingsManager, m_Active);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObject(gameObject);
        for (Object* settings : m_Settings)
            Object::DestroyAndFree(settings);
    }
    LightmapSettings* NewSettings()
    {
        m_Settings.push_back(NewTestObject<LightmapSettings>());
        return m_Settings.back();
    }
    TestRenderer* NewRenderer(uint16_t lightmapIndex, uint16_t dynamicIndex = kNoLightmap)
    {
        m_GameObjects.push_back(NewGameObject("Lit"));
        TestRenderer* renderer = AddTestComponent<TestRenderer>(*m_GameObjects.back());
        renderer->m_RendererData.lightmapIndex = lightmapIndex;
        renderer->m_RendererData.dynamicLightmapIndex = dynamicIndex;
        return renderer;
    }
    static std::vector<uint16_t> StaticIndices(const std::vector<TestRenderer*>& renderers)
    {
        std::vector<uint16_t> indices;
        for (const TestRenderer* renderer : renderers)
            indices.push_back(renderer->m_RendererData.lightmapIndex);
        return indices;
    }
    static std::vector<uint16_t> DynamicIndices(const std::vector<TestRenderer*>& renderers)
    {
        std::vector<uint16_t> indices;
        for (const TestRenderer* renderer : renderers)
            indices.push_back(renderer->m_RendererData.dynamicLightmapIndex);
        return indices;
    }

    LightmapSettings* m_Active = nullptr;
    std::vector<LightmapSettings*> m_Settings;
    std::vector<GameObject*> m_GameObjects;
};

TEST_F(LightmapSettingsTest, AppendingStopsShortOfTheTwoSpecialIndices)
{
    struct Case
    {
        size_t held;
        bool accepted;
    };
    for (const Case& c : {Case{65523, true}, Case{65524, false}})
    {
        LightmapSettings* settings = NewSettings();
        ASSERT_TRUE(settings->AppendLightmaps(1, Lightmaps(c.held)));
        LogCapture log;
        EXPECT_EQ(settings->AppendLightmaps(2, Lightmaps(10)), c.accepted) << c.held;
        EXPECT_EQ(settings->GetLightmaps().size(), c.accepted ? 65533u : c.held);
        EXPECT_EQ(settings->GetLightmapSceneRanges().size(), c.accepted ? 2u : 1u);
        EXPECT_EQ(log.Contains("Can't append 10 lightmaps, since that would exceed the 65533 lightmaps limit. "),
                  !c.accepted);
    }
    EXPECT_TRUE(m_Active->AppendLightmaps(1, Lightmaps(0)));
    EXPECT_TRUE(m_Active->GetLightmapSceneRanges().empty());
}

TEST_F(LightmapSettingsTest, EachLightmapBindsItsTexturesOrBlackInACopyOfTheSharedData)
{
    const DeviceScope device;
    Texture2D* texture = NewTestObject<Texture2D>();
    ASSERT_NE(texture->GetDeviceTextureId(), GetBuiltinBlackTextureId());
    SharedLightmapSettingsData* frame = m_Active->AcquireSharedData();
    ASSERT_TRUE(m_Active->AppendLightmaps(1, Lightmaps(2, texture->GetInstanceID())));

    // The frame that held the data before keeps what it had.
    EXPECT_TRUE(frame->m_LightmapTextureIDs.empty());
    SharedLightmapSettingsData* now = m_Active->AcquireSharedData();
    EXPECT_NE(now, frame);
    ASSERT_EQ(now->m_LightmapTextureIDs.size(), 2u);
    EXPECT_EQ(now->m_LightmapTextureIDs[1].lightmap, texture->GetDeviceTextureId());
    EXPECT_EQ(now->m_LightmapTextureIDs[1].indirectLightmap, GetBuiltinBlackTextureId());
    frame->DropReference(kMemDefault);

    const RealtimeLightmapTextureIDs realtime[2] = {{{1, 2, 3}}, {{4, 5, 6}}};
    m_Active->SetRealtimeLightmapTextureIDs(realtime, 2);
    EXPECT_TRUE(now->m_RealtimeLightmapTextureIDs.empty());
    now->DropReference(kMemDefault);
    now = m_Active->AcquireSharedData();
    ASSERT_EQ(now->m_RealtimeLightmapTextureIDs.size(), 2u);
    EXPECT_EQ(now->m_RealtimeLightmapTextureIDs[1].textures[2], 6u);
    now->DropReference(kMemDefault);
    m_Active->SetRealtimeLightmapTextureIDs(nullptr, 0);
    now = m_Active->AcquireSharedData();
    EXPECT_TRUE(now->m_RealtimeLightmapTextureIDs.empty());
    now->DropReference(kMemDefault);
    Object::DestroyAndFree(texture);
}

// Three scenes' lightmaps: scene 1 owns [0, 2), scene 2 [2, 5), scene 3 [5, 7).
TEST_F(LightmapSettingsTest, UnloadingAMiddleSceneMovesTheLaterIndicesDownAndTheLastMovesNothing)
{
    ASSERT_TRUE(m_Active->AppendLightmaps(1, Lightmaps(2)));
    ASSERT_TRUE(m_Active->AppendLightmaps(2, Lightmaps(3)));
    ASSERT_TRUE(m_Active->AppendLightmaps(3, Lightmaps(2)));
    std::vector<TestRenderer*> renderers;
    for (uint16_t index : {uint16_t(1), uint16_t(2), uint16_t(4), uint16_t(5), uint16_t(6), kLightmapOff, kNoLightmap})
        renderers.push_back(NewRenderer(index));
    // A renderer of no scene keeps its index.
    TestRenderer* asset = NewRenderer(6);
    Object::SetIsPersistent(asset, true);

    LightmapSettings::OnSceneUnloaded(2);
    EXPECT_EQ(StaticIndices(renderers), (std::vector<uint16_t>{1, 2, 4, 2, 3, kLightmapOff, kNoLightmap}));
    EXPECT_EQ(asset->m_RendererData.lightmapIndex, 6);
    EXPECT_EQ(m_Active->GetLightmaps().size(), 4u);
    ASSERT_EQ(m_Active->GetLightmapSceneRanges().size(), 2u);
    EXPECT_EQ(m_Active->GetLightmapSceneRanges()[1].firstSystem, 2);

    LightmapSettings::OnSceneUnloaded(3);
    EXPECT_EQ(StaticIndices(renderers), (std::vector<uint16_t>{1, 2, 4, 2, 3, kLightmapOff, kNoLightmap}));
    EXPECT_EQ(m_Active->GetLightmaps().size(), 2u);
    Object::SetIsPersistent(asset, false);
}

TEST_F(LightmapSettingsTest, RemovingLightmapsAnswersTheShiftOfThoseAfterThem)
{
    ASSERT_TRUE(m_Active->AppendLightmaps(1, Lightmaps(2)));
    ASSERT_TRUE(m_Active->AppendLightmaps(2, Lightmaps(3)));
    ASSERT_TRUE(m_Active->AppendLightmaps(3, Lightmaps(2)));
    EXPECT_EQ(m_Active->RemoveSceneLightmaps(9), LightmapIndexShift());
    EXPECT_EQ(m_Active->RemoveSceneLightmaps(2), (LightmapIndexShift{5, -3}));
    EXPECT_EQ(m_Active->RemoveSceneLightmaps(3), LightmapIndexShift());
    EXPECT_EQ(LightmapIndexShift().first, 0xFFFFFFFFu);
    EXPECT_EQ(m_Active->GetLightmaps().size(), 2u);
}

// The active mapping holds three scenes of one system and atlas each.
TEST_F(LightmapSettingsTest, UnloadingASceneWithRealtimeSystemsMovesTheLaterAtlasIndices)
{
    FakeGlobalIllumination gi;
    for (int32_t scene : {1, 2, 3})
        ASSERT_TRUE(m_Active->GetSceneMapping().AppendScene(scene, Systems(1)));
    std::vector<TestRenderer*> renderers;
    for (uint16_t index : {uint16_t(0), uint16_t(1), uint16_t(2), kLightmapOff})
        renderers.push_back(NewRenderer(kNoLightmap, index));

    LightmapSettings::OnSceneUnloaded(2);
    EXPECT_EQ(DynamicIndices(renderers), (std::vector<uint16_t>{0, 1, 1, kLightmapOff}));
    EXPECT_EQ(gi.systemChanges, 1);
    EXPECT_EQ(m_Active->GetSceneMapping().m_SystemAtlases.size(), 2u);

    // A scene without systems tells nobody.
    LightmapSettings::OnSceneUnloaded(7);
    EXPECT_EQ(gi.systemChanges, 1);
}

// The active scene has 4 lightmaps and 2 realtime atlases.
TEST_F(LightmapSettingsTest, AnAdditiveLoadMovesTheLoadedRenderersPastTheActiveLightmapsAndAtlases)
{
    FakeGlobalIllumination gi;
    ASSERT_TRUE(m_Active->AppendLightmaps(1, Lightmaps(4)));
    ASSERT_TRUE(m_Active->GetSceneMapping().AppendScene(1, Systems(2)));
    LightmapSettings* loaded = NewSettings();
    ASSERT_TRUE(loaded->AppendLightmaps(5, Lightmaps(2)));
    loaded->GetSceneMapping() = Systems(1);
    loaded->SetLightmapsMode(kNonDirectionalLightmapsMode);
    // The last renderer's indices lie past its scene's: moved, they would pass the 16 bits or land on
    // "off", so they name no lightmap.
    std::vector<TestRenderer*> renderers{NewRenderer(0, 0), NewRenderer(1, kLightmapOff), NewRenderer(kLightmapOff, 0),
                                         NewRenderer(kNoLightmap, kNoLightmap), NewRenderer(65533, 65532)};
    std::vector<Object*> objects(renderers.begin(), renderers.end());
    objects.push_back(loaded);

    LogCapture log;
    LightmapSettings::OnSceneLoaded(5, objects, kLoadSceneAdditive);
    EXPECT_EQ(StaticIndices(renderers), (std::vector<uint16_t>{4, 5, kLightmapOff, kNoLightmap, kNoLightmap}));
    EXPECT_EQ(DynamicIndices(renderers), (std::vector<uint16_t>{2, kLightmapOff, 2, kNoLightmap, kNoLightmap}));
    EXPECT_EQ(m_Active->GetLightmaps().size(), 6u);
    ASSERT_EQ(m_Active->GetLightmapSceneRanges().size(), 2u);
    EXPECT_EQ(m_Active->GetLightmapSceneRanges()[1].sceneHandle, 5);
    EXPECT_EQ(m_Active->GetLightmapSceneRanges()[1].firstSystem, 4);
    const EnlightenSceneMapping& mapping = m_Active->GetSceneMapping();
    EXPECT_EQ(mapping.m_SystemAtlases.size(), 3u);
    EXPECT_EQ(mapping.FindSceneRange(5), 1);
    EXPECT_EQ(mapping.m_Systems[2].atlasIndex, 2);
    EXPECT_EQ(gi.loadedScenes, std::vector<int32_t>{5});
    EXPECT_TRUE(log.Contains("The loaded level has a different lightmaps mode than the current one. Current: "
                             "Directional. Loaded: Non-Directional. Will use: Directional."));
    EXPECT_EQ(m_Active->GetLightmapsMode(), kDirectionalLightmapsMode);
}

TEST_F(LightmapSettingsTest, AnAdditiveLoadPastTheLimitLeavesTheLoadedIndicesAlone)
{
    ASSERT_TRUE(m_Active->AppendLightmaps(1, Lightmaps(65530)));
    LightmapSettings* loaded = NewSettings();
    ASSERT_TRUE(loaded->AppendLightmaps(5, Lightmaps(10)));
    TestRenderer* renderer = NewRenderer(3);
    const std::vector<Object*> objects{loaded, renderer};

    LogCapture log;
    LightmapSettings::OnSceneLoaded(5, objects, kLoadSceneAdditive);
    EXPECT_EQ(renderer->m_RendererData.lightmapIndex, 3);
    EXPECT_EQ(m_Active->GetLightmaps().size(), 65530u);
    EXPECT_TRUE(log.Contains("Can't append 10 lightmaps"));
}

TEST_F(LightmapSettingsTest, ASingleLoadMakesTheActiveSceneOwnAllItsLightmapsAndSystems)
{
    ASSERT_TRUE(m_Active->AppendLightmaps(1, Lightmaps(3)));
    m_Active->GetSceneMapping() = Systems(2);
    // A loaded scene without lightmap settings of its own adds nothing either way.
    TestRenderer* renderer = NewRenderer(1);
    const std::vector<Object*> objects{renderer};
    LightmapSettings::OnSceneLoaded(4, objects, kLoadSceneAdditive);
    EXPECT_EQ(renderer->m_RendererData.lightmapIndex, 1);

    LightmapSettings::OnSceneLoaded(4, {}, kLoadSceneSingle);
    ASSERT_EQ(m_Active->GetLightmapSceneRanges().size(), 1u);
    EXPECT_EQ(m_Active->GetLightmapSceneRanges()[0].sceneHandle, 4);
    EXPECT_EQ(m_Active->GetLightmapSceneRanges()[0].systemCount, 3);
    ASSERT_EQ(m_Active->GetSceneMapping().m_SceneRanges.size(), 1u);
    EXPECT_EQ(m_Active->GetSceneMapping().m_SceneRanges[0].sceneHandle, 4);
    EXPECT_EQ(m_Active->GetSceneMapping().m_SceneRanges[0].systemCount, 2);
}

TEST_F(LightmapSettingsTest, TheNewActiveSceneTakesOverWhatThePreviousOneGathered)
{
    ASSERT_TRUE(m_Active->AppendLightmaps(1, Lightmaps(2)));
    ASSERT_TRUE(m_Active->AppendLightmaps(2, Lightmaps(1)));
    m_Active->GetSceneMapping() = Systems(2);
    const RealtimeLightmapTextureIDs realtime[1] = {{{7, 8, 9}}};
    m_Active->SetRealtimeLightmapTextureIDs(realtime, 1);
    LightmapSettings* next = NewSettings();

    LightmapSettings::OnActiveSceneChanged(m_Active, next);
    EXPECT_EQ(next->GetLightmaps().size(), 3u);
    EXPECT_EQ(next->GetLightmapSceneRanges().size(), 2u);
    EXPECT_EQ(next->GetSceneMapping().m_Systems.size(), 2u);
    EXPECT_NE(next->GetSceneMapping().FindRenderer(1001), nullptr);
    SharedLightmapSettingsData* shared = next->AcquireSharedData();
    EXPECT_EQ(shared->m_LightmapTextureIDs.size(), 3u);
    ASSERT_EQ(shared->m_RealtimeLightmapTextureIDs.size(), 1u);
    EXPECT_EQ(shared->m_RealtimeLightmapTextureIDs[0].textures[0], 7u);
    shared->DropReference(kMemDefault);

    // Without a previous manager nothing moves.
    LightmapSettings* fresh = NewSettings();
    LightmapSettings::OnActiveSceneChanged(nullptr, fresh);
    EXPECT_TRUE(fresh->GetLightmaps().empty());
}

TEST_F(LightmapSettingsTest, DecodeValuesFollowTheColourSpace)
{
    const Vector4f realtime = m_Active->GetRealtimeLightmapDecodeValues();
    EXPECT_FLOAT_EQ(realtime.x, 5.0f);
    EXPECT_FLOAT_EQ(realtime.y, 1.0f);
    {
        const GammaColorSpace gamma;
        EXPECT_FLOAT_EQ(m_Active->GetRealtimeLightmapDecodeValues().y, 0.45454547f);
    }
    const Vector4f plain = ComputeHDRDecodeValues(0, false);
    const Vector4f baked = m_Active->GetLightmapDecodeValues();
    EXPECT_EQ(baked.x, plain.x);
    EXPECT_EQ(baked.y, plain.y);
}

TEST_F(LightmapSettingsTest, TheGISettingsAreTheActiveManagersAndResetToTheirDefaults)
{
    EXPECT_EQ(GetGISettings(), &m_Active->GetGISettings());
    m_Active->GetGISettings().m_BounceScale = 3.0f;
    m_Active->m_RuntimeCPUUsage = 50;
    m_Active->ResetToDefaults();
    EXPECT_EQ(m_Active->GetGISettings().m_BounceScale, 1.0f);
    EXPECT_EQ(m_Active->m_RuntimeCPUUsage, 25);
    SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
    EXPECT_EQ(GetGISettings(), nullptr);
}

TEST_F(LightmapSettingsTest, SceneRenderersAreTheLoadedRenderersThatAreNotPersistent)
{
    TestRenderer* first = NewRenderer(0);
    TestRenderer* second = NewRenderer(0);
    Object::SetIsPersistent(second, true);
    dynamic_array<Renderer*> renderers;
    CollectSceneRenderers(renderers);
    EXPECT_NE(std::find(renderers.begin(), renderers.end(), first), renderers.end());
    EXPECT_EQ(std::find(renderers.begin(), renderers.end(), second), renderers.end());
    Object::SetIsPersistent(second, false);
}
} // namespace
