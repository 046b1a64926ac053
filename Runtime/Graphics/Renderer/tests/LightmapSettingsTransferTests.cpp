#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/LightmapSettingsTransfer.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"

namespace
{
struct ProducedSettings
{
    ProducedSettings() : settings(NewTestObject<LightmapSettings>()) {}
    ~ProducedSettings() { Object::DestroyAndFree(settings); }
    LightmapSettings* operator->() const { return settings; }
    LightmapSettings* settings;
};

const TypeTreeNode* FindField(const TypeTree& tree, const char* name)
{
    for (int i = 0; i < tree.GetNodeCount(); i++)
    {
        const TypeTreeCursor cursor(&tree, i);
        if (std::strcmp(cursor.FieldName(), name) == 0)
            return &cursor.Node();
    }
    return nullptr;
}

// Data of an older version: the lightmaps mode and global-illumination settings of a chosen version, whose
// first version kept the realtime environment switch.
struct OldGISettings
{
    int version = 2;
    bool storeDynamicEnvironment = false;
    bool dynamicEnvironment = false;
    bool enableBakedLightmaps = false;

    static const char* GetTypeString() { return "GISettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        if (storeDynamicEnvironment)
            transfer.Transfer(dynamicEnvironment, "m_DynamicEnv");
        transfer.Transfer(enableBakedLightmaps, "m_EnableBakedLightmaps");
        transfer.Align();
    }
};

struct OldLightmapSettings
{
    int version = 7;
    int32_t lightmapsMode = 0;
    OldGISettings gi;

    static const char* GetTypeString() { return "LightmapSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        transfer.Transfer(lightmapsMode, "m_LightmapsMode");
        transfer.Transfer(gi, "m_GISettings");
    }
};

void ReadOld(OldLightmapSettings& old, LightmapSettings& settings)
{
    TypeTree tree;
    objecttransfertests::StoredTree(old, tree);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter cache(bytes);
    WriteTransfer writer;
    writer.InitWrite(cache);
    writer.Transfer(old, "Base");
    ASSERT_TRUE(writer.CompleteWriting());
    objecttransfertests::SafeRead(settings, tree, objecttransfertests::Bytes(bytes.begin(), bytes.end()));
}

TEST(LightmapSettingsTransferTest, TheStoredFormReadsBackWithTheRendererIndexRebuilt)
{
    ProducedSettings settings;
    dynamic_array<LightmapData> lightmaps;
    lightmaps.push_back(LightmapData{PPtr<Texture2D>(12), PPtr<Texture2D>(14)});
    ASSERT_TRUE(settings->AppendLightmaps(1, lightmaps));
    EnlightenSceneMapping& mapping = settings->GetSceneMapping();
    EnlightenRendererInformation renderer;
    renderer.instanceID = 42;
    renderer.systemId = 0;
    renderer.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.25f, 0.125f, 0.0625f);
    mapping.m_Renderers.push_back(renderer);
    EnlightenSystemInformation system;
    system.rendererSize = 1;
    system.inputSystemHash.bytes[3] = 9;
    mapping.m_Systems.push_back(system);
    mapping.m_Probesets.push_back(Hash128{});
    mapping.m_SystemAtlases.push_back(EnlightenSystemAtlasInformation{256, Hash128{}, 0});
    mapping.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{0, 2, 3});
    settings->SetLightmapsMode(kDirectionalSpecularLightmapsMode);
    settings->GetGISettings().m_IndirectOutputScale = 2.0f;
    settings->GetGISettings().m_EnableRealtimeLightmaps = false;
    settings->m_RuntimeCPUUsage = 75;

    ProducedSettings empty;
    // Five empty arrays, the light probes' reference, an empty lightmap list, the mode, the GI settings
    // (16 bytes of floats, the mode, two bools padded to 4) and the CPU usage.
    EXPECT_EQ(objecttransfertests::Write(*empty.settings).size(), 20u + 12u + 4u + 4u + 24u + 4u);

    const objecttransfertests::Bytes bytes = objecttransfertests::Write(*settings.settings);
    ProducedSettings copy;
    EXPECT_EQ(objecttransfertests::Read(*copy.settings, bytes, false), bytes.size());

    ASSERT_EQ(copy->GetLightmaps().size(), 1u);
    EXPECT_EQ(copy->GetLightmaps()[0].m_IndirectLightmap.GetInstanceID(), 14);
    EXPECT_EQ(copy->GetLightmapsMode(), kDirectionalSpecularLightmapsMode);
    EXPECT_EQ(copy->GetGISettings().m_IndirectOutputScale, 2.0f);
    EXPECT_FALSE(copy->GetGISettings().m_EnableRealtimeLightmaps);
    EXPECT_EQ(copy->m_RuntimeCPUUsage, 75);
    const EnlightenSceneMapping& read = copy->GetSceneMapping();
    ASSERT_NE(read.FindRenderer(42), nullptr);
    EXPECT_EQ(read.FindRenderer(42)->dynamicLightmapSTInSystem.z, 0.125f);
    EXPECT_EQ(read.m_Systems[0].inputSystemHash.bytes[3], 9);
    EXPECT_EQ(read.m_SystemAtlases[0].atlasSize, 256);
    EXPECT_EQ(read.m_TerrainChunks[0].numChunksInY, 3);
    EXPECT_EQ(read.m_Probesets.size(), 1u);
    EXPECT_TRUE(read.m_SceneRanges.empty());
}

TEST(LightmapSettingsTransferTest, TheTypeTreeNamesTheFieldsAndTheirVersions)
{
    ProducedSettings settings;
    TypeTree tree;
    GenerateTypeTree(*settings.settings, tree, 0);
    const TypeTreeCursor root = tree.Root();
    EXPECT_EQ(root.Node().m_Version, 7);
    EXPECT_STREQ(root.TypeName(), "LightmapSettings");
    std::vector<std::string> fields;
    for (TypeTreeCursor child = root.FirstChild(); !child.IsNull(); child = child.NextSibling())
        fields.push_back(std::string(child.FieldName()) + " " + child.TypeName());
    EXPECT_EQ(fields,
              (std::vector<std::string>{"m_EnlightenSceneMapping EnlightenSceneMapping",
                                        "m_LightProbes PPtr<LightProbes>", "m_Lightmaps vector", "m_LightmapsMode int",
                                        "m_GISettings GISettings", "m_RuntimeCPUUsage int"}));
    ASSERT_NE(FindField(tree, "m_GISettings"), nullptr);
    EXPECT_EQ(FindField(tree, "m_GISettings")->m_Version, 2);
    ASSERT_NE(FindField(tree, "dynamicLightmapSTInSystem"), nullptr);
    EXPECT_NE(FindField(tree, "dynamicLightmapSTInSystem")->m_MetaFlag & 0x200000u, 0u);
    EXPECT_EQ(FindField(tree, "m_SceneRanges"), nullptr);
}

TEST(LightmapSettingsTransferTest, OlderVersionsReadAsTheyMeantThen)
{
    struct Case
    {
        int version;
        int32_t storedMode;
        OldGISettings gi;
        int32_t mode;
        bool baked;
        uint32_t environment;
    };
    const Case cases[] = {
        {3, kNonDirectionalLightmapsMode, {}, kDirectionalLightmapsMode, false, 0},
        {4, kNonDirectionalLightmapsMode, {}, kNonDirectionalLightmapsMode, false, 0},
        {1, kDirectionalSpecularLightmapsMode, {}, kDirectionalLightmapsMode, true, 0},
        {7, kNonDirectionalLightmapsMode, {1, true, false, false}, kNonDirectionalLightmapsMode, false, 1},
        {7, kNonDirectionalLightmapsMode, {1, true, true, false}, kNonDirectionalLightmapsMode, false, 0},
        {7, kNonDirectionalLightmapsMode, {1, false, false, false}, kNonDirectionalLightmapsMode, false, 0},
    };
    for (const Case& c : cases)
    {
        ProducedSettings settings;
        settings->GetGISettings().m_EnvironmentLightingMode = 5;
        OldLightmapSettings old{c.version, c.storedMode, c.gi};
        ReadOld(old, *settings.settings);
        EXPECT_EQ(settings->GetLightmapsMode(), c.mode) << c.version;
        EXPECT_EQ(settings->GetGISettings().m_EnableBakedLightmaps, c.baked) << c.version;
        if (c.gi.version == 1)
            EXPECT_EQ(settings->GetGISettings().m_EnvironmentLightingMode, c.environment);
        else
            EXPECT_EQ(settings->GetGISettings().m_EnvironmentLightingMode, 5u);
    }
}
} // namespace
