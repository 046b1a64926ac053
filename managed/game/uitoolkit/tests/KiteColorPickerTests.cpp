#include <gtest/gtest.h>

#include <vector>

#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/interaction/KiteColorPicker.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/widgets/KiteTexture.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

std::vector<float> Rgba(Color c)
{
    return {c.r, c.g, c.b, c.a};
}

void ExpectColor(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_EQ(actual.a, 1.0f);
}

using KiteColorPickerPalette = UiToolkitTest;

TEST_F(KiteColorPickerPalette, HueRunsAlongXAndBrightnessUpY)
{
    struct Case
    {
        float x, y;
        Color expected;
    };
    for (const Case& c :
         {Case{0.0f, 0.5f, Color(1.0f, 0.0f, 0.0f, 1.0f)}, Case{2.0f / 7.0f, 0.5f, Color(0.0f, 1.0f, 0.0f, 1.0f)},
          Case{4.0f / 7.0f, 0.5f, Color(0.0f, 0.0f, 1.0f, 1.0f)}, Case{1.0f, 0.5f, Color(0.5f, 0.5f, 0.5f, 1.0f)},
          Case{3.0f / 7.0f, 0.0f, Color(0.0f, 0.0f, 0.0f, 1.0f)},
          Case{3.0f / 7.0f, 1.0f, Color(1.0f, 1.0f, 1.0f, 1.0f)}, Case{0.0f, 0.25f, Color(0.5f, 0.0f, 0.0f, 1.0f)},
          Case{0.0f, 0.75f, Color(1.0f, 0.5f, 0.5f, 1.0f)}})
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ExpectColor(KiteColorPicker::ColorAt(c.x, c.y), c.expected);
    }
}

// An 8 × 8 palette centred on the origin under a 200 × 100 event camera: screen (100, 50) is its centre.
class KiteColorPickerTest : public UICameraTest
{
protected:
    KiteColorPickerTest()
    {
        MakeEventCamera("camera", 0.0f)->GetCachedCamera()->SetCullingMask(1);
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
        GameObject* object = MakeBox("picker", Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 4.0f, 1.0f));
        auto* texture = object->AddComponent<KiteTexture>();
        texture->SetWidth(8);
        texture->SetHeight(8);
        picker = object->AddComponent<KiteColorPicker>();
    }

    KiteColorPicker* picker = nullptr;
};

TEST_F(KiteColorPickerTest, SelectingAColourFindsTheNearestTexelAndKeepsTheRequest)
{
    picker->Start();
    ASSERT_NE(picker->GetPalette(), nullptr);
    EXPECT_EQ(picker->GetPalette()->GetWidth(), 8);
    // Started on white: the top row samples y (8 − 2) / 8.
    EXPECT_EQ(picker->GetPosition().y, 0.75f);

    const Color outside(2.0f, -1.0f, 0.0f, 1.0f);
    const Vector2 at = picker->SelectColor(outside);
    // Red first appears in the first column, which samples x −1/8, on the row sampling y 0.5.
    EXPECT_EQ(at.x, -0.125f);
    EXPECT_EQ(at.y, 0.5f);
    EXPECT_EQ(Rgba(picker->pickedColor), Rgba(outside));
}

TEST_F(KiteColorPickerTest, APressPicksUnderThePointerAControllerPressNothingAndAPanMovesByItsDelta)
{
    picker->Start();
    MoveMouse(102.0f, 51.0f);
    Frame(1.50);
    Frame(1.52);
    SetLeftButton(true);
    Frame(1.54);
    // Local (2, 1) on a palette over −4..4.
    EXPECT_FLOAT_EQ(picker->GetPosition().x, 0.75f);
    EXPECT_FLOAT_EQ(picker->GetPosition().y, 0.625f);
    ExpectColor(picker->pickedColor, KiteColorPicker::ColorAt(0.75f, 0.625f));

    UICamera::SetCurrentScheme(UICamera::kControllerScheme);
    picker->pickedColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    picker->OnPress(true);
    EXPECT_EQ(Rgba(picker->pickedColor), Rgba(Color(0.0f, 0.0f, 0.0f, 1.0f)));

    picker->OnPan(Vector2(-0.25f, 0.5f));
    EXPECT_NEAR(picker->GetPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(picker->GetPosition().y, 1.0f) << "clamped";
    ExpectColor(picker->pickedColor, KiteColorPicker::ColorAt(0.5f, 1.0f));
}

TEST_F(KiteColorPickerTest, WithoutAnEventCameraForItsLayerPickingDoesNothing)
{
    picker->GetGameObject()->SetLayer(7);
    picker->Start();
    const Color before = picker->pickedColor;
    const Vector2 position = picker->GetPosition();
    MoveMouse(102.0f, 51.0f);
    Frame(1.50);
    picker->PickAtPointer();
    EXPECT_EQ(Rgba(picker->pickedColor), Rgba(before));
    EXPECT_EQ(picker->GetPosition().x, position.x);
}
} // namespace
} // namespace Game
