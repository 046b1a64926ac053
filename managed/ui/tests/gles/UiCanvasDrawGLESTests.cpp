#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "managed/engine/Texture2D.h"
#include "managed/ui/controls/InputField.h"
#include "managed/ui/graphics/Image.h"
#include "managed/ui/graphics/RawImage.h"
#include "managed/ui/layout/LayoutRebuilder.h"
#include "managed/ui/layout/LinearLayoutGroup.h"
#include "managed/ui/system/EventSystem.h"
#include "managed/ui/tests/gles/UiCanvasDrawFixture.h"

namespace TessalyEngine::UI::testing
{
namespace
{
// A 3 × 3 texture, red corners, green edges and a blue centre, sliced one texel in from each side and
// drawn 10 canvas units per texel: 40 × 30 at (10, 20) keeps 10-unit borders and stretches the centre.
TEST_F(UiCanvasDrawGLES, ASlicedImageKeepsItsBordersAndStretchesItsCentre)
{
    Texture2D* texture = Texels(3, 3, {kRed, kGreen, kRed, kGreen, kBlue, kGreen, kRed, kGreen, kRed});
    auto* image = Place<Image>(10.0f, 20.0f, 40.0f, 30.0f);
    image->SetSprite(MakeSprite(texture, Rect(0.0f, 0.0f, 3.0f, 3.0f), Vector4(1.0f, 1.0f, 1.0f, 1.0f), 10.0f));
    image->SetDrawMode(ImageDrawMode::Sliced);
    Draw();
    ExpectRegion(10, 20, 20, 30, kRed, "lower-left corner");
    ExpectRegion(40, 40, 50, 50, kRed, "upper-right corner");
    ExpectRegion(20, 20, 40, 30, kGreen, "bottom edge");
    ExpectRegion(10, 30, 20, 40, kGreen, "left edge");
    ExpectRegion(20, 30, 40, 40, kBlue, "centre");
    ExpectRegion(0, 0, 80, 20, kBlack, "below");
    ExpectRegion(50, 20, 80, 50, kBlack, "right of it");
}

// A flat red 40² image at (20, 60) filled a quarter turn clockwise from its lower-left corner by half:
// what is left is the triangle above the diagonal. Pixels on the diagonal itself are left out.
TEST_F(UiCanvasDrawGLES, AHalfRadialFillKeepsTheTriangleAboveTheDiagonal)
{
    auto* image = Place<Image>(20.0f, 60.0f, 40.0f, 40.0f);
    image->SetSprite(MakeSprite(Texels(1, 1, {kRed}), Rect(0.0f, 0.0f, 1.0f, 1.0f)));
    image->SetDrawMode(ImageDrawMode::Filled);
    image->SetFillMethod(ImageFillMethod::Radial90);
    image->SetFillAmount(0.5f);
    Draw();
    int wrong = 0;
    for (int j = 0; j < 40; j++)
        for (int i = 0; i < 40; i++)
        {
            if (i == j)
                continue;
            const Rgb want = j > i ? kRed : kBlack;
            if (!(At(20 + i, 60 + j) == want) && wrong++ < 3)
                ADD_FAILURE() << "pixel (" << i << ", " << j << ") of the image";
        }
    EXPECT_EQ(wrong, 0);
}

// Red and green on the bottom row of a 2² texture, blue and white on the top; the uv rectangle
// (0.5, 0, 0.5, 1) draws its right column over the whole 20² image.
TEST_F(UiCanvasDrawGLES, ARawImageDrawsTheTexturesPartUnderItsUvRectangle)
{
    auto* image = Place<RawImage>(50.0f, 60.0f, 20.0f, 20.0f);
    image->SetTexture(Texels(2, 2, {kRed, kGreen, kBlue, kWhite}));
    image->SetUvRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    Draw();
    ExpectRegion(50, 60, 70, 70, kGreen, "lower half");
    ExpectRegion(50, 70, 70, 80, kWhite, "upper half");
    ExpectRegion(45, 55, 50, 85, kBlack, "left of it");
}

// The same texture under (0, 0, 2, 2) on a 20² image: each texel covers 5 units, and past the texture's
// edge a repeating one starts over while a clamped one keeps its last texel.
TEST_F(UiCanvasDrawGLES, AUvRectanglePastTheTextureRepeatsOrClampsByWrapMode)
{
    for (TextureWrapMode mode : {kTextureWrapModeRepeat, kTextureWrapModeClamp})
    {
        SCOPED_TRACE(mode == kTextureWrapModeRepeat ? "repeat" : "clamp");
        GfxDeviceInstance()->ClearTarget(kClearColor, kClearBlack, 1.0f, 0);
        Texture2D* texture = Texels(2, 2, {kRed, kGreen, kBlue, kWhite});
        texture->SetWrapMode(mode);
        auto* image = Place<RawImage>(10.0f, 10.0f, 20.0f, 20.0f);
        image->SetTexture(texture);
        image->SetUvRect(Rect(0.0f, 0.0f, 2.0f, 2.0f));
        Draw();
        const bool repeat = mode == kTextureWrapModeRepeat;
        ExpectRegion(10, 10, 15, 15, kRed, "first texel");
        ExpectRegion(15, 10, 20, 15, kGreen, "second texel");
        ExpectRegion(20, 10, 25, 15, repeat ? kRed : kGreen, "past the right edge");
        ExpectRegion(10, 20, 15, 25, repeat ? kRed : kBlue, "past the top edge");
        ExpectRegion(25, 25, 30, 30, kWhite, "the far corner");
        image->GetGameObject()->SetActive(false);
    }
}

// Three sprite-less images tinted red, green and blue in a 70 × 10 row at (5, 100) with spacing 5:
// force-expanded they share the 60 units left equally, 20 each.
TEST_F(UiCanvasDrawGLES, AHorizontalGroupLaysOutItsImagesSideBySide)
{
    GameObject* row = Make("row", m_Canvas);
    RectTransform* rect = row->AddComponent<RectTransform>();
    rect->SetPivot(Vector2(0.0f, 0.0f));
    rect->SetAnchoredPosition(Vector2(5.0f, 100.0f));
    rect->SetSizeDelta(Vector2(70.0f, 10.0f));
    row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(5.0f);
    const Rgb colors[3] = {kRed, kGreen, kBlue};
    for (const Rgb& color : colors)
        Place<Image>(0.0f, 0.0f, 1.0f, 1.0f, row)
            ->SetColor(Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f));
    Draw();
    ExpectRegion(5, 100, 25, 110, kRed, "first");
    ExpectRegion(25, 100, 30, 110, kBlack, "first gap");
    ExpectRegion(30, 100, 50, 110, kGreen, "second");
    ExpectRegion(55, 100, 75, 110, kBlue, "third");
    ExpectRegion(5, 110, 80, 120, kBlack, "above the row");
}

// A focused 60 × 20 field at (10, 50) with "abcdef" and characters 1 to 3 selected in opaque green; the
// label itself is clear. The highlight covers the characters' cursor boxes in the label's drawing.
TEST_F(UiCanvasDrawGLES, AnInputFieldsSelectionCoversTheSelectedCharacters)
{
    world.SetSystemTexts("", "");
    Make("events")->AddComponent<EventSystem>();
    GameObject* object = Make("field", m_Canvas);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetPivot(Vector2(0.0f, 0.0f));
    rect->SetAnchoredPosition(Vector2(10.0f, 50.0f));
    rect->SetSizeDelta(Vector2(60.0f, 20.0f));
    auto* field = object->AddComponent<InputField>();
    auto* text = Place<Text>(0.0f, 0.0f, 60.0f, 20.0f, object);
    text->GetRectTransform()->SetAnchorMin(Vector2(0.0f, 0.0f));
    text->GetRectTransform()->SetAnchorMax(Vector2(0.0f, 0.0f));
    text->SetFont(MakeDynamicFont());
    text->SetFontSize(14);
    text->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    field->SetTextComponent(text);
    field->SetHideMobileInput(true);
    field->SetSelectionColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    field->SetText(pravix::Str("abcdef"));
    field->ActivateInputField();
    field->LateUpdate();
    ASSERT_TRUE(field->IsFocused());
    field->SetSelectionAnchor(1);
    field->SetSelectionFocus(4);
    field->ForceLabelUpdate();
    Canvas::SendWillRenderCanvases();
    ASSERT_NE(field->GetCaretRenderer(), nullptr);
    // This world has no shader table for the standard material the caret object asks for.
    field->GetCaretRenderer()->SetMaterial(m_Material, Texture2D::GetWhiteTexture());
    Draw();

    TextGenerator* drawn = text->GetCachedTextGenerator();
    const UICharInfo first = (*drawn->GetCharacters())[1], last = (*drawn->GetCharacters())[3];
    const UILineInfo line = (*drawn->GetLines())[0];
    const float left = 10.0f + first.cursorPos.x, right = 10.0f + last.cursorPos.x + last.charWidth;
    const float top = 50.0f + line.topY, bottom = top - static_cast<float>(line.height);
    const int x0 = static_cast<int>(std::ceil(left)), x1 = static_cast<int>(std::floor(right));
    const int y0 = static_cast<int>(std::ceil(bottom)), y1 = static_cast<int>(std::floor(top));
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    ExpectRegion(x0, y0, x1, y1, kGreen, "the selected characters");
    ExpectRegion(x0 - 3, y0, x0 - 1, y1, kBlack, "left of them");
    ExpectRegion(x1 + 1, y0, x1 + 3, y1, kBlack, "right of them");
    ExpectRegion(x0, y1 + 1, x1, std::min(y1 + 3, 120), kBlack, "above the line");
    text->SetFont(nullptr);
}
} // namespace
} // namespace TessalyEngine::UI::testing
