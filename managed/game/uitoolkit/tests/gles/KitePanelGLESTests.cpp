#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Shaders/Shader.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tests/FlatQuadWidget.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tests/gles/ToolkitGLESTest.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

struct Rgb
{
    double r, g, b;
};

// The camera's clear colour, 51 in every channel.
constexpr Rgb kClear{0.2, 0.2, 0.2};

// A panel at the origin seen by an orthographic camera over the whole 80 × 120 main target, so that world
// (x, y) lies over pixel (x + 40, y + 60); the toolkit's shaders are those the content tool wrote.
class KitePanelGLESTest : public ToolkitGLESTest
{
protected:
    KitePanelGLESTest() : ToolkitGLESTest({"Kite-Plain", "Kite-Plain1", "Kite-Plain2", "Kite-PlainMaskClip"})
    {
        AddMainTargetCamera(float(kClear.r), float(kClear.g), float(kClear.b));
        panel = MakeWith<KitePanel>("panel");
    }

    FlatQuadWidget* Quad(const char* name, int32_t depth, int32_t width, int32_t height, Color color)
    {
        FlatQuadWidget* widget = MakeWith<FlatQuadWidget>(name, panel->GetGameObject());
        widget->SetDimensions(width, height);
        widget->SetDepth(depth);
        widget->SetColor(color);
        return widget;
    }

    static void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, Rgb expected, double tolerance)
    {
        const uint8_t* at = &pixels[size_t(y * kWidth + x) * 4];
        const double want[3] = {expected.r * 255.0, expected.g * 255.0, expected.b * 255.0};
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_LE(std::fabs(at[channel] - want[channel]), tolerance)
                << "pixel (" << x << ", " << y << ") channel " << channel << " is " << int(at[channel]) << ", not "
                << want[channel];
    }

    // Along the row through world y = 0.5, a 40 × 40 clip box about the origin over a white quad: the clip
    // factor of a pixel at world x is the box's half size (20) less |x|, over the softness; a hard edge
    // multiplies by 1000 instead. Above and below the box the clear colour stays as it was.
    static void ExpectClippedRow(const std::vector<uint8_t>& pixels, float softness, double tolerance)
    {
        const double hardness = softness > 0.0f ? 20.0 / softness : 1000.0;
        for (int x = 0; x < kWidth; ++x)
        {
            const double wx = x - 40 + 0.5;
            const double across = (1.0 - std::fabs(wx) / 20.0) * hardness;
            const double along = (1.0 - 0.5 / 20.0) * hardness;
            const double factor = std::clamp(std::min(across, along), 0.0, 1.0);
            const Rgb blended{factor + (1.0 - factor) * kClear.r, factor + (1.0 - factor) * kClear.g,
                              factor + (1.0 - factor) * kClear.b};
            ExpectPixel(pixels, x, 60, blended, tolerance);
        }
        ExpectPixel(pixels, 40, 60 + 25, kClear, 0.0);
        ExpectPixel(pixels, 40, 60 - 25, kClear, 0.0);
    }

    KitePanel* panel = nullptr;
};

TEST_F(KitePanelGLESTest, APlainQuadCoversItsRectangleInItsColourExactly)
{
    Quad("quad", 1, 20, 10, Color(1.0f, 0.2f, 0.6f, 1.0f));
    const std::vector<uint8_t> pixels = Frame();
    // The quad spans world [-10, 10) × [-5, 5), pixels [30, 50) × [55, 65).
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const bool inside = x >= 30 && x < 50 && y >= 55 && y < 65;
            ExpectPixel(pixels, x, y, inside ? Rgb{1.0, 0.2, 0.6} : kClear, 0.0);
        }
    }
}

TEST_F(KitePanelGLESTest, AQuadFirstDrawnOffScreenIsDrawnWhereItIsNow)
{
    // The camera culls a draw call by its mesh's bounds, which must follow the quad: a quad moved within
    // its draw call, or drawn again by a draw call back from the pool with as many vertices as before.
    struct Case
    {
        const char* what;
        bool alwaysVisible;
        bool pooled;
    };
    for (const Case& c :
         {Case{"moved", false, false}, Case{"pooled", false, true}, Case{"pooled, always visible", true, true}})
    {
        SCOPED_TRACE(c.what);
        panel->alwaysVisible = c.alwaysVisible;
        FlatQuadWidget* quad = Quad("quad", 1, 10, 10, Color(1.0f, 0.2f, 0.6f, 1.0f));
        quad->GetCachedTransform()->SetLocalPosition(Vector3(200.0f, 0.0f, 0.0f));
        ExpectPixel(Frame(), 40, 60, kClear, 0.0);
        ASSERT_EQ(panel->drawCalls->count, 1);
        if (c.pooled)
        {
            TessalyEngine::Object::DestroyImmediate(quad->GetGameObject());
            EXPECT_EQ(Frame().size(), size_t(kWidth * kHeight * 4));
            ASSERT_EQ(UIDrawCall::pooledList->count, 1);
            quad = Quad("again", 1, 10, 10, Color(1.0f, 0.2f, 0.6f, 1.0f));
        }
        else
        {
            quad->GetCachedTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        }
        ExpectPixel(Frame(), 40, 60, Rgb{1.0, 0.2, 0.6}, 0.0);
        TessalyEngine::Object::DestroyImmediate(quad->GetGameObject());
    }
}

TEST_F(KitePanelGLESTest, ASoftClippingPanelCutsAtItsClipEdgeAndRampsOverItsSoftness)
{
    struct Case
    {
        float softness;
        double tolerance;
    };
    for (const Case& c : {Case{0.0f, 0.0}, Case{10.0f, 2.0}})
    {
        SCOPED_TRACE(c.softness);
        panel->clipping = KitePanel::kSoftClip;
        panel->clipSoftness = TessalyEngine::Vector2(c.softness, c.softness);
        panel->SetClipRegion(Vector4(0.0f, 0.0f, 40.0f, 40.0f));
        FlatQuadWidget* quad = Quad("quad", 1, 60, 60, Color(1.0f, 1.0f, 1.0f, 1.0f));
        ExpectClippedRow(Frame(), c.softness, c.tolerance);
        TessalyEngine::Object::DestroyImmediate(quad->GetGameObject());
    }
}

TEST_F(KitePanelGLESTest, WithoutClipVariantsOneClippingPanelDrawsThroughTheLegacyClip)
{
    UseShaders({ReadAsset("Kite-Plain"), ReadAsset("Kite-PlainLegacyClip")});
    panel->clipping = KitePanel::kSoftClip;
    panel->clipSoftness = TessalyEngine::Vector2(10.0f, 10.0f);
    panel->SetClipRegion(Vector4(0.0f, 0.0f, 40.0f, 40.0f));
    Quad("quad", 1, 60, 60, Color(1.0f, 1.0f, 1.0f, 1.0f));
    ExpectClippedRow(Frame(), 10.0f, 2.0);
    ASSERT_EQ(panel->drawCalls->count, 1);
    EXPECT_EQ(panel->drawCalls->GetAt(0)->GetGeneratedMaterial()->GetShader()->GetName()->ToUTF8(),
              "Kite/Plain (Legacy Clip)");
}

TEST_F(KitePanelGLESTest, NestedClippingPanelsCombineTheirClipsWithTheOuterTurnedAboutZ)
{
    // The outer panel clips to 40 × 40 turned by 45 degrees; the inner one, turned back so that it lies
    // square on the screen, to 60 × 20. Both edges are hard.
    panel->clipping = KitePanel::kSoftClip;
    panel->SetClipRegion(Vector4(0.0f, 0.0f, 40.0f, 40.0f));
    panel->GetCachedTransform()->SetLocalRotation(TessalyEngine::Quaternion::FromEuler(0.0f, 0.0f, 45.0f));
    auto* inner = MakeWith<KitePanel>("inner", panel->GetGameObject());
    inner->GetCachedTransform()->SetLocalRotation(TessalyEngine::Quaternion::FromEuler(0.0f, 0.0f, -45.0f));
    inner->clipping = KitePanel::kSoftClip;
    inner->SetClipRegion(Vector4(0.0f, 0.0f, 60.0f, 20.0f));
    FlatQuadWidget* quad = MakeWith<FlatQuadWidget>("quad", inner->GetGameObject());
    quad->SetDimensions(80, 80);
    quad->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    const std::vector<uint8_t> pixels = Frame();

    const auto factor = [](double x, double y, double halfWidth, double halfHeight)
    {
        return std::clamp(std::min((1.0 - std::fabs(x) / halfWidth), (1.0 - std::fabs(y) / halfHeight)) * 1000.0, 0.0,
                          1.0);
    };
    const double turn = -45.0 * 3.14159265358979323846 / 180.0;
    int inside = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const double wx = x - 40 + 0.5, wy = y - 60 + 0.5;
            const double ox = wx * std::cos(turn) - wy * std::sin(turn), oy = wx * std::sin(turn) + wy * std::cos(turn);
            const double f = factor(wx, wy, 30.0, 10.0) * factor(ox, oy, 20.0, 20.0);
            inside += f > 0.5;
            ExpectPixel(pixels, x, y, Rgb{f + (1.0 - f) * kClear.r, f + (1.0 - f) * kClear.g, f + (1.0 - f) * kClear.b},
                        2.0);
        }
    }
    // The turned square cuts the corners off the inner strip, which each clip alone would keep.
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, 60 * 20);
}

TEST_F(KitePanelGLESTest, AMaskClippingPanelScalesItsWidgetsByTheMasksAlpha)
{
    // A 2 × 2 mask over the 40 × 40 clip box, one alpha a quadrant, read unfiltered.
    auto* mask = pravix::New<TessalyEngine::Texture2D>(2, 2).Get();
    mask->SetFilterMode(TessalyEngine::kFilterModePoint);
    mask->SetWrapMode(TessalyEngine::kTextureWrapModeClamp);
    const double alphas[2][2] = {{1.0, 0.6}, {0.2, 0.0}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            mask->SetPixel(column, row, Color(1.0f, 1.0f, 1.0f, float(alphas[row][column])));
    mask->Apply();
    panel->clipping = KitePanel::kTextureMask;
    panel->clipTexture = mask;
    panel->SetClipRegion(Vector4(0.0f, 0.0f, 40.0f, 40.0f));
    Quad("quad", 1, 40, 40, Color(1.0f, 0.2f, 0.6f, 1.0f));
    const std::vector<uint8_t> pixels = Frame();
    for (int row = 0; row < 2; ++row)
    {
        for (int column = 0; column < 2; ++column)
        {
            SCOPED_TRACE(testing::Message() << "quadrant " << column << ", " << row);
            const double a = alphas[row][column];
            // The middle of the quadrant, 10 pixels in from the box's centre each way.
            ExpectPixel(pixels, 40 + (column == 0 ? -10 : 10), 60 + (row == 0 ? -10 : 10),
                        Rgb{a + (1.0 - a) * kClear.r, 0.2 * a + (1.0 - a) * kClear.g, 0.6 * a + (1.0 - a) * kClear.b},
                        1.0);
        }
    }
}

TEST_F(KitePanelGLESTest, OverlappingWidgetsBlendInTheirDepthOrder)
{
    struct Case
    {
        const char* what;
        bool ownTexture;
    };
    // In one draw call the depth orders the quads; with a texture of its own the front widget is a second
    // draw call, one render queue later.
    for (const Case& c : {Case{"one draw call", false}, Case{"two draw calls", true}})
    {
        SCOPED_TRACE(c.what);
        FlatQuadWidget* back = Quad("back", 1, 20, 20, Color(1.0f, 0.0f, 0.0f, 1.0f));
        FlatQuadWidget* front = Quad("front", 2, 20, 20, Color(0.0f, 0.0f, 1.0f, 0.5f));
        if (c.ownTexture)
        {
            auto* white = pravix::New<TessalyEngine::Texture2D>(1, 1).Get();
            white->SetPixel(0, 0, Color(1.0f, 1.0f, 1.0f, 1.0f));
            white->Apply();
            front->texture = white;
        }
        // Half blue over red: the vertex alpha is 128 / 255.
        const double a = 128.0 / 255.0;
        ExpectPixel(Frame(), 40, 60, Rgb{1.0 - a, 0.0, a}, 1.0);
        EXPECT_EQ(panel->drawCalls->count, c.ownTexture ? 2 : 1);

        back->SetDepth(3);
        EXPECT_EQ(panel->widgets->GetAt(1).Get(), back);
        ExpectPixel(Frame(), 40, 60, Rgb{1.0, 0.0, 0.0}, 0.0);
        TessalyEngine::Object::DestroyImmediate(back->GetGameObject());
        TessalyEngine::Object::DestroyImmediate(front->GetGameObject());
    }
}
} // namespace
} // namespace Game
