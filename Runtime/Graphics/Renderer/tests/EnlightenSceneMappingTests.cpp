#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Graphics/Renderer/EnlightenSceneMapping.h"
#include "Runtime/Graphics/Renderer/GISettings.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"

namespace
{
Hash128 HashOf(uint8_t tag)
{
    Hash128 hash;
    hash.bytes[0] = tag;
    hash.bytes[15] = 1;
    return hash;
}

// One scene's own mapping: system s has rendererCounts[s] renderers (ids counting up from firstID), lies in
// atlas atlasOf[s], and has the input hash tag + s and the radiosity hash tag + s + 100.
EnlightenSceneMapping Scene(int32_t firstID, uint8_t tag, const std::vector<uint32_t>& rendererCounts,
                            const std::vector<int32_t>& atlasOf)
{
    EnlightenSceneMapping scene;
    int32_t id = firstID;
    for (size_t s = 0; s < rendererCounts.size(); ++s)
    {
        EnlightenSystemInformation system;
        system.rendererIndex = static_cast<uint32_t>(scene.m_Renderers.size());
        system.rendererSize = rendererCounts[s];
        system.atlasIndex = atlasOf[s];
        system.inputSystemHash = HashOf(uint8_t(tag + s));
        system.radiositySystemHash = HashOf(uint8_t(tag + s + 100));
        scene.m_Systems.push_back(system);
        for (uint32_t r = 0; r < rendererCounts[s]; ++r)
        {
            EnlightenRendererInformation renderer;
            renderer.instanceID = id++;
            renderer.systemId = static_cast<int32_t>(s);
            scene.m_Renderers.push_back(renderer);
        }
    }
    const int32_t atlases = atlasOf.empty() ? 0 : *std::max_element(atlasOf.begin(), atlasOf.end()) + 1;
    for (int32_t a = 0; a < atlases; ++a)
    {
        EnlightenSystemAtlasInformation atlas;
        atlas.atlasSize = 64;
        atlas.firstSystemId = int32_t(std::find(atlasOf.begin(), atlasOf.end(), a) - atlasOf.begin());
        scene.m_SystemAtlases.push_back(atlas);
    }
    scene.RebuildRendererIndex();
    return scene;
}

void ExpectRange(const EnlightenSceneRange& range, int32_t handle, int32_t first, int32_t count)
{
    EXPECT_EQ(range.sceneHandle, handle);
    EXPECT_EQ(range.firstSystem, first);
    EXPECT_EQ(range.systemCount, count);
}

TEST(EnlightenSceneMappingTest, AppendedScenesFollowTheCurrentEntries)
{
    EnlightenSceneMapping mapping = Scene(100, 10, {1, 2, 1}, {0, 0, 1});
    mapping.ResetSceneRanges(7);
    ASSERT_TRUE(mapping.AppendScene(8, Scene(200, 20, {1, 3}, {0, 0})));

    ASSERT_EQ(mapping.m_SceneRanges.size(), 2u);
    ExpectRange(mapping.m_SceneRanges[0], 7, 0, 3);
    ExpectRange(mapping.m_SceneRanges[1], 8, 3, 2);
    EXPECT_EQ(mapping.m_Systems[3].rendererIndex, 4u);
    EXPECT_EQ(mapping.m_Systems[4].rendererIndex, 5u);
    EXPECT_EQ(mapping.m_Systems[4].atlasIndex, 2);
    EXPECT_EQ(mapping.m_SystemAtlases[2].firstSystemId, 3);
    EXPECT_EQ(mapping.FindRenderer(203)->systemId, 4);
    EXPECT_EQ(mapping.GetRendererInputSystemHash(201), HashOf(21));
    EXPECT_EQ(mapping.FindSceneRange(8), 1);
    EXPECT_EQ(mapping.FindSceneRange(9), -1);
    EXPECT_EQ(mapping.FindSystemAtlas(HashOf(21)), &mapping.m_SystemAtlases[2]);

    std::vector<Hash128> radiosity;
    mapping.GetRadiositySystemHashes(radiosity);
    ASSERT_EQ(radiosity.size(), 5u);
    EXPECT_EQ(radiosity[3], HashOf(120));

    EnlightenSceneMapping empty;
    empty.ResetSceneRanges(7);
    EXPECT_TRUE(empty.m_SceneRanges.empty());
}

TEST(EnlightenSceneMappingTest, RemovingAMiddleSceneClosesTheGapAndReturnsTheAtlasShift)
{
    EnlightenSceneMapping mapping;
    ASSERT_TRUE(mapping.AppendScene(1, Scene(100, 10, {1, 2}, {0, 0})));
    ASSERT_TRUE(mapping.AppendScene(2, Scene(200, 20, {1, 1, 1}, {0, 1, 1})));
    ASSERT_TRUE(mapping.AppendScene(3, Scene(300, 30, {2}, {0})));
    EnlightenTerrainChunksInformation terrain{3, 1, 1};
    mapping.m_TerrainChunks.push_back(terrain);
    terrain.firstSystemId = 5;
    mapping.m_TerrainChunks.push_back(terrain);

    // The middle scene held renderers [3, 6) and atlases [1, 3).
    const int64_t shift = mapping.RemoveScene(1);
    EXPECT_EQ(uint32_t(shift), 3u);
    EXPECT_EQ(int32_t(uint64_t(shift) >> 32), -2);

    ASSERT_EQ(mapping.m_Systems.size(), 3u);
    ASSERT_EQ(mapping.m_Renderers.size(), 5u);
    ASSERT_EQ(mapping.m_SystemAtlases.size(), 2u);
    EXPECT_EQ(mapping.m_Systems[2].rendererIndex, 3u);
    EXPECT_EQ(mapping.m_Systems[2].atlasIndex, 1);
    EXPECT_EQ(mapping.m_SystemAtlases[1].firstSystemId, 2);
    EXPECT_EQ(mapping.FindRenderer(301)->systemId, 2);
    EXPECT_EQ(mapping.FindRenderer(201), nullptr);
    EXPECT_EQ(mapping.GetSystemFirstRenderer(2)->instanceID, 300);
    ASSERT_EQ(mapping.m_SceneRanges.size(), 2u);
    ExpectRange(mapping.m_SceneRanges[1], 3, 2, 1);
    // The terrain in the removed scene went; the later one moved with its systems.
    ASSERT_EQ(mapping.m_TerrainChunks.size(), 1u);
    EXPECT_EQ(mapping.m_TerrainChunks[0].firstSystemId, 2);

    EXPECT_EQ(mapping.RemoveScene(1), -1);
    EXPECT_EQ(mapping.m_Systems.size(), 2u);
    EXPECT_EQ(mapping.m_Renderers.size(), 3u);
    EXPECT_EQ(mapping.m_SystemAtlases.size(), 1u);
    EXPECT_TRUE(mapping.m_TerrainChunks.empty());
    EXPECT_EQ(mapping.RemoveScene(5), -1);
}

TEST(EnlightenSceneMappingTest, ARendererListedTwiceResolvesToItsLowerIndex)
{
    EnlightenSceneMapping mapping = Scene(100, 10, {2, 1}, {0, 0});
    mapping.m_Renderers[2].instanceID = 100;
    mapping.RebuildRendererIndex();
    EXPECT_EQ(mapping.FindRenderer(100), &mapping.m_Renderers[0]);
    EXPECT_EQ(mapping.FindRenderer(101), &mapping.m_Renderers[1]);
    EXPECT_EQ(mapping.FindRenderer(102), nullptr);
}

TEST(EnlightenSceneMappingTest, TerrainChunksGiveTheirPartOfTheTerrain)
{
    // A 2 x 3 terrain whose chunk systems follow a plain system, its first renderer 101.
    EnlightenSceneMapping mapping = Scene(100, 10, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0});
    mapping.m_TerrainChunks.push_back({1, 2, 3});

    int first = 0, x = 0, y = 0;
    ASSERT_TRUE(mapping.FindTerrainChunks(101, first, x, y));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    ASSERT_TRUE(mapping.GetTerrainChunkCounts(x, y, HashOf(11)));
    EXPECT_FALSE(mapping.GetTerrainChunkCounts(x, y, HashOf(12)));

    Vector4f st;
    ASSERT_TRUE(mapping.GetTerrainChunkScaleOffset(st, 101, HashOf(15)));
    EXPECT_FLOAT_EQ(st.x, 0.5f);
    EXPECT_NEAR(st.y, 0.3333f, 1e-4f);
    EXPECT_FLOAT_EQ(st.z, 0.0f);
    EXPECT_NEAR(st.w, 0.6667f, 1e-4f);
    ASSERT_TRUE(mapping.GetTerrainChunkScaleOffset(st, 101, HashOf(12)));
    EXPECT_FLOAT_EQ(st.z, 0.5f);
    EXPECT_FLOAT_EQ(st.w, 0.0f);
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(st, 100, HashOf(15)));
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(st, 101, HashOf(10)));

    // A terrain stored without chunks along an axis has no part to give.
    mapping.m_TerrainChunks[0] = {1, 0, 3};
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(st, 101, HashOf(11)));
    mapping.m_TerrainChunks[0] = {1, 2, 0};
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(st, 101, HashOf(11)));
}

TEST(EnlightenSceneMappingTest, StoredIndicesOutsideTheArraysMatchNothing)
{
    EnlightenSceneMapping mapping = Scene(100, 10, {1, 1}, {0, 0});
    mapping.m_Systems[1].rendererIndex = 9;
    mapping.m_Systems[1].atlasIndex = 4;
    mapping.m_Renderers[0].systemId = 2;
    mapping.m_TerrainChunks.push_back({6, 1, 1});
    mapping.m_TerrainChunks.push_back({1, 1, 1});

    EXPECT_EQ(mapping.GetSystemFirstRenderer(1), nullptr);
    EXPECT_EQ(mapping.GetSystemFirstRenderer(-1), nullptr);
    EXPECT_EQ(mapping.GetSystemRendererCount(2), 0u);
    EXPECT_EQ(mapping.GetRendererInputSystemHash(100), Hash128{});
    EXPECT_EQ(mapping.FindSystemAtlas(HashOf(11)), nullptr);
    EXPECT_EQ(mapping.GetSystemAtlas(nullptr), nullptr);
    int first = 0, x = 0, y = 0;
    EXPECT_FALSE(mapping.FindTerrainChunks(101, first, x, y));
    Vector4f st;
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(st, 101, HashOf(11)));

    // A range that overruns the systems removes those there are.
    EnlightenSceneMapping::AddSceneRange(mapping.m_SceneRanges, 1, 1, 5);
    mapping.m_Systems[1].rendererIndex = 1;
    EXPECT_EQ(mapping.RemoveScene(0), -1);
    EXPECT_EQ(mapping.m_Systems.size(), 1u);
    EXPECT_EQ(mapping.m_Renderers.size(), 1u);
}

TEST(EnlightenSceneMappingTest, AdditionalVertexStreamsTakeTheRenderersOwnScaleOffsetOut)
{
    GameObject* gameObject = NewGameObject("Rock");
    TestRenderer* renderer = AddTestComponent<TestRenderer>(*gameObject);
    EnlightenRendererInformation information;
    information.dynamicLightmapSTInSystem = Vector4f(0.2f, 0.1f, 0.3f, 0.4f);
    renderer->m_RendererData.dynamicLightmapST = Vector4f(0.5f, 0.25f, 0.1f, 0.2f);

    struct Case
    {
        bool streams;
        Vector4f own;
        Vector4f expected;
    };
    const Case cases[] = {
        {false, Vector4f(0.5f, 0.25f, 0.1f, 0.2f), Vector4f(0.2f, 0.1f, 0.3f, 0.4f)},
        {true, Vector4f(0.5f, 0.25f, 0.1f, 0.2f), Vector4f(0.4f, 0.4f, 0.26f, 0.32f)},
        // A zero scale is not divided by: that axis keeps the system's values.
        {true, Vector4f(0.0f, 0.25f, 0.1f, 0.2f), Vector4f(0.2f, 0.4f, 0.3f, 0.32f)},
        {true, Vector4f(0.5f, 0.0f, 0.1f, 0.2f), Vector4f(0.4f, 0.1f, 0.26f, 0.4f)},
    };
    for (const Case& c : cases)
    {
        renderer->additionalVertexStreams = c.streams;
        renderer->m_RendererData.dynamicLightmapST = c.own;
        const Vector4f st = GetRendererDynamicLightmapST(renderer, information);
        EXPECT_FLOAT_EQ(st.x, c.expected.x);
        EXPECT_FLOAT_EQ(st.y, c.expected.y);
        EXPECT_FLOAT_EQ(st.z, c.expected.z);
        EXPECT_FLOAT_EQ(st.w, c.expected.w);
    }
    EXPECT_FLOAT_EQ(GetRendererDynamicLightmapST(nullptr, information).z, 0.3f);
    DestroyGameObject(gameObject);
}

TEST(GISettingsTest, RealtimeEnvironmentLightingNeedsRealtimeLightmaps)
{
    struct Case
    {
        bool realtime, baked;
        int mode;
        bool uses;
    };
    const Case cases[] = {
        {true, true, 0, true},   {true, true, 1, false},   {true, false, 1, true},
        {false, true, 0, false}, {false, false, 0, false}, {false, false, 1, false},
    };
    for (const Case& c : cases)
    {
        GISettings settings;
        settings.m_EnableRealtimeLightmaps = c.realtime;
        settings.m_EnableBakedLightmaps = c.baked;
        settings.m_EnvironmentLightingMode = c.mode;
        EXPECT_EQ(settings.UsesRealtimeEnvironmentLighting(), c.uses);
    }
}
} // namespace
