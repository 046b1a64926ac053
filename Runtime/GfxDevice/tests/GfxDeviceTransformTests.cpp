#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/MatrixTestHelpers.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

namespace
{
using namespace matrixtests;

class CapsScope
{
public:
    CapsScope(bool minusOneToOne, bool reversed)
    {
        GraphicsCapsInstance()->usesMinusOneToOneDepth = minusOneToOne;
        GraphicsCapsInstance()->usesReversedDepth = reversed;
    }
    ~CapsScope() { *GraphicsCapsInstance() = GraphicsCaps(); }
};

const float kProjection[4][4] = {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, 5, 7}, {0, 0, -1, 0}};
} // namespace

// The device forms its projection by the clip-space convention of the capability record.
TEST(GfxDeviceTransforms, RecordingTheProjectionKeepsItAsPassedAndStoresItsDeviceForm)
{
    struct Case
    {
        const char* name;
        bool minusOneToOne;
        bool reversed;
        float rows[4][4];
    };
    const Case cases[] = {
        {"-1..1", true, false, {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, 5, 7}, {0, 0, -1, 0}}},
        {"0..1", false, false, {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, 2, 3.5f}, {0, 0, -1, 0}}},
        {"reversed", false, true, {{2, 0, 0, 0.5f}, {0, 3, 0, 0.25f}, {0, 0, -3, -3.5f}, {0, 0, -1, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CapsScope caps(c.minusOneToOne, c.reversed);
        TestGfxDevice device;
        Matrix4x4f m = FromRows(kProjection);
        device.ComputeDeviceProjection(m, c.minusOneToOne, false);
        ExpectMatrix(m, FromRows(c.rows));

        device.RecordProjectionMatrix(FromRows(kProjection));
        ExpectMatrix(device.GetProjectionMatrix(), FromRows(kProjection));
        ExpectMatrix(device.GetDeviceProjectionMatrix(), FromRows(c.rows));
        EXPECT_EQ(device.GetTransformDirtyFlags() & 4u, 4u);
    }
}

TEST(GfxDeviceTransforms, FlippingTheProjectionUpdatesTheViewProjectionAtOnce)
{
    CapsScope caps(true, false);
    TestGfxDevice device;
    device.RecordProjectionMatrix(FromRows(kProjection));
    device.RecordViewMatrix(Matrix4x4f::identity);
    device.SetProjectionFlipped(true);
    const float flipped[4][4] = {{2, 0, 0, 0.5f}, {0, -3, 0, -0.25f}, {0, 0, 5, 7}, {0, 0, -1, 0}};
    ExpectMatrix(device.GetBuiltinParamValues().matrices[kShaderMatViewProjection], FromRows(flipped));
    EXPECT_TRUE(device.IsProjectionFlipped());
}

TEST(GfxDeviceTransforms, TheCullFlipFollowsBitTwoOfTheFlags)
{
    TestGfxDevice device;
    TestGfxDevice::Calls().clear();
    device.SetWorldMatrixWithCullFlip(Translation(1, 0, 0), 4);
    device.SetWorldMatrixWithCullFlip(Translation(2, 0, 0), 3);
    EXPECT_EQ(TestGfxDevice::Calls(), (std::vector<std::string>{"CullFlip", "NoCullFlip"}));
    ExpectMatrix(device.GetWorldMatrix(), Translation(2, 0, 0));
}

TEST(GfxDeviceTransforms, CopyStateTakesTheTransformsAndValuesButNotTheMipLevelOrStatistics)
{
    CapsScope caps(true, false);
    TestGfxDevice source;
    source.RecordProjectionMatrix(FromRows(kProjection));
    source.RecordViewMatrix(Translation(0, 0, -3));
    source.RecordWorldMatrix(Translation(4, 0, 0));
    source.GetBuiltinParamValues().vectors[70] = Vector4f{1, 2, 3, 4};
    source.SetProjectionFlipped(true);
    source.SetInvertedCulling(true);
    source.SetForceCullMode(2);
    source.SetDepthBiasOffsets(0.5f, 1.5f);
    RenderTargetSetup setup = SingleTargetSetup(nullptr, nullptr, kLoadActionLoad);
    setup.mipLevel = 3;
    setup.cubeFace = 2;
    setup.depthSlice = 5;
    source.SetRenderTargetsWithSelectors(setup);
    source.GetFrameStats().drawCalls = 9;

    TestGfxDevice copy;
    copy.CopyStateFrom(source);
    ExpectMatrix(copy.GetWorldMatrix(), Translation(4, 0, 0));
    ExpectMatrix(copy.GetProjectionMatrix(), FromRows(kProjection));
    ExpectMatrix(copy.GetDeviceProjectionMatrix(), source.GetDeviceProjectionMatrix());
    ExpectMatrix(copy.GetWorldViewMatrix(), Product(Translation(0, 0, -3), Translation(4, 0, 0)));
    EXPECT_FLOAT_EQ(copy.GetBuiltinParamValues().vectors[70].w, 4.0f);
    EXPECT_TRUE(copy.IsProjectionFlipped());
    EXPECT_TRUE(copy.IsInvertedCulling());
    EXPECT_EQ(copy.GetForcedCullMode(), 2);
    EXPECT_FLOAT_EQ(copy.GetDepthBiasUnitsOffset(), 0.5f);
    EXPECT_FLOAT_EQ(copy.GetDepthBiasFactorOffset(), 1.5f);
    EXPECT_EQ(copy.GetActiveCubeFace(), 2);
    EXPECT_EQ(copy.GetActiveDepthSlice(), 5);
    EXPECT_EQ(copy.GetActiveMipLevel(), 0);
    EXPECT_EQ(copy.GetFrameStats().drawCalls, 0);
}

TEST(GfxDeviceTransforms, TheValueBlockStartsAtZeroWithLightPositionsAtOne)
{
    TestGfxDevice device;
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < kBuiltinVectorCount; ++i)
    {
        const bool lightPosition = i >= 8 && i < 16;
        EXPECT_FLOAT_EQ(values.vectors[i].x, lightPosition ? 1.0f : 0.0f) << i;
        EXPECT_FLOAT_EQ(values.vectors[i].w, 0.0f) << i;
    }
    ExpectMatrix(values.matrices[kBuiltinMatrixCount - 1], Matrix4x4f{});
    const BuiltinTextureRecord& texture = values.textures[kBuiltinTextureCount - 1];
    EXPECT_EQ(std::vector<int32_t>(texture.words, texture.words + 5), (std::vector<int32_t>{0, 0, 1, 0, -1}));
}

TEST(GfxDeviceTransforms, ResetCachedStateForgetsTheCullOverrides)
{
    TestGfxDevice device;
    device.SetInvertedCulling(true);
    device.SetForceCullMode(1);
    device.ResetCachedState();
    EXPECT_FALSE(device.IsInvertedCulling());
    EXPECT_EQ(device.GetForcedCullMode(), -1);
}

namespace
{
class BuiltinNamesTest : public testing::Test
{
protected:
    void SetUp() override { CreateBuiltinParamNames(); }
};
} // namespace

TEST_F(BuiltinNamesTest, NamesAliasesAndArraysResolveToTheirIndices)
{
    enum Kind
    {
        kInstance,
        kVector,
        kMatrix,
        kTexture
    };
    struct Case
    {
        Kind kind;
        const char* name;
        int32_t index; // -1: not found
        int32_t elements;
    };
    const Case cases[] = {
        {kInstance, "glstate_matrix_mvp", 0, 1},
        {kInstance, "_Object2World", 2, 1},
        {kInstance, "_World2Object", 3, 1},
        {kVector, "tessaly_LightColor0", 0, 8},
        {kVector, "tessaly_LightColor3", 3, 1},
        {kVector, "tessaly_LightPosition", 8, 8},
        {kVector, "glstate_light2_position", 10, 1},
        {kVector, "glstate_light3_spotDirection", 19, 1},
        {kVector, "glstate_light1_attenuation", 25, 1},
        {kVector, "_ProjectionParams", 38, 1},
        {kVector, "_ShadowOffsets", 45, 4},
        {kVector, "tessaly_CameraWorldClipPlanes", 85, 6},
        {kVector, "_Time", 70, 1},
        {kVector, "tessaly_StereoEyeIndex", 109, 1},
        {kMatrix, "_World2Shadow2", 8, 1},
        {kMatrix, "tessaly_WorldToShadow", 6, 4},
        {kMatrix, "_LightMatrix0", 15, 1},
        {kMatrix, "tessaly_ProbeVolumeWorldToObject", 18, 1},
        {kTexture, "grey", 4, 1},
        {kTexture, "tessaly_ProbeVolumeSH", 21, 1},
        {kVector, "_Tim", -1, 0},
        {kVector, "_Time0", -1, 0},
        {kMatrix, "", -1, 0},
        {kTexture, "White", -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int32_t index = 1234;
        bool found = false;
        switch (c.kind)
        {
        case kInstance:
            found = FindBuiltinInstanceMatrixParam(c.name, &index);
            break;
        case kVector:
            found = FindBuiltinVectorParam(c.name, &index);
            break;
        case kMatrix:
            found = FindBuiltinMatrixParam(c.name, &index);
            break;
        case kTexture:
            found = FindBuiltinTextureParam(c.name, &index);
            break;
        }
        EXPECT_EQ(found, c.index >= 0);
        EXPECT_EQ(index, c.index >= 0 ? c.index : 1234);
        if (c.index >= 0 && c.kind == kVector)
        {
            EXPECT_EQ(GetBuiltinVectorElementCount(c.index), c.elements);
        }
        if (c.index >= 0 && c.kind == kMatrix)
        {
            EXPECT_EQ(GetBuiltinMatrixElementCount(c.index), c.elements);
        }
    }
    EXPECT_TRUE(FindBuiltinVectorParam("_Time", nullptr));
}

TEST_F(BuiltinNamesTest, NamesByIndexAreCanonicalAndOutOfRangeIsNoninit)
{
    EXPECT_STREQ(GetBuiltinInstanceMatrixName(2), "tessaly_ObjectToWorld");
    EXPECT_STREQ(GetBuiltinVectorName(109), "tessaly_StereoEyeIndex");
    EXPECT_STREQ(GetBuiltinMatrixName(6), "tessaly_WorldToShadow0");
    EXPECT_STREQ(GetBuiltinTextureName(0), "white");
    for (const char* name : {GetBuiltinVectorName(110), GetBuiltinVectorName(-1), GetBuiltinInstanceMatrixName(6),
                             GetBuiltinMatrixName(19), GetBuiltinTextureName(22)})
        EXPECT_STREQ(name, "<noninit>");
    // Every canonical name finds its own index.
    for (int i = 0; i < kBuiltinVectorCount; ++i)
    {
        int32_t index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(GetBuiltinVectorName(i), &index));
        EXPECT_EQ(index, i);
    }
}

TEST_F(BuiltinNamesTest, BindingAnInstanceMatrixWritesItsEntry)
{
    BuiltinMatrixBindingTable table;
    EXPECT_TRUE(BindBuiltinInstanceMatrix(table, "_World2Object", 7, 4, 3, 11, true));
    EXPECT_FALSE(BindBuiltinInstanceMatrix(table, "tessaly_Nothing", 1, 4, 4, 0, false));
    const BuiltinMatrixParam& entry = table.entries[3];
    EXPECT_EQ(entry.index, 7);
    EXPECT_EQ(entry.rowCount, 4);
    EXPECT_EQ(entry.colCount, 3);
    EXPECT_EQ(entry.bufferKey, 11);
    EXPECT_TRUE(entry.packedAsVectors);
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_EQ(table.entries[i].index, -1) << i;
}
