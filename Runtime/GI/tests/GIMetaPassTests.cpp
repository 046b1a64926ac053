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
