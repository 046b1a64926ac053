#include <gtest/gtest.h>

#include <vector>

#include "managed/engine/GameObject.h"
#include "managed/engine/RectTransform.h"
#include "managed/ui/canvas/CanvasScaler.h"
#include "managed/ui/tests/AssetFixtures.h"

namespace TessalyEngine::UI::testing
{
namespace
{
class UiCanvasScalerTest : public UiAssetTest
{
protected:
    CanvasScaler* MakeScaler()
    {
        GameObject* object = Make("canvas");
        object->AddComponent<RectTransform>();
        canvas = object->AddComponent<Canvas>();
        return object->AddComponent<CanvasScaler>();
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiCanvasScalerTest, ScreenSizeModesScaleAgainstTheReferenceResolution)
{
    struct Case
    {
        int32_t width, height;
        ScreenMatchMode mode;
        float match;
        float factor;
    };
    const Case cases[] = {
        {1600, 1200, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {1600, 1200, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.0f},
        {1600, 1200, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2.0f},
        {1600, 600, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.4142135f},
        {1600, 600, ScreenMatchMode::MatchWidthOrHeight, 2.0f, 1.0f},
        {1600, 600, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {1600, 600, ScreenMatchMode::Shrink, 0.0f, 2.0f},
    };
    CanvasScaler* scaler = MakeScaler();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    for (const Case& c : cases)
    {
        world.SetScreenSize(c.width, c.height);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        scaler->UpdateScale();
        EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), c.factor)
            << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode) << " match " << c.match;
    }

    world.SetScreenSize(1600, 1200);
    SetTargetDisplay(canvas, 5);
    scaler->SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler->UpdateScale();
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 2.0f) << "a display past the list uses the screen";
}

TEST_F(UiCanvasScalerTest, PhysicalSizeMapsUnitsToTheScreensDensity)
{
    CanvasScaler* scaler = MakeScaler();
    scaler->SetUiScaleMode(ScaleMode::ConstantPhysicalSize);
    world.SetScreenDpi(326.0f);
    scaler->UpdateScale();
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 4.5277777f) << "326 / 72 in points";
    EXPECT_FLOAT_EQ(canvas->GetReferencePixelsPerUnit(), 75.0f) << "100 × 72 / 96";

    world.SetScreenDpi(0.0f);
    scaler->SetPhysicalUnit(PhysicalUnit::Centimeters);
    scaler->UpdateScale();
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 37.795277f) << "the fallback 96 over 2.54";
}

TEST_F(UiCanvasScalerTest, SettersKeepTheirBoundsAndAWorldCanvasUsesTheDynamicDensity)
{
    CanvasScaler* scaler = MakeScaler();
    scaler->SetScaleFactor(0.0f);
    EXPECT_EQ(scaler->GetScaleFactor(), 0.01f);
    scaler->SetDefaultSpriteDPI(0.5f);
    EXPECT_EQ(scaler->GetDefaultSpriteDPI(), 1.0f);
    scaler->SetReferenceResolution(Vector2(0.0f, -0.000001f));
    EXPECT_EQ((std::vector<float>{scaler->GetReferenceResolution().x, scaler->GetReferenceResolution().y}),
              (std::vector<float>{0.00001f, -0.00001f}));

    scaler->SetScaleFactor(3.0f);
    scaler->UpdateScale();
    EXPECT_EQ(canvas->GetScaleFactor(), 3.0f);
    SetRenderMode(canvas, kRenderModeWorldSpace);
    scaler->SetDynamicPixelsPerUnit(4.0f);
    scaler->UpdateScale();
    EXPECT_EQ(canvas->GetScaleFactor(), 4.0f) << "whatever the scale mode";

    scaler->SetEnabled(false);
    EXPECT_EQ((std::vector<float>{canvas->GetScaleFactor(), canvas->GetReferencePixelsPerUnit()}),
              (std::vector<float>{1.0f, 100.0f}));
}
} // namespace
} // namespace TessalyEngine::UI::testing
