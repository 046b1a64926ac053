#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Camera/Lighting/LightShaderSetup.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/ForwardLightsBlock.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace
{
constexpr float kPi = 3.14159265358979323846f;

int32_t VectorIndex(const char* name)
{
    int32_t index = -1;
    EXPECT_TRUE(FindBuiltinVectorParam(name, &index)) << name;
    return index;
}

int32_t MatrixIndex(const char* name)
{
    int32_t index = -1;
    EXPECT_TRUE(FindBuiltinMatrixParam(name, &index)) << name;
    return index;
}

void ExpectVector(const Vector4f& v, float x, float y, float z, float w)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
    EXPECT_NEAR(v.w, w, 1e-5f);
}

bool Keyword(const GlobalShaderState& state, const char* name)
{
    return state.keywords.Test(ShaderKeywordRegistry::GetOrRegister(name));
}

// A forward lights block with its light pointers right behind it, as the loop's buffer holds them.
struct BlockWithLights
{
    ForwardLightsBlock block = {};
    const VisibleLight* lights[ForwardLightsBlock::kMaxVertexLitLights] = {};
};
static_assert(offsetof(BlockWithLights, lights) == sizeof(ForwardLightsBlock));

class LightShaderSetupTest : public testing::Test
{
protected:
    SharedLightData& NewLight(LightType type, const Vector3f& position, float range = 10.0f)
    {
        m_Data.push_back(std::make_unique<SharedLightData>(kMemDefault));
        SharedLightData& light = *m_Data.back();
        light.m_Type = type;
        light.m_Range = range;
        light.m_Color = ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f);
        light.m_LocalToWorld.MakeTranslation(position);
        light.m_WorldToLocal.MakeTranslation(Vector3f(-position.x, -position.y, -position.z));
        light.Precalc();
        return light;
    }
    VisibleLight& Visible(SharedLightData& light, float fade = 1.0f)
    {
        m_Visible.push_back(std::make_unique<VisibleLight>());
        VisibleLight& record = *m_Visible.back();
        record.light = &light;
        record.lightType = light.m_Type;
        record.fade = fade;
        return record;
    }
    const Vector4f& Vec(const char* name, int slot = 0) { return m_Builtins.vectors[VectorIndex(name) + slot]; }

    std::vector<std::unique_ptr<SharedLightData>> m_Data;
    std::vector<std::unique_ptr<VisibleLight>> m_Visible;
    BuiltinShaderParamValues m_Builtins;
    GlobalShaderState m_State;
    ShaderTextureInfo m_Spot = []
    {
        ShaderTextureInfo info;
        info.textureId = 71;
        return info;
    }();
    ShaderTextureInfo m_Point = []
    {
        ShaderTextureInfo info;
        info.textureId = 72;
        return info;
    }();
};

TEST_F(LightShaderSetupTest, WorldToLightProjectsSpotsOntoTheirCookieAndScalesPointsByRange)
{
    SharedLightData& spot = NewLight(kLightSpot, Vector3f(0.0f, 0.0f, 0.0f));
    Matrix4x4f m;
    ASSERT_TRUE(ComputeWorldToLightMatrix(spot, m));
    Vector4f p(0.0f, 0.0f, 10.0f, 1.0f);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3) * p.w;
    EXPECT_NEAR(w, 2.0f * std::tan(15.0f * kPi / 180.0f), 1e-5f);
    EXPECT_NEAR(m.Get(0, 0) * p.x + m.Get(0, 2) * p.z + m.Get(0, 3), 0.0f, 1e-6f);
    EXPECT_NEAR(m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3), 0.0f, 1e-6f);

    SharedLightData& point = NewLight(kLightPoint, Vector3f(1.0f, 2.0f, 3.0f), 4.0f);
    ASSERT_TRUE(ComputeWorldToLightMatrix(point, m));
    EXPECT_FLOAT_EQ(m.Get(0, 0), 0.25f);
    EXPECT_FLOAT_EQ(m.Get(0, 3), -0.25f);
    EXPECT_FLOAT_EQ(m.Get(2, 3), -0.75f);

    SharedLightData& sun = NewLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f));
    Matrix4x4f untouched;
    untouched.MakeScale(Vector3f(7.0f, 7.0f, 7.0f));
    Matrix4x4f out = untouched;
    EXPECT_FALSE(ComputeWorldToLightMatrix(sun, out));
    EXPECT_EQ(out.Get(0, 0), 7.0f);
    sun.m_HasCookie = true;
    sun.m_CookieSize = 4.0f;
    ASSERT_TRUE(ComputeWorldToLightMatrix(sun, out));
    EXPECT_FLOAT_EQ(out.Get(0, 0), 0.25f);
    EXPECT_FLOAT_EQ(out.Get(0, 3), 0.5f);
    EXPECT_FLOAT_EQ(out.Get(2, 2), 0.0f);
}

TEST_F(LightShaderSetupTest, KeywordsFollowTheTypeAndTheCookie)
{
    const struct
    {
        LightType type;
        bool cookie;
        const char* keyword;
    } cases[] = {
        {kLightSpot, false, "SPOT"},
        {kLightSpot, true, "SPOT"},
        {kLightDirectional, false, "DIRECTIONAL"},
        {kLightDirectional, true, "DIRECTIONAL_COOKIE"},
        {kLightPoint, false, "POINT"},
        {kLightPoint, true, "POINT_COOKIE"},
        {kLightArea, false, nullptr},
    };
    const char* const all[] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE"};
    for (const auto& c : cases)
    {
        SharedLightData& light = NewLight(c.type, Vector3f(0.0f, 0.0f, 0.0f));
        light.m_HasCookie = c.cookie;
        for (const char* name : all)
            m_State.keywords.Set(ShaderKeywordRegistry::GetOrRegister(name));
        SetLightKeywords(light, m_State.keywords);
        for (const char* name : all)
            EXPECT_EQ(Keyword(m_State, name), c.keyword != nullptr && std::string(name) == c.keyword)
                << name << " for type " << c.type << (c.cookie ? " with a cookie" : "");
    }
}

TEST_F(LightShaderSetupTest, ColourIsFadedAndTheTextureIsTheCookieOrTheTypesFallback)
{
    const int32_t texture = FastPropertyName::IdFromName("_LightTexture0");
    const auto bound = [&]
    {
        const int32_t position = m_State.properties.Find(kShaderPropTexture, texture);
        return position < 0 ? -1 : m_State.properties.TextureAt(position).words[0];
    };
    ShaderTextureInfo cookie;
    cookie.textureId = 90;

    SharedLightData& point = NewLight(kLightPoint, Vector3f(0.0f, 0.0f, 0.0f));
    point.m_Intensity = 2.0f;
    point.Precalc();
    SetLightColorAndTexture(point, m_Builtins, m_State, cookie, m_Spot, m_Point, 0.5f);
    ExpectVector(Vec("_LightColor0"), 1.0f, 0.5f, 0.25f, 1.0f);
    EXPECT_EQ(bound(), 72);
    point.m_HasCookie = true;
    SetLightColorAndTexture(point, m_Builtins, m_State, cookie, m_Spot, m_Point, 1.0f);
    EXPECT_EQ(bound(), 90);

    SetLightColorAndTexture(NewLight(kLightSpot, Vector3f(0.0f, 0.0f, 0.0f)), m_Builtins, m_State, cookie, m_Spot,
                            m_Point, 1.0f);
    EXPECT_EQ(bound(), 71);
    // A directional light without a cookie leaves the previous light's texture.
    SetLightColorAndTexture(NewLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f)), m_Builtins, m_State, cookie,
                            m_Spot, m_Point, 1.0f);
    EXPECT_EQ(bound(), 71);
}

TEST_F(LightShaderSetupTest, BasePassFillsUnusedVertexSlotsAndKeepsValuesWithoutVertexLights)
{
    SharedLightData& a = NewLight(kLightPoint, Vector3f(1.0f, 2.0f, 3.0f), 5.0f);
    SharedLightData& b = NewLight(kLightPoint, Vector3f(4.0f, 5.0f, 6.0f), 10.0f);
    BlockWithLights two;
    two.block.vertexCount = 2;
    two.block.additiveFade = 1.0f;
    two.block.vertexFade = 0.5f;
    two.block.mainLightOcclusion = 1.0f;
    two.lights[0] = &Visible(a);
    two.lights[1] = &Visible(b);
    SetupForwardBaseLights(two.block, m_Builtins, m_State, m_Spot, m_Point);
    ExpectVector(Vec("tessaly_4LightPosX0"), 1.0f, 4.0f, 0.0f, 0.0f);
    ExpectVector(Vec("tessaly_4LightPosZ0"), 3.0f, 6.0f, 0.0f, 0.0f);
    ExpectVector(Vec("tessaly_4LightAtten0"), 1.0f, 0.25f, 1.0f, 1.0f);
    ExpectVector(Vec("tessaly_LightColor0", 0), 1.0f, 0.5f, 0.25f, 1.0f);
    // The last vertex light takes the vertex fade.
    ExpectVector(Vec("tessaly_LightColor0", 1), 0.5f, 0.25f, 0.125f, 0.5f);
    ExpectVector(Vec("tessaly_LightColor0", 2), 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectVector(Vec("tessaly_LightColor0", 3), 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Keyword(m_State, "VERTEXLIGHT_ON"));
    // Without a main light its position and colour are zero.
    ExpectVector(Vec("_WorldSpaceLightPos0"), 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectVector(Vec("_LightColor0"), 0.0f, 0.0f, 0.0f, 0.0f);

    BlockWithLights none;
    none.block.additiveFade = none.block.vertexFade = none.block.mainLightOcclusion = 1.0f;
    SetupForwardBaseLights(none.block, m_Builtins, m_State, m_Spot, m_Point);
    EXPECT_FALSE(Keyword(m_State, "VERTEXLIGHT_ON"));
    ExpectVector(Vec("tessaly_4LightPosX0"), 1.0f, 4.0f, 0.0f, 0.0f);
}

TEST_F(LightShaderSetupTest, BasePassMainLightComesFromBehindItsForwardAxis)
{
    SharedLightData& sun = NewLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f));
    // Forward along -y: the light shines down.
    sun.m_LocalToWorld.MakeFromAxes(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f),
                                    Vector3f(0.0f, -1.0f, 0.0f));
    sun.Precalc();
    BlockWithLights with;
    with.block.additiveFade = with.block.vertexFade = 1.0f;
    with.block.mainLightOcclusion = 0.5f;
    with.block.mainLight = &Visible(sun);
    SetupForwardBaseLights(with.block, m_Builtins, m_State, m_Spot, m_Point);
    ExpectVector(Vec("_WorldSpaceLightPos0"), 0.0f, 1.0f, 0.0f, 0.0f);
    ExpectVector(Vec("_LightColor0"), 0.5f, 0.25f, 0.125f, 0.5f);
    EXPECT_TRUE(Keyword(m_State, "DIRECTIONAL"));
}

TEST_F(LightShaderSetupTest, AdditiveLightsSetTheirPositionMatrixAndKeyword)
{
    SharedLightData& point = NewLight(kLightPoint, Vector3f(1.0f, 2.0f, 3.0f), 2.0f);
    SetupForwardAddLight(point, m_Builtins, m_State, ShaderTextureInfo(), m_Spot, m_Point, 0.25f);
    ExpectVector(Vec("_WorldSpaceLightPos0"), 1.0f, 2.0f, 3.0f, 1.0f);
    EXPECT_FLOAT_EQ(m_Builtins.matrices[MatrixIndex("tessaly_WorldToLight")].Get(0, 0), 0.5f);
    ExpectVector(Vec("_LightColor0"), 0.25f, 0.125f, 0.0625f, 0.25f);
    EXPECT_TRUE(Keyword(m_State, "POINT"));
}

TEST_F(LightShaderSetupTest, VertexLightsAreInViewSpaceWithTheirKeyword)
{
    Matrix4x4f& view = m_Builtins.matrices[MatrixIndex("tessaly_MatrixV")];
    view.MakeTranslation(Vector3f(0.0f, 0.0f, -5.0f));
    SharedLightData& sun = NewLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f));
    const VisibleLight* only[1] = {&Visible(sun, 0.5f)};
    SetupVertexLitPassLights(1, only, m_Builtins, m_State);
    for (const char* name : {"SPOT", "POINT", "DIRECTIONAL"})
        EXPECT_FALSE(Keyword(m_State, name)) << name;
    ExpectVector(Vec("tessaly_LightPosition0", 0), 0.0f, 0.0f, -1.0f, 0.0f);
    // Faded colour, alpha 1.
    ExpectVector(Vec("tessaly_LightColor0", 0), 0.5f, 0.25f, 0.125f, 1.0f);
    ExpectVector(Vec("tessaly_LightColor0", 1), 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectVector(Vec("tessaly_LightPosition0", 7), 0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Vec("tessaly_VertexLightParams").x, 1.0f);

    SharedLightData& point = NewLight(kLightPoint, Vector3f(1.0f, 0.0f, 0.0f), 10.0f);
    SharedLightData& spot = NewLight(kLightSpot, Vector3f(0.0f, 1.0f, 0.0f), 10.0f);
    const VisibleLight* both[2] = {&Visible(point), &Visible(spot)};
    SetupVertexLitPassLights(2, both, m_Builtins, m_State);
    EXPECT_TRUE(Keyword(m_State, "SPOT"));
    EXPECT_FALSE(Keyword(m_State, "POINT"));
    ExpectVector(Vec("tessaly_LightPosition0", 0), 1.0f, 0.0f, -5.0f, 1.0f);
    ExpectVector(Vec("tessaly_LightAtten0", 0), -1.0f, 1.0f, 0.25f, 100.0f);
    const float outer = std::cos(15.0f * kPi / 180.0f);
    const float k = 1.0f / (std::cos(7.5f * kPi / 180.0f) - outer);
    ExpectVector(Vec("tessaly_LightAtten0", 1), outer, k, 0.25f, 100.0f);
    ExpectVector(Vec("tessaly_SpotDirection0", 1), 0.0f, 0.0f, -1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Vec("tessaly_VertexLightParams").x, 2.0f);

    SetupVertexLights(0, nullptr, m_Builtins, m_State);
    EXPECT_FALSE(Keyword(m_State, "SPOT"));
    ExpectVector(Vec("tessaly_LightColor0", 0), 0.0f, 0.0f, 0.0f, 0.0f);
}
} // namespace
