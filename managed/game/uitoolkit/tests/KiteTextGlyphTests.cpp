#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/TextRendering/tests/FreeTypeReference.h"
#include "managed/game/uitoolkit/tests/KiteTextTestFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace Game
{
namespace
{
using KiteTextGlyphs = KiteTextTest;

TEST_F(KiteTextGlyphs, TheRequestSizeRoundsHalvesToEvenAndABadDensityCountsAsOne)
{
    struct Case
    {
        int32_t fontSize;
        float density;
        int32_t requestSize;
        float densityAfter;
    };
    const Case cases[] = {
        {16, 2.0f, 8, 2.0f},
        {16, 3.0f, 5, 3.0f},
        {5, 2.0f, 2, 2.0f},
        {7, 2.0f, 4, 2.0f},
        {16, 0.0f, 16, 1.0f},
        {16, -2.0f, 16, 1.0f},
        {16, std::numeric_limits<float>::infinity(), 16, 1.0f},
        {16, std::numeric_limits<float>::quiet_NaN(), 16, 1.0f},
        {16, 1e-30f, KiteText::kLargestRequestSize, 1e-30f},
    };
    for (const Case& c : cases)
    {
        KiteText::fontSize = c.fontSize;
        KiteText::pixelDensity = c.density;
        KiteText::RefreshSettings();
        EXPECT_EQ(KiteText::requestSize, c.requestSize) << c.fontSize << " / " << c.density;
        EXPECT_EQ(KiteText::pixelDensity, c.densityAfter) << c.fontSize << " / " << c.density;
    }
}

TEST_F(KiteTextGlyphs, DerivedValuesFollowTheSettings)
{
    UIFont* font = MakeBitmapFont(u"a", 10);
    KiteText::fontSize = 16;
    KiteText::spacingY = -4.0f;
    KiteText::spacingX = 3.0f;
    KiteText::fontScale = 0.5f;
    UseFont(font);
    EXPECT_EQ(KiteText::lineHeight, 6.0f);
    EXPECT_EQ(KiteText::scaledSpacingX, 1.5f);
    EXPECT_FALSE(KiteText::symbolsActive) << "the font has no symbols";

    font->DefineSymbol(pravix::Str("(:"), pravix::Str("smile"));
    KiteText::embeddedCodes = true;
    KiteText::symbolMode = KiteText::kSymbolsColored;
    KiteText::RefreshSettings();
    EXPECT_TRUE(KiteText::symbolsActive);
    KiteText::symbolMode = KiteText::kSymbolsOff;
    KiteText::RefreshSettings();
    EXPECT_FALSE(KiteText::symbolsActive);
}

TEST_F(KiteTextGlyphs, BitmapGlyphsComeWithKerningScaleAndTheThinSpaceHalved)
{
    UIFont* font = MakeBitmapFont(u"", 10);
    KiteBitmapGlyph* a = AddGlyph(font, u'a', 20, 8, 6, 9, 7);
    a->offsetX = 1;
    a->offsetY = 2;
    a->channel = 4;
    a->SetKerning(u'b', -2);
    font->GetBitmapFont()->GetGlyph(u' ')->SetKerning(u'a', 1);
    UseFont(font);

    EXPECT_EQ(KiteText::MeasureGlyph(u'a', 0), 7.0f);
    EXPECT_EQ(KiteText::MeasureGlyph(u'a', u'b'), 5.0f);
    EXPECT_EQ(KiteText::MeasureGlyph(u'z', 0), 0.0f);
    EXPECT_EQ(KiteText::FetchGlyph(u'z', 0), nullptr);
    // A thin space measures the space: halved after a character, whole at the start of a run.
    EXPECT_EQ(KiteText::MeasureGlyph(KiteText::kThinSpace, u'a'), 1.0f + 5.0f);
    EXPECT_EQ(KiteText::MeasureGlyph(KiteText::kThinSpace, 0), 10.0f);
    EXPECT_EQ(KiteText::FetchGlyph(KiteText::kThinSpace, 0)->advance, 5.0f);

    KiteText::GlyphRecord* g = KiteText::FetchGlyph(u'a', u'b');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bottomLeft.x, -1.0f);
    EXPECT_EQ(g->topRight.x, 5.0f);
    EXPECT_EQ(g->topRight.y, -2.0f);
    EXPECT_EQ(g->bottomLeft.y, -11.0f);
    EXPECT_EQ(g->uv0.x, 20.0f);
    EXPECT_EQ(g->uv0.y, 17.0f);
    EXPECT_EQ(g->uv1.y, 8.0f);
    EXPECT_EQ(g->uv2.x, 26.0f);
    EXPECT_EQ(g->uv3.y, 17.0f);
    EXPECT_EQ(g->advance, 5.0f);
    EXPECT_EQ(g->channel, 4);

    KiteText::fontScale = 2.0f;
    KiteText::RefreshSettings();
    EXPECT_EQ(KiteText::MeasureGlyph(u'a', u'b'), 10.0f);
    g = KiteText::FetchGlyph(u'a', u'b');
    EXPECT_EQ(g->bottomLeft.y, -22.0f);
    EXPECT_EQ(g->topRight.x, 10.0f);
    EXPECT_EQ(g->advance, 10.0f);
    EXPECT_EQ(g->uv2.x, 26.0f) << "texture pixels do not scale";
}

TEST_F(KiteTextGlyphs, WithBothFontsTheBitmapFontGivesTheGlyphsAndTheDynamicOneIsStillAsked)
{
    UIFont* font = MakeBitmapFont(u"a", 10);
    TessalyEngine::Font* engine = EngineFont();
    ASSERT_NE(engine, nullptr);
    UseFont(font, engine);
    EXPECT_EQ(KiteText::MeasureGlyph(u'a', 0), 10.0f);
    EXPECT_EQ(KiteText::MeasureGlyph(u'Q', 0), 0.0f) << "the dynamic font has Q but is never asked";
    EXPECT_EQ(KiteText::FetchGlyph(u'Q', 0), nullptr);

    KiteText::RequestCharacters(pravix::Str("Q"));
    TessalyEngine::CharacterInfo info;
    EXPECT_TRUE(engine->GetCharacterInfo(u'Q', info, KiteText::requestSize, TessalyEngine::kFontStyleNormal));
    KiteText::bitmapFont = nullptr;
    EXPECT_EQ(KiteText::MeasureGlyph(u'Q', 0), static_cast<float>(info.GetAdvance()));
    EXPECT_EQ(KiteText::MeasureGlyph(u'Q', 0), KiteText::MeasureGlyph(u'Q', u'Q')) << "no kerning";
}

// The built-in face's glyphs as FreeType renders them at the request size, upright and on one baseline.
TEST_F(KiteTextGlyphs, DynamicGlyphsMatchFreeTypeUprightOnOneBaseline)
{
    KiteText::fontSize = 24;
    UseFont(nullptr, EngineFont());
    const FreeTypeReference bracket = RenderWithFreeType(TESSALY_TEST_FONT, ')', 24, kStyleNormal);
    const float bracketBottom = static_cast<float>(bracket.top - bracket.rows);
    const float expectedBaseline =
        std::nearbyint(bracketBottom + (static_cast<float>(bracket.top) + 24.0f - bracketBottom) * 0.5f);
    EXPECT_EQ(KiteText::baselineOffset, expectedBaseline);
    ASSERT_GT(KiteText::baselineOffset, 0.0f);

    KiteText::RequestCharacters(pravix::Str("AHxg"));
    for (char16_t ch : {u'A', u'H', u'x', u'g'})
    {
        const FreeTypeReference ft = RenderWithFreeType(TESSALY_TEST_FONT, ch, 24, kStyleNormal);
        KiteText::GlyphRecord* g = KiteText::FetchGlyph(ch, 0);
        ASSERT_NE(g, nullptr) << static_cast<char>(ch);
        EXPECT_EQ(g->bottomLeft.x, static_cast<float>(ft.left)) << static_cast<char>(ch);
        EXPECT_EQ(g->topRight.x, static_cast<float>(ft.left + ft.width)) << static_cast<char>(ch);
        EXPECT_EQ(g->topRight.y, static_cast<float>(ft.top) - expectedBaseline) << static_cast<char>(ch);
        EXPECT_EQ(g->bottomLeft.y, static_cast<float>(ft.top - ft.rows) - expectedBaseline) << static_cast<char>(ch);
        EXPECT_LT(g->bottomLeft.y, g->topRight.y) << static_cast<char>(ch);
        EXPECT_EQ(g->advance, std::trunc(ft.advance)) << static_cast<char>(ch);
        EXPECT_LE(g->topRight.y, 0.0f) << "below the line's top edge";
    }
    const float onBaseline = -expectedBaseline;
    EXPECT_EQ(KiteText::FetchGlyph(u'H', 0)->bottomLeft.y, onBaseline);
    EXPECT_EQ(KiteText::FetchGlyph(u'x', 0)->bottomLeft.y, onBaseline);
    EXPECT_LT(KiteText::FetchGlyph(u'g', 0)->bottomLeft.y, onBaseline) << "a descender reaches below";

    KiteText::GlyphRecord* g = KiteText::FetchGlyph(u'A', 0);
    const TessalyEngine::Vector2 bottomLeft = g->bottomLeft;
    const TessalyEngine::Vector2 topRight = g->topRight;
    const float advance = g->advance;
    const float u = g->uv2.x;
    KiteText::fontScale = 2.0f;
    KiteText::RefreshSettings();
    KiteText::GlyphRecord* doubled = KiteText::FetchGlyph(u'A', 0);
    EXPECT_EQ(doubled->bottomLeft.x, bottomLeft.x * 2.0f);
    EXPECT_EQ(doubled->bottomLeft.y, bottomLeft.y * 2.0f);
    EXPECT_EQ(doubled->topRight.y, topRight.y * 2.0f);
    EXPECT_EQ(doubled->advance, advance * 2.0f);
    EXPECT_EQ(doubled->uv2.x, u);
}
} // namespace
} // namespace Game
