#include <gtest/gtest.h>

#include <array>

#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/PixelMatrix.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/GfxDevice/WorldClipPlanes.h"
#include "Runtime/GfxDevice/tests/MatrixTestHelpers.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

namespace
{
using namespace matrixtests;

// Clip-space x and y of a point under the device's projection and view.
Vector4f Clip(const GfxDevice& device, float x, float y, float z)
{
    const Matrix4x4f m = Product(device.GetProjectionMatrix(), device.GetViewMatrix());
    const float in[4] = {x, y, z, 1.0f};
    float out[4] = {};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r] += m.Get(r, c) * in[c];
    return Vector4f(out[0] / out[3], out[1] / out[3], out[2] / out[3], out[3]);
}

class MinusOneToOneDepth : public testing::Test
{
protected:
    void SetUp() override { GraphicsCapsInstance()->usesMinusOneToOneDepth = true; }
    void TearDown() override { *GraphicsCapsInstance() = GraphicsCaps(); }
};
} // namespace

TEST(RectToPixelRect, CornersRoundAndFarEdgesClampAtZero)
{
    struct Case
    {
        Rectf rect;
        RectInt expected;
    };
    const Case cases[] = {
        {Rectf(10.5f, 0.4f, 99.4f, 50.2f), {11, 0, 99, 51}},
        {Rectf(0.0f, 0.0f, 128.0f, 128.0f), {0, 0, 128, 128}},
        {Rectf(-2.7f, -0.6f, 1.0f, 0.2f), {-3, -1, 3, 1}},
        {Rectf(64.0f, 0.0f, 0.0f, 0.0f), {64, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const RectInt r = RectToPixelRect(c.rect);
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST_F(MinusOneToOneDepth, TheUnitAndPixelProjectionsMapTheirRectangleOntoClipSpace)
{
    TestGfxDevice device;
    device.RecordViewMatrix(Translation(5, 5, 5));
    UnitOrthoProjection::Load(device);
    ExpectMatrix(device.GetViewMatrix(), Matrix4x4f::identity);
    for (const auto& [x, y, cx, cy] : {std::array<float, 4>{0, 0, -1, -1}, {1, 1, 1, 1}, {0.25f, 0.75f, -0.5f, 0.5f}})
    {
        const Vector4f c = Clip(device, x, y, 0.0f);
        EXPECT_FLOAT_EQ(c.x, cx);
        EXPECT_FLOAT_EQ(c.y, cy);
    }

    device.RecordViewMatrix(Translation(1, 0, 0));
    LoadPixelMatrix(Rectf(10, 20, 100, 50), device, false);
    ExpectMatrix(device.GetViewMatrix(), Translation(1, 0, 0));
    LoadPixelMatrix(Rectf(10, 20, 100, 50), device, true);
    ExpectMatrix(device.GetViewMatrix(), Matrix4x4f::identity);
    const Vector4f lowCorner = Clip(device, 10, 20, 0);
    const Vector4f highCorner = Clip(device, 110, 70, 0);
    EXPECT_FLOAT_EQ(lowCorner.x, -1.0f);
    EXPECT_FLOAT_EQ(lowCorner.y, -1.0f);
    EXPECT_FLOAT_EQ(highCorner.x, 1.0f);
    EXPECT_FLOAT_EQ(highCorner.y, 1.0f);
    // Depth -1 to 100, seen down -z.
    EXPECT_NEAR(Clip(device, 10, 20, 1.0f).z, -1.0f, 1e-6f);
    EXPECT_NEAR(Clip(device, 10, 20, -100.0f).z, 1.0f, 1e-6f);
}

TEST_F(MinusOneToOneDepth, RestoringPutsBackWhatWasCapturedAndItsClipPlanes)
{
    TestGfxDevice device;
    Matrix4x4f projection;
    projection.MakePerspective(90.0f, 1.0f, 1.0f, 10.0f);
    device.RecordProjectionMatrix(projection);
    device.RecordViewMatrix(Translation(0, 0, -3));
    device.RecordWorldMatrix(Translation(4, 0, 0));
    const GfxMatrixState saved = GfxMatrixState::Capture(device);

    UnitOrthoProjection::Load(device, 0.0f, 50.0f);
    device.RecordWorldMatrix(Translation(0, 9, 0));
    saved.Restore(device);
    ExpectMatrix(device.GetProjectionMatrix(), projection);
    ExpectMatrix(device.GetViewMatrix(), Translation(0, 0, -3));
    ExpectMatrix(device.GetWorldMatrix(), Translation(4, 0, 0));

    // The camera sits at z = 3 looking down -z with a 90 degree cone: the near plane is z = 2, the far
    // z = -7, the left plane x = z - 3 (normal (1, 0, -1)/sqrt 2).
    const Vector4f* planes = &device.GetBuiltinParamValues().vectors[kShaderVecCameraWorldClipPlanes0];
    const float h = 0.70710678f;
    const float expected[6][4] = {{h, 0, -h, 3 * h},  {-h, 0, -h, 3 * h}, {0, h, -h, 3 * h},
                                  {0, -h, -h, 3 * h}, {0, 0, -1, 2},      {0, 0, 1, 7}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(planes[i].x, expected[i][0], 1e-5f);
        EXPECT_NEAR(planes[i].y, expected[i][1], 1e-5f);
        EXPECT_NEAR(planes[i].z, expected[i][2], 1e-5f);
        EXPECT_NEAR(planes[i].w, expected[i][3], 1e-4f);
    }
}
