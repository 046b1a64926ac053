#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/BillboardProperties.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace
{
Matrix4x4f ViewWithRows(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    Matrix4x4f m;
    m.MakeIdentity();
    const Vector3f rows[3] = {x, y, z};
    for (int r = 0; r < 3; ++r)
    {
        m.Get(r, 0) = rows[r].x;
        m.Get(r, 1) = rows[r].y;
        m.Get(r, 2) = rows[r].z;
    }
    return m;
}

void ExpectVector(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST(BillboardVectors, ACameraLookingAlongZFacesTheNegativeXTangent)
{
    const BillboardVectors v = ComputeBillboardVectors(ViewWithRows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    ExpectVector(v.tangent, {-1, 0, 0});
    ExpectVector(v.normal, {0, 0, 1});
    EXPECT_FLOAT_EQ(v.angle, 1.5707964f);
}

TEST(BillboardVectors, AnglesStayInsideOneTurn)
{
    // z along -x: T = (0, 0, -1), atan2(0, -1) = pi; z along +x gives T = (0, 0, 1) and 0.
    EXPECT_FLOAT_EQ(ComputeBillboardVectors(ViewWithRows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})).angle, 3.1415927f);
    EXPECT_FLOAT_EQ(ComputeBillboardVectors(ViewWithRows({0, 0, -1}, {0, 1, 0}, {1, 0, 0})).angle, 0.0f);
    // z along -z: T = (1, 0, 0), atan2(-1, 0) = -pi/2, lifted to 3pi/2.
    EXPECT_FLOAT_EQ(ComputeBillboardVectors(ViewWithRows({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})).angle, 4.712389f);
}

TEST(BillboardVectors, LookingStraightDownUsesTheCameraXAxis)
{
    const float s = std::sqrt(0.5f);
    const BillboardVectors v = ComputeBillboardVectors(ViewWithRows({s, 0, s}, {-s, 0, s}, {0, -1, 0}));
    ExpectVector(v.tangent, {s, 0, s});
    ExpectVector(v.normal, {s, 0, -s});
}

class BillboardGlobalsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ShaderKeywordRegistry::Create();
        InitBillboardModule();
    }
    void TearDown() override { ReleaseBillboardModule(); }

    KeywordBitSet keywords;
    BuiltinShaderParamValues builtins;
};

TEST_F(BillboardGlobalsTest, StartUpRegistersTheKeywordAndLayout)
{
    EXPECT_NE(GetBillboardFaceCameraKeyword(), ShaderKeywordRegistry::kNoKeyword);
    EXPECT_STREQ(ShaderKeywordRegistry::GetName(GetBillboardFaceCameraKeyword()), "BILLBOARD_FACE_CAMERA_POS");
    EXPECT_NE(GetBillboardVertexLayout(), nullptr);
}

TEST_F(BillboardGlobalsTest, GlobalsWriteTheKeywordAndThreeVectors)
{
    const float angle =
        SetBillboardShaderGlobals(keywords, builtins, true, ViewWithRows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), {3, 4, 5});
    EXPECT_FLOAT_EQ(angle, 1.5707964f);
    EXPECT_TRUE(keywords.Test(GetBillboardFaceCameraKeyword()));
    const Vector4f& n = builtins.vectors[kShaderVecBillboardNormal];
    const Vector4f& t = builtins.vectors[kShaderVecBillboardTangent];
    const Vector4f& p = builtins.vectors[kShaderVecBillboardCameraParams];
    EXPECT_EQ((std::array{n.x, n.y, n.z, n.w}), (std::array{0.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_EQ((std::array{t.x, t.y, t.z, t.w}), (std::array{-1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ((std::array{p.x, p.y, p.z}), (std::array{3.0f, 4.0f, 5.0f}));
    EXPECT_FLOAT_EQ(p.w, angle);
}

TEST_F(BillboardGlobalsTest, LeavingAShadowPassRestoresTheCameraValuesExactly)
{
    const Matrix4x4f cameraView = ViewWithRows({0.6f, 0, 0.8f}, {0, 1, 0}, {-0.8f, 0, 0.6f});
    SetBillboardShaderGlobals(keywords, builtins, false, cameraView, {1.25f, 2.5f, -7});
    const BuiltinShaderParamValues before = builtins;
    {
        BillboardShaderState scope(keywords, builtins);
        scope.Apply(true, cameraView, {1.25f, 2.5f, -7});
        scope.Apply(false, ViewWithRows({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), {0, 0, 0});
        EXPECT_NE(builtins.vectors[kShaderVecBillboardTangent].x, before.vectors[kShaderVecBillboardTangent].x);
        scope.Apply(true, cameraView, {9, 9, 9});
    }
    EXPECT_FALSE(keywords.Test(GetBillboardFaceCameraKeyword()));
    for (int index : {kShaderVecBillboardNormal, kShaderVecBillboardTangent, kShaderVecBillboardCameraParams})
        EXPECT_EQ(std::memcmp(&builtins.vectors[index], &before.vectors[index], sizeof(Vector4f)), 0) << index;

    // A scope that applies nothing changes nothing on the way out.
    keywords.Set(GetBillboardFaceCameraKeyword());
    {
        BillboardShaderState untouched(keywords, builtins);
        keywords.Reset(GetBillboardFaceCameraKeyword());
    }
    EXPECT_FALSE(keywords.Test(GetBillboardFaceCameraKeyword()));
}
} // namespace
