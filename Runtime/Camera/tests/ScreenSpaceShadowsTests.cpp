#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/tests/IntShaderFixture.h"

namespace
{
class ScreenSpaceShadowPassTest : public IntShaderTest
{
protected:
    // A collection shader whose passes after the first carry the filter tags given.
    Shader& CollectionShader(const char* name, std::vector<const char*> filters)
    {
        std::vector<SerializedPass> passes = {Pass("Default", nullptr)};
        for (const char* filter : filters)
        {
            SerializedPass pass = Pass(filter, nullptr);
            Tag(pass.m_State.m_Tags, "ShadowmapFilter", filter);
            passes.push_back(pass);
        }
        return Load(Form(name, {Sub(passes)}));
    }
};

// Soft shadows take "PCF_5x5" unless the projection needs its inverse and the shader has the pass for
// that; hard shadows take pass 0 unless both hold for theirs.
TEST_F(ScreenSpaceShadowPassTest, TheFilterAndTheProjectionPickThePass)
{
    Shader& full = CollectionShader(
        "Full", {"PCF_5x5", "PCF_5x5_FORCE_INV_PROJECTION_IN_PS", "HardShadow_FORCE_INV_PROJECTION_IN_PS"});
    Shader& plain = CollectionShader("Plain", {"PCF_5x5"});
    struct Case
    {
        Shader* shader;
        bool soft;
        bool inverse;
        int32_t pass;
    };
    for (const Case& c : {Case{&full, true, false, 1}, Case{&full, true, true, 2}, Case{&full, false, false, 0},
                          Case{&full, false, true, 3}, Case{&plain, true, true, 1}, Case{&plain, false, true, 0}})
        EXPECT_EQ(ScreenSpaceShadowPass(*c.shader, c.soft, c.inverse), c.pass)
            << c.shader->GetName() << " soft " << c.soft << " inverse " << c.inverse;
}

// One cascade samples without choosing; the scales compare each cascade's texel size with the first's.
TEST_F(ScreenSpaceShadowPassTest, CascadeValuesAndTheSingleCascadeKeyword)
{
    Matrix4x4f matrices[4];
    for (int k = 0; k < 4; ++k)
        matrices[k].MakeScale(Vector3f(1.0f / float(1 << k), 1.0f, 1.0f));
    const float splits[5] = {0.3f, 10.0f, 30.0f, 70.0f, 150.0f};
    const Vector4f spheres[4] = {Vector4f(0, 0, 5, 25), Vector4f(0, 0, 20, 100), Vector4f(0, 0, 50, 400),
                                 Vector4f(0, 0, 110, 1600)};
    const int32_t single = ShaderKeywordRegistry::GetOrRegister("SHADOWS_SINGLE_CASCADE");
    SetCascadedShadowShaderParams(matrices, 1, splits, spheres, Global());
    EXPECT_TRUE(Global().keywords.Test(single));
    SetCascadedShadowShaderParams(matrices, 4, splits, spheres, Global());
    EXPECT_FALSE(Global().keywords.Test(single));

    const BuiltinShaderParamValues& values = static_cast<GfxDeviceBase&>(*GfxDeviceInstance()).GetBuiltinParamValues();
    const auto vector = [&](const char* name)
    {
        FastPropertyName property;
        property.AssignFromName(name);
        return values.vectors[property.BuiltinIndex()];
    };
    EXPECT_EQ(vector("_LightSplitsNear"), Vector4f(0.3f, 10.0f, 30.0f, 70.0f));
    EXPECT_EQ(vector("_LightSplitsFar"), Vector4f(10.0f, 30.0f, 70.0f, 150.0f));
    EXPECT_EQ(vector("tessaly_ShadowSplitSqRadii"), Vector4f(25.0f, 100.0f, 400.0f, 1600.0f));
    const Vector4f scales = vector("tessaly_ShadowCascadeScales");
    EXPECT_FLOAT_EQ(scales.x, 1.0f);
    EXPECT_NEAR(scales.y, 2.0f, 1e-5f);
    EXPECT_NEAR(scales.w, 8.0f, 1e-4f);
    FastPropertyName third;
    third.AssignFromName("tessaly_WorldToShadow3");
    EXPECT_EQ(values.matrices[third.BuiltinIndex()].Get(0, 0), 0.125f);
}

class ScreenSpaceShadowProjectionTest : public CameraTest
{
};

// Only a custom perspective matrix needs positions rebuilt through the inverse projection.
TEST_F(ScreenSpaceShadowProjectionTest, OnlyACustomPerspectiveForcesTheInverseProjection)
{
    EXPECT_FALSE(ScreenSpaceShadowsForceInverseProjection(*m_Camera));
    Matrix4x4f perspective;
    perspective.MakePerspective(50.0f, 2.0f, 0.3f, 100.0f);
    m_Camera->SetProjectionMatrix(perspective);
    EXPECT_TRUE(ScreenSpaceShadowsForceInverseProjection(*m_Camera));
    Matrix4x4f orthographic;
    orthographic.MakeOrthographic(-5.0f, 5.0f, -5.0f, 5.0f, 0.3f, 100.0f);
    m_Camera->SetProjectionMatrix(orthographic);
    EXPECT_FALSE(ScreenSpaceShadowsForceInverseProjection(*m_Camera));
}
} // namespace
