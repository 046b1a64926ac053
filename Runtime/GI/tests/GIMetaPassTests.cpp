#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GI/GIMetaPass.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
std::vector<float> Value(const char* name, int floats)
{
    const ShaderPropertySheet& sheet = GlobalShaderStateInstance()->properties;
    const int32_t id = FastPropertyName::IdFromName(name);
    const int32_t offset = floats == 1 ? sheet.IndexOfFloat(id) : sheet.IndexOfVector(id);
    if (offset < 0)
        return {};
    std::vector<float> values(static_cast<size_t>(floats));
    std::memcpy(values.data(), sheet.ValueBytes() + offset, values.size() * sizeof(float));
    return values;
}

// The meta pass's controls go on the global sheet before anything is drawn, also with nothing to draw.
TEST(GIMetaPassTest, TheControlsFollowTheFlagsAndThePassKind)
{
    GlobalShaderState::Create();
    LightmapSettings* settings = gitest::NewObject<LightmapSettings>();
    settings->ResetToDefaults();
    settings->GetGISettings().m_AlbedoBoost = 2.0f;
    SetGameManagerByIndex(kLightmapSettingsManager, settings);
    const struct
    {
        uint32_t flags;
        GIMetaPassKind kind;
        std::vector<float> vertex, fragment;
    } cases[] = {
        {kGIMetaPassRealtimeEmission, kGIMetaPassEmission, {0, 1, 0, 0}, {0, 1, 0, 0}},
        {kGIMetaPassBakedEmission, kGIMetaPassEmission, {0, 1, 0, 0}, {0, 1, 0, 0}},
        {kGIMetaPassWantAlbedo | kGIMetaPassBakedLayout, kGIMetaPassEmission, {1, 0, 0, 0}, {1, 0, 0, 0}},
        {0, kGIMetaPassAlbedo, {0, 1, 0, 0}, {1, 0, 0, 0}},
        {kGIMetaPassWantAlbedo | kGIMetaPassRealtimeEmission, kGIMetaPassAlbedo, {0, 1, 0, 0}, {1, 1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        DrawMetaPass(c.flags, {}, c.kind);
        EXPECT_EQ(Value("tessaly_MetaVertexControl", 4), c.vertex) << c.flags;
        EXPECT_EQ(Value("tessaly_MetaFragmentControl", 4), c.fragment) << c.flags << " " << c.kind;
    }
    EXPECT_EQ(Value("tessaly_OneOverOutputBoost", 1), std::vector<float>{0.5f});
    EXPECT_EQ(Value("tessaly_MaxOutputValue", 1), std::vector<float>{0.97f});
    EXPECT_EQ(Value("tessaly_UseLinearSpace", 1), std::vector<float>{0.0f}) << "no player settings: gamma";
    SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
    Object::DestroyAndFree(settings);
    GlobalShaderState::Destroy();
}
} // namespace

namespace
{
// The second system's two renderers, in the mapping's order, each at its place in the system's
// realtime lightmap (neither is loaded, so the mapping's scale-offset holds).
TEST(GIMetaPassTest, ASystemsRenderersGiveOneRecordEachInTheMappingsOrder)
{
    LightmapSettings* settings = gitest::NewObject<LightmapSettings>();
    settings->ResetToDefaults();
    SetGameManagerByIndex(kLightmapSettingsManager, settings);
    EnlightenSceneMapping& mapping = settings->GetSceneMapping();
    for (uint8_t id : {1, 2})
    {
        EnlightenSystemInformation system;
        system.inputSystemHash.bytes[0] = id;
        system.rendererIndex = id == 1 ? 0 : 1;
        system.rendererSize = id == 1 ? 1 : 2;
        mapping.m_Systems.push_back(system);
    }
    for (int32_t i = 0; i < 3; ++i)
    {
        EnlightenRendererInformation renderer;
        renderer.instanceID = 900 + i;
        renderer.systemId = i == 0 ? 0 : 1;
        renderer.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.25f, float(i) / 4.0f, 0.5f);
        mapping.m_Renderers.push_back(renderer);
    }
    Hash128 second;
    second.bytes[0] = 2;
    const std::vector<GIMetaPassRenderer> records = MetaPassRenderersOf(second);
    ASSERT_EQ(records.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(records[i].m_InstanceID, int32_t(901 + i));
        EXPECT_EQ((std::vector<float>(records[i].m_LightmapST, records[i].m_LightmapST + 4)),
                  (std::vector<float>{0.5f, 0.25f, float(i + 1) / 4.0f, 0.5f}));
        EXPECT_EQ((std::vector<float>(records[i].m_TextureST, records[i].m_TextureST + 4)),
                  (std::vector<float>{1, 1, 0, 0}));
    }
    Hash128 unknown;
    unknown.bytes[0] = 9;
    EXPECT_TRUE(MetaPassRenderersOf(unknown).empty());
    SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
    Object::DestroyAndFree(settings);
}
} // namespace
