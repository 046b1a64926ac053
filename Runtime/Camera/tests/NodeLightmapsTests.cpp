#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Renderer/SharedLightmapSettingsData.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace
{
constexpr TextureID kUntouched = 99;

struct LightmapCase
{
    const char* name;
    int32_t mode;
    uint16_t lightmapIndex;
    uint16_t dynamicIndex;
    // LIGHTMAP_ON, DYNAMICLIGHTMAP_ON, DIRLIGHTMAP_COMBINED, DIRLIGHTMAP_SEPARATE.
    std::vector<bool> keywords;
    // tessaly_Lightmap, tessaly_LightmapInd, tessaly_DynamicLightmap, tessaly_DynamicDirectionality,
    // tessaly_DynamicNormal; kUntouched where nothing is bound.
    std::vector<TextureID> textures;
};

class NodeLightmapsTest : public testing::TestWithParam<LightmapCase>
{
};

// Two baked lightmaps and one realtime one; every keyword starts set and every texture at kUntouched.
TEST_P(NodeLightmapsTest, KeywordsAndTexturesFollowTheNodesIndices)
{
    const LightmapCase& c = GetParam();
    SharedLightmapSettingsData* data = SharedLightmapSettingsData::Create();
    data->m_LightmapsMode = c.mode;
    data->m_LightmapTextureIDs.push_back(LightmapTextureIDs{11, 12});
    data->m_LightmapTextureIDs.push_back(LightmapTextureIDs{21, 22});
    data->m_RealtimeLightmapTextureIDs.push_back(RealtimeLightmapTextureIDs{{31, 32, 33}});

    const int32_t keywords[] = {kKeywordLightmapOn, kKeywordDynamicLightmapOn, kKeywordDirLightmapCombined,
                                kKeywordDirLightmapSeparate};
    const char* const textureNames[] = {"tessaly_Lightmap", "tessaly_LightmapInd", "tessaly_DynamicLightmap",
                                        "tessaly_DynamicDirectionality", "tessaly_DynamicNormal"};
    KeywordBitSet bits;
    for (int32_t keyword : keywords)
        bits.Set(keyword);
    BuiltinShaderParamValues builtins;
    std::vector<int32_t> slots;
    for (const char* textureName : textureNames)
    {
        FastPropertyName name;
        name.AssignFromName(textureName);
        slots.push_back(name.BuiltinIndex());
        builtins.textures[slots.back()].words[0] = int32_t(kUntouched);
    }

    SetupNodeLightmaps(data, c.lightmapIndex, c.dynamicIndex, bits, builtins);
    std::vector<bool> set;
    for (int32_t keyword : keywords)
        set.push_back(bits.Test(keyword));
    std::vector<TextureID> bound;
    for (int32_t slot : slots)
        bound.push_back(TextureID(builtins.textures[slot].words[0]));
    EXPECT_EQ(set, c.keywords);
    EXPECT_EQ(bound, c.textures);
    data->DropReference(kMemDefault);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeLightmapsTest,
                         testing::Values(LightmapCase{"BakedDirectional",
                                                      kDirectionalLightmapsMode,
                                                      1,
                                                      0xFFFF,
                                                      {true, false, true, false},
                                                      {21, 22, kUntouched, kUntouched, kUntouched}},
                                         LightmapCase{"RealtimeOnlySpecular",
                                                      kDirectionalSpecularLightmapsMode,
                                                      0xFFFE,
                                                      0,
                                                      {false, true, false, true},
                                                      {kUntouched, kUntouched, 31, 32, 33}},
                                         LightmapCase{"RealtimeNonDirectional",
                                                      kNonDirectionalLightmapsMode,
                                                      0xFFFE,
                                                      0,
                                                      {false, true, false, false},
                                                      {kUntouched, kUntouched, 31, kUntouched, kUntouched}},
                                         LightmapCase{"Neither",
                                                      kDirectionalLightmapsMode,
                                                      0xFFFE,
                                                      0xFFFF,
                                                      {false, false, false, false},
                                                      {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
                                         LightmapCase{"PastTheLightmaps",
                                                      kDirectionalLightmapsMode,
                                                      5,
                                                      3,
                                                      {true, true, true, false},
                                                      {0, 0, 0, 0, kUntouched}}),
                         [](const testing::TestParamInfo<LightmapCase>& info) { return std::string(info.param.name); });
} // namespace
