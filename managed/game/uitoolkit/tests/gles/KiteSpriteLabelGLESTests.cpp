#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Platform/Pravix/StringView.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/TextRendering/BuiltinFont.h"
#include "Runtime/TextRendering/Font.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/interaction/KiteColorPicker.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tests/gles/ToolkitGLESTest.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteTexture.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

struct Rgb
{
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBorder{255, 0, 0};
constexpr Rgb kCentre{0, 0, 255};
constexpr Rgb kInk{0, 255, 0};

// Sprites of a 16 × 16 atlas whose 4-texel border is red and whose centre is blue, and labels of a font
// whose glyphs are 8 × 8 blocks of a white texture, 10 apart; all read unfiltered over a black clear.
class KiteSpriteLabelGLESTest : public ToolkitGLESTest
{
protected:
    KiteSpriteLabelGLESTest() : ToolkitGLESTest({"Kite-Plain", "Kite-Plain1", "Kite-Text", "Kite-Text1"})
    {
        AddMainTargetCamera(0.0f, 0.0f, 0.0f);

        atlas = MakeWith<KiteAtlas>("atlas");
        atlas->SetMaterial(Material(AtlasTexture()));
        auto* frame = pravix::NewObject<KiteSpriteData>();
        frame->name = pravix::Str("frame");
        frame->width = 16;
        frame->height = 16;
        frame->borderLeft = frame->borderRight = frame->borderTop = frame->borderBottom = 4;
        atlas->spriteList->Add(frame);

        font = MakeWith<UIFont>("font");
        font->SetMaterial(Material(Flat(8, 8, Color(1.0f, 1.0f, 1.0f, 1.0f))));
        KiteBitmapFont* data = font->GetBitmapFont();
        data->SetPixelSize(8);
        data->SetTextureWidth(8);
        data->SetTextureHeight(8);
        KiteBitmapGlyph* glyph = data->GetGlyph(u'a', true);
        glyph->width = 8;
        glyph->height = 8;
        glyph->advance = 10;
    }
    static TessalyEngine::Texture2D* Flat(int32_t width, int32_t height, Color color)
    {
        auto* texture = pravix::New<TessalyEngine::Texture2D>(width, height).Get();
        texture->SetFilterMode(TessalyEngine::kFilterModePoint);
        texture->SetWrapMode(TessalyEngine::kTextureWrapModeClamp);
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++)
                texture->SetPixel(x, y, color);
        texture->Apply();
        return texture;
    }
    static TessalyEngine::Texture2D* AtlasTexture()
    {
        TessalyEngine::Texture2D* texture = Flat(16, 16, Color(1.0f, 0.0f, 0.0f, 1.0f));
        for (int32_t y = 4; y < 12; y++)
            for (int32_t x = 4; x < 12; x++)
                texture->SetPixel(x, y, Color(0.0f, 0.0f, 1.0f, 1.0f));
        texture->Apply();
        return texture;
    }
    static TessalyEngine::Material* Material(TessalyEngine::Texture* texture)
    {
        auto* material =
            pravix::New<TessalyEngine::Material>(TessalyEngine::Shader::Find(pravix::Str("Kite/Plain"))).Get();
        material->SetMainTexture(texture);
        return material;
    }

    KitePanel* Panel(const char* name) { return MakeWith<KitePanel>(name); }
    // Bottom-left corner at the panel-space point.
    KiteSprite* Sprite(KitePanel* panel, float x, float y, int32_t width, int32_t height)
    {
        auto* sprite = MakeWith<KiteSprite>("sprite", panel->GetGameObject());
        sprite->SetRawPivot(KitePivot::kBottomLeft);
        sprite->GetTransform()->SetLocalPosition(Vector3(x, y, 0.0f));
        sprite->SetDimensions(width, height);
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(pravix::Str("frame"));
        sprite->SetType(KiteSpriteBase::DrawType::Sliced);
        return sprite;
    }
    // Top-left corner at the panel-space point, in the ink colour.
    UILabel* Label(KitePanel* panel, float x, float y, const char* text)
    {
        auto* label = MakeWith<UILabel>("label", panel->GetGameObject());
        label->SetRawPivot(KitePivot::kTopLeft);
        label->GetTransform()->SetLocalPosition(Vector3(x, y, 0.0f));
        label->SetDimensions(60, 8);
        label->SetBitmapFont(font);
        label->SetFontSize(8);
        label->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
        label->SetText(pravix::Str(text));
        return label;
    }

    static Rgb At(const std::vector<uint8_t>& pixels, int x, int y)
    {
        const uint8_t* at = &pixels[size_t(y * kWidth + x) * 4];
        return Rgb{at[0], at[1], at[2]};
    }
    // Every pixel against the expectation for its column and row.
    template <class Expected> static void ExpectEveryPixel(const std::vector<uint8_t>& pixels, Expected expected)
    {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const Rgb want = expected(x, y);
                const Rgb got = At(pixels, x, y);
                if (got == want)
                    continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got.r) << " " << int(got.g) << " "
                                  << int(got.b) << ", not " << int(want.r) << " " << int(want.g) << " " << int(want.b);
            }
        EXPECT_EQ(wrong, 0);
    }

    KiteAtlas* atlas = nullptr;
    UIFont* font = nullptr;
};

// A block of the glyph 'a' at pen x covers x .. x + 8 and the line's top 8 units.
bool InBlock(int x, int y, int left, int top, int glyphs)
{
    for (int g = 0; g < glyphs; ++g)
        if (x >= left + 10 * g && x < left + 10 * g + 8 && y >= top - 8 && y < top)
            return true;
    return false;
}

TEST_F(KiteSpriteLabelGLESTest, APanelDrawsASlicedSpriteAndLabelsWithAClippedHalfExactly)
{
    KitePanel* panel = Panel("panel");
    // World [-30, 10) × [10, 40): pixels [10, 50) × [70, 100); the 4-unit border drawn 4 pixels wide.
    Sprite(panel, -30.0f, 10.0f, 40, 30);
    // Pens at world x -30, -20, -10 on the line whose top is world 0: pixels from 10, 20, 30 below row 60.
    Label(panel, -30.0f, 0.0f, "aaa");
    // A second panel clips to world x in [-20, 20) with a hard edge: the label's two left blocks go.
    KitePanel* clipped = Panel("clipped");
    clipped->clipping = KitePanel::kSoftClip;
    clipped->SetClipRegion(Vector4(0.0f, -30.0f, 40.0f, 40.0f));
    Label(clipped, -40.0f, -20.0f, "aaaa");

    const std::vector<uint8_t> pixels = Frame();
    ExpectEveryPixel(pixels,
                     [](int x, int y)
                     {
                         if (x >= 10 && x < 50 && y >= 70 && y < 100)
                         {
                             const bool border = x < 14 || x >= 46 || y < 74 || y >= 96;
                             return border ? kBorder : kCentre;
                         }
                         if (InBlock(x, y, 10, 60, 3))
                             return kInk;
                         if (InBlock(x, y, 0, 40, 4) && x >= 20)
                             return kInk;
                         return kBlack;
                     });
    EXPECT_EQ(Frame(), pixels) << "a second frame draws the same bytes";
}

TEST_F(KiteSpriteLabelGLESTest, ASpriteFillsWithItsRecordsRectanglesAndTakesTheirSizeWhenPixelPerfect)
{
    KitePanel* panel = Panel("panel");
    KiteSprite* sprite = Sprite(panel, 0.3f, -0.6f, 40, 30);
    auto* small = pravix::NewObject<KiteSpriteData>();
    small->name = pravix::Str("small");
    small->x = 4;
    small->y = 2;
    small->width = 8;
    small->height = 6;
    small->borderLeft = 1;
    small->borderTop = 2;
    atlas->spriteList->Add(small);
    sprite->SetSpriteName(pravix::Str("small"));
    Frame();
    // Texture coordinates of the rectangle counted from the texture's top.
    EXPECT_FLOAT_EQ(sprite->outerUV.x, 4.0f / 16.0f);
    EXPECT_FLOAT_EQ(sprite->outerUV.y, 1.0f - 8.0f / 16.0f);
    EXPECT_FLOAT_EQ(sprite->outerUV.width, 8.0f / 16.0f);
    EXPECT_FLOAT_EQ(sprite->outerUV.height, 6.0f / 16.0f);
    EXPECT_FLOAT_EQ(sprite->innerUV.x, 5.0f / 16.0f);
    EXPECT_FLOAT_EQ(sprite->innerUV.height, 4.0f / 16.0f);
    EXPECT_FLOAT_EQ(sprite->innerUV.y, 1.0f - 8.0f / 16.0f) << "no bottom border";

    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->GetWidth(), 40) << "sliced with a border: the size stays";
    sprite->SetType(KiteSpriteBase::DrawType::Simple);
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->GetWidth(), 8);
    EXPECT_EQ(sprite->GetHeight(), 6);
    EXPECT_EQ(sprite->GetTransform()->GetLocalPosition().x, 0.0f) << "moved to whole units";
    EXPECT_EQ(sprite->GetTransform()->GetLocalPosition().y, -1.0f);
}

TEST_F(KiteSpriteLabelGLESTest, ATextureWidgetDrawsItsUvRectangleOfItsTexture)
{
    KitePanel* panel = Panel("panel");
    auto* texture = MakeWith<KiteTexture>("texture", panel->GetGameObject());
    texture->SetRawPivot(KitePivot::kBottomLeft);
    texture->SetDimensions(20, 20);
    texture->SetMainTexture(AtlasTexture());
    // Texels x 0..8, y 8..12 from the bottom: border left of x 4, centre right of it, 2.5 pixels a texel.
    texture->SetUvRect(TessalyEngine::Rect(0.0f, 0.5f, 0.5f, 0.25f));
    const std::vector<uint8_t> pixels = Frame();
    ExpectEveryPixel(pixels,
                     [](int x, int y)
                     {
                         if (x < 40 || x >= 60 || y < 60 || y >= 80)
                             return kBlack;
                         return x < 50 ? kBorder : kCentre;
                     });
}
// The engine's dynamic font renders with FreeType into its texture; drawn unscaled over black, each glyph
// quad shows FreeType's own coverage of the glyph times the label colour, top row up. A clipping panel
// with a hard edge at world x = -20 leaves black exactly what lies left of it.
TEST_F(KiteSpriteLabelGLESTest, ADynamicFontLabelShowsFreeTypesCoverageTimesItsColour)
{
    for (const bool clip : {false, true})
    {
        SCOPED_TRACE(clip ? "clipped" : "whole");
        KitePanel* panel = Panel("panel");
        if (clip)
        {
            panel->clipping = KitePanel::kSoftClip;
            panel->SetClipRegion(Vector4(0.0f, 0.0f, 40.0f, 100.0f));
        }
        auto* label = MakeWith<UILabel>("label", panel->GetGameObject());
        label->SetRawPivot(KitePivot::kTopLeft);
        label->GetTransform()->SetLocalPosition(Vector3(-30.0f, 20.0f, 0.0f));
        label->SetDimensions(60, 40);
        label->SetTrueTypeFont(
            static_cast<TessalyEngine::Font*>(GetOrCreateManagedWrapper(TextRendering::GetBuiltinFont())));
        label->SetFontSize(24);
        const Color ink(1.0f, 0.6f, 0.2f, 1.0f);
        label->SetColor(ink);
        const char16_t text[] = u"Hg";
        label->SetText(pravix::String::FromUTF16(text));
        const std::vector<uint8_t> pixels = Frame();

        // The expected picture: black, with each glyph's coverage where its quad lies.
        std::vector<double> coverage(size_t(kWidth * kHeight), 0.0);
        ASSERT_EQ(label->geometry->vertices->count, 8);
        for (int g = 0; g < 2; ++g)
        {
            const FreeTypeReference ft = RenderWithFreeType(TESSALY_TEST_FONT, text[g], 24, kStyleNormal);
            const Vector3 bottomLeft = label->geometry->vertices->GetAt(4 * g);
            const Vector3 topRight = label->geometry->vertices->GetAt(4 * g + 2);
            ASSERT_EQ(topRight.x - bottomLeft.x, float(ft.width));
            ASSERT_EQ(topRight.y - bottomLeft.y, float(ft.rows));
            const int left = int(bottomLeft.x) - 30 + 40;
            const int top = int(topRight.y) + 20 + 60;
            for (int row = 0; row < ft.rows; ++row)
                for (int column = 0; column < ft.width; ++column)
                {
                    if (clip && left + column < 20)
                        continue;
                    double& at = coverage[size_t((top - 1 - row) * kWidth + left + column)];
                    at = std::max(at, double(ft.coverage[size_t(row * ft.width + column)]));
                }
        }
        int wrong = 0;
        int inked = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const double c = coverage[size_t(y * kWidth + x)];
                inked += c > 0.0 ? 1 : 0;
                const uint8_t* at = &pixels[size_t(y * kWidth + x) * 4];
                const double want[3] = {ink.r * c, ink.g * c, ink.b * c};
                for (int channel = 0; channel < 3; ++channel)
                {
                    const double tolerance = c == 0.0 ? 0.0 : 2.0;
                    if (std::abs(at[channel] - want[channel]) <= tolerance)
                        continue;
                    if (++wrong <= 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << channel << " is "
                                      << int(at[channel]) << ", not " << want[channel];
                }
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(inked, clip ? 50 : 100);
        TessalyEngine::Object::DestroyImmediate(panel->GetGameObject());
    }
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// A label at scale 2 under a root of adjustment 1, in a camera of one pixel a unit, covers two pixels a unit:
// its engine font's glyphs are taken at twice its font size, so it draws pixel for pixel as its text at twice
// the font size and scale 1 does, not as glyphs of its own size stretched to twice theirs.
TEST_F(KiteSpriteLabelGLESTest, ALabelAtScaleTwoDrawsAsSharpAsItsTextAtTwiceTheFontSize)
{
    const auto draw = [this](float scale, int32_t fontSize)
    {
        auto* root = MakeWith<KiteRoot>("root");
        EXPECT_EQ(root->GetPixelSizeAdjustment(), 1.0f);
        auto* panel = MakeWith<KitePanel>("panel", root->GetGameObject());
        auto* label = MakeWith<UILabel>("label", panel->GetGameObject());
        label->SetRawPivot(KitePivot::kTopLeft);
        label->GetTransform()->SetLocalPosition(Vector3(-30.0f, 20.0f, 0.0f));
        label->GetTransform()->SetLocalScale(Vector3(scale, scale, scale));
        label->SetDimensions(120 / int32_t(scale), 80 / int32_t(scale));
        label->SetTrueTypeFont(
            static_cast<TessalyEngine::Font*>(GetOrCreateManagedWrapper(TextRendering::GetBuiltinFont())));
        label->SetFontSize(fontSize);
        label->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        label->SetText(pravix::Str("Hg"));
        const std::vector<uint8_t> pixels = Frame();
        TessalyEngine::Object::DestroyImmediate(root->GetGameObject());
        return pixels;
    };
    const std::vector<uint8_t> scaled = draw(2.0f, 12);
    const std::vector<uint8_t> large = draw(1.0f, 24);
    int inked = 0;
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const int want = large[size_t(y * kWidth + x) * 4];
            const int got = scaled[size_t(y * kWidth + x) * 4];
            inked += want > 0 ? 1 : 0;
            if (std::abs(got - want) <= 2)
                continue;
            if (++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << got << ", not " << want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inked, 100);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// Glyphs too many and too large for the font texture make it start over with every glyph in a new place;
// the label drawn before hears of it and fills again from the new places, so its pixels stay the same.
TEST_F(KiteSpriteLabelGLESTest, ALabelFillsAgainWhenItsDynamicFontsTextureIsRebuilt)
{
    KitePanel* panel = Panel("panel");
    auto* label = MakeWith<UILabel>("label", panel->GetGameObject());
    label->SetRawPivot(KitePivot::kTopLeft);
    label->GetTransform()->SetLocalPosition(Vector3(-30.0f, 20.0f, 0.0f));
    label->SetDimensions(60, 40);
    auto* font = static_cast<TessalyEngine::Font*>(GetOrCreateManagedWrapper(TextRendering::GetBuiltinFont()));
    label->SetTrueTypeFont(font);
    label->SetFontSize(24);
    label->SetColor(Color(1.0f, 0.6f, 0.2f, 1.0f));
    label->SetText(pravix::Str("Hg"));
    const std::vector<uint8_t> before = Frame();
    ASSERT_EQ(label->geometry->vertices->count, 8);
    const TessalyEngine::Vector2 uvBefore = label->geometry->textureCoordinates->GetAt(0);

    // The built-in font is the process's and keeps what it was asked for: each run asks a size of its own.
    static int s_Runs = 0;
    font->RequestCharactersInTexture(pravix::Str("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                                     160 + 8 * s_Runs++);
    EXPECT_TRUE(label->changed) << "told of the rebuild";
    EXPECT_EQ(Frame(), before);
    const TessalyEngine::Vector2 uvAfter = label->geometry->textureCoordinates->GetAt(0);
    EXPECT_TRUE(uvAfter.x != uvBefore.x || uvAfter.y != uvBefore.y) << "the glyph moved in the texture";

    // A disabled label is no longer told.
    label->SetEnabled(false);
    label->changed = false;
    font->RequestCharactersInTexture(pravix::Str("\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9"), 200);
    EXPECT_FALSE(label->changed);
    TessalyEngine::Object::DestroyImmediate(panel->GetGameObject());
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// The palette drawn texel for texel over 20 × 20 pixels shows at each texel the colour of its sampling
// position, one texel behind the texel's own, read point-sampled.
TEST_F(KiteSpriteLabelGLESTest, AColourPickersPaletteTexelsHoldTheColoursOfTheirSamplingPositions)
{
    KitePanel* panel = Panel("panel");
    auto* texture = MakeWith<KiteTexture>("palette", panel->GetGameObject());
    texture->SetRawPivot(KitePivot::kBottomLeft);
    texture->SetDimensions(20, 20);
    auto* picker = texture->GetGameObject()->AddComponent<KiteColorPicker>();
    picker->Start();
    ASSERT_NE(picker->GetPalette(), nullptr);
    picker->GetPalette()->SetFilterMode(TessalyEngine::kFilterModePoint);
    const std::vector<uint8_t> pixels = Frame();
    int wrong = 0;
    for (int py = 0; py < 20; ++py)
    {
        for (int px = 0; px < 20; ++px)
        {
            // The bottom row samples below black, which the texture holds as 0.
            Color want = KiteColorPicker::ColorAt((px - 1) / 20.0f, (py - 1) / 20.0f);
            want = Color(std::fmax(want.r, 0.0f), std::fmax(want.g, 0.0f), std::fmax(want.b, 0.0f), 1.0f);
            const Rgb got = At(pixels, 40 + px, 60 + py);
            const float tolerance = 1.0f / 255.0f + 1e-6f;
            if (std::fabs(got.r / 255.0f - want.r) <= tolerance && std::fabs(got.g / 255.0f - want.g) <= tolerance &&
                std::fabs(got.b / 255.0f - want.b) <= tolerance)
                continue;
            if (++wrong <= 5)
                ADD_FAILURE() << "texel (" << px << ", " << py << ") is " << int(got.r) << " " << int(got.g) << " "
                              << int(got.b) << ", not " << want.r * 255.0f << " " << want.g * 255.0f << " "
                              << want.b * 255.0f;
        }
    }
    EXPECT_EQ(wrong, 0);
}
} // namespace
} // namespace Game
