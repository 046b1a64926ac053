#include <gtest/gtest.h>

#include "managed/game/uitoolkit/tests/KiteTextTestFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace Game
{
namespace
{
using TessalyEngine::Color32;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// Glyphs 10 wide and 20 high sitting on the line's top edge, in a 256 x 64 texture.
class KiteTextPrint : public KiteTextTest
{
protected:
    KiteTextPrint()
    {
        KiteText::fontSize = 20;
        font = MakeBitmapFont(u"ab_-", 10, 20);
        UseFont(font);
        verts = pravix::New<KiteText::VertexList>();
        uvs = pravix::New<KiteText::TexCoordList>();
        cols = pravix::New<KiteText::ColorList>();
    }
    void Print(const char* text) { KiteText::EmitGeometry(pravix::Str(text), verts.Get(), uvs.Get(), cols.Get()); }
    Vector3 V(int32_t k) { return verts->GetAt(k); }

    UIFont* font = nullptr;
    pravix::Ref<KiteText::VertexList> verts;
    pravix::Ref<KiteText::TexCoordList> uvs;
    pravix::Ref<KiteText::ColorList> cols;
};

TEST_F(KiteTextPrint, EachGlyphIsOneQuadInTheTintWithItsPlaceInTheTexture)
{
    KiteText::tintColor = TessalyEngine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    KiteText::RefreshSettings();
    Print("ab");
    ASSERT_EQ(verts->count, 8);
    EXPECT_EQ(uvs->count, 8);
    ASSERT_EQ(cols->count, 8);
    const Color32 tint = Color32::FromColor(KiteText::tintColor);
    for (int32_t k = 0; k < 8; k++)
        EXPECT_TRUE(cols->GetAt(k).r == tint.r && cols->GetAt(k).g == tint.g && cols->GetAt(k).a == tint.a) << k;
    const float expected[8][2] = {{0, -20}, {0, 0}, {10, 0}, {10, -20}, {10, -20}, {10, 0}, {20, 0}, {20, -20}};
    for (int32_t k = 0; k < 8; k++)
    {
        EXPECT_EQ(V(k).x, expected[k][0]) << k;
        EXPECT_EQ(V(k).y, expected[k][1]) << k;
    }
    EXPECT_FLOAT_EQ(uvs->GetAt(0).y, 1.0f - 20.0f / 64.0f);
    EXPECT_FLOAT_EQ(uvs->GetAt(2).y, 1.0f);
    EXPECT_FLOAT_EQ(uvs->GetAt(6).x, 20.0f / 256.0f);
    EXPECT_EQ(KiteText::colorStack->count, 0);

    KiteText::EmitGeometry(pravix::Str("ab"), verts.Get(), nullptr, nullptr);
    EXPECT_EQ(verts->count, 16) << "texture coordinates and colours are optional";
}

TEST_F(KiteTextPrint, BoldGlyphsPrintFourTimesAndTheirUnderlineFollows)
{
    KiteText::embeddedCodes = true;
    KiteText::RefreshSettings();
    Print("[b][u]a");
    ASSERT_EQ(verts->count, 32);
    EXPECT_EQ(uvs->count, 32);
    EXPECT_EQ(cols->count, 32);
    for (int32_t pass = 0; pass < 4; pass++)
    {
        const float dx = (*KiteText::boldOffsets)[2 * pass];
        EXPECT_EQ(V(4 * pass).x, dx) << pass;
        EXPECT_EQ(V(16 + 4 * pass).x, dx) << "the underline runs from the pen";
        EXPECT_EQ(V(16 + 4 * pass + 2).x, 10.0f + dx) << "to the next pen";
    }
    // The underline's texture coordinates sample the middle of the underscore glyph.
    EXPECT_FLOAT_EQ(uvs->GetAt(16).x, 25.0f / 256.0f);
    EXPECT_EQ(uvs->GetAt(16).x, uvs->GetAt(18).x);
}

TEST_F(KiteTextPrint, ASpaceUnderUnderlineGetsItsQuadAndASegment)
{
    KiteText::embeddedCodes = true;
    KiteText::RefreshSettings();
    Print("a[u] b");
    ASSERT_EQ(verts->count, 4 + 8 + 8);
    EXPECT_EQ(V(4).x, 10.0f) << "the space's own quad";
    EXPECT_EQ(V(8).x, 10.0f);
    EXPECT_EQ(V(10).x, 20.0f);
    verts->Clear();
    Print("a b");
    EXPECT_EQ(verts->count, 8) << "a plain space prints nothing";
    EXPECT_EQ(V(4).x, 20.0f);
}

TEST_F(KiteTextPrint, SubscriptShrinksAndDropsAndSuperscriptRises)
{
    KiteText::embeddedCodes = true;
    KiteText::RefreshSettings();
    Print("[sub]a[/sub][sup]a");
    ASSERT_EQ(verts->count, 8);
    EXPECT_EQ(V(0).y, -15.0f - 8.0f);
    EXPECT_EQ(V(1).y, -8.0f);
    EXPECT_EQ(V(2).x, 7.5f);
    // The pen moves by the scaled advance, rounded: round(7.5) = 8.
    EXPECT_EQ(V(4).x, 8.0f);
    EXPECT_EQ(V(5).y, 1.0f);
}

TEST_F(KiteTextPrint, PackedChannelsAndColourCodesSetTheVertexColours)
{
    font->GetBitmapFont()->GetGlyph(u'b')->channel = 2;
    KiteText::embeddedCodes = true;
    KiteText::RefreshSettings();
    Print("b[ff0000]a");
    ASSERT_EQ(cols->count, 8);
    const Color32 packed = cols->GetAt(0);
    EXPECT_EQ(packed.r, 124);
    EXPECT_EQ(packed.g, 255);
    EXPECT_EQ(packed.b, 124);
    EXPECT_EQ(packed.a, 124);
    EXPECT_EQ(cols->GetAt(4).r, 255);
    EXPECT_EQ(cols->GetAt(4).g, 0);
}

TEST_F(KiteTextPrint, SymbolsPrintTheirSpriteInTheTextColourOrWhite)
{
    KiteFontSymbol* symbol = AddBoundSymbol(font, ":)", 12, 14, 15);
    symbol->offsetX = 1;
    symbol->offsetY = 2;
    KiteText::embeddedCodes = true;
    KiteText::symbolMode = KiteText::kSymbolsWhite;
    KiteText::tintColor = TessalyEngine::Color(1.0f, 0.0f, 0.0f, 0.5f);
    KiteText::RefreshSettings();
    Print("a:)b");
    ASSERT_EQ(verts->count, 12);
    EXPECT_EQ(V(4).x, 11.0f);
    EXPECT_EQ(V(5).y, -2.0f);
    EXPECT_EQ(V(4).y, -16.0f);
    EXPECT_EQ(V(6).x, 23.0f);
    EXPECT_EQ(V(8).x, 25.0f) << "the pen moves by the symbol's advance";
    EXPECT_EQ(uvs->GetAt(4).x, 0.5f);
    EXPECT_EQ(uvs->GetAt(5).y, 0.75f);
    EXPECT_EQ(cols->GetAt(4).g, 255) << "white";
    EXPECT_EQ(cols->GetAt(4).a, 127) << "with the text's alpha";
    verts->Clear();
    cols->Clear();
    uvs->Clear();
    KiteText::symbolMode = KiteText::kSymbolsColored;
    KiteText::RefreshSettings();
    Print(":)");
    EXPECT_EQ(cols->GetAt(0).g, 0) << "in the text colour";

    pravix::String* wrapped = nullptr;
    KiteText::wrapWidth = 20;
    KiteText::RefreshSettings();
    KiteText::WrapText(pravix::Str("a :)"), wrapped, false);
    EXPECT_EQ(wrapped->ToUTF8(), "a\n:)");
    EXPECT_EQ(KiteText::MeasureText(pravix::Str(":)")).x, 15.0f);
}

TEST_F(KiteTextPrint, LinesBreakAtTheWrapWidthAndAGlyphWiderThanALineStops)
{
    KiteText::wrapWidth = 25;
    KiteText::RefreshSettings();
    Print("aaa");
    ASSERT_EQ(verts->count, 12);
    EXPECT_EQ(V(8).x, 0.0f);
    EXPECT_EQ(V(8).y, -40.0f) << "the third glyph opens the second line";
    verts->Clear();
    KiteText::wrapWidth = 5;
    Print("aa");
    EXPECT_EQ(verts->count, 0);
}

// The engine font's glyphs print where FetchGlyph puts them about the pen, with the corners of their
// place in the font texture, and the pen moves by their advances.
TEST_F(KiteTextPrint, DynamicGlyphsPrintAtTheirPlaceInTheFontTexture)
{
    KiteText::fontSize = 24;
    UseFont(nullptr, EngineFont());
    Print("AV");
    ASSERT_EQ(verts->count, 8);
    KiteText::RequestCharacters(pravix::Str("AV"));
    TessalyEngine::CharacterInfo info;
    ASSERT_TRUE(EngineFont()->GetCharacterInfo(u'V', info, 24, TessalyEngine::kFontStyleNormal));
    const float penV = KiteText::MeasureGlyph(u'A', 0);
    KiteText::GlyphRecord* v = KiteText::FetchGlyph(u'V', u'A');
    EXPECT_EQ(V(4).x, penV + v->bottomLeft.x);
    EXPECT_EQ(V(4).y, v->bottomLeft.y);
    EXPECT_EQ(V(6).y, v->topRight.y);
    EXPECT_EQ(uvs->GetAt(4).x, info.GetUVBottomLeft().x);
    EXPECT_EQ(uvs->GetAt(5).y, info.GetUVTopLeft().y);
    EXPECT_EQ(uvs->GetAt(6).x, info.GetUVTopRight().x);
    EXPECT_EQ(KiteText::MeasureText(pravix::Str("AV")).x, penV + static_cast<float>(info.GetAdvance()));
}

TEST_F(KiteTextPrint, AlignmentPadsLinesToThePixelGrid)
{
    struct Case
    {
        KiteText::TextAlignment alignment;
        int32_t alignWidth;
        float printed;
        float shift;
    };
    const Case cases[] = {
        {KiteText::kAlignCenter, 101, 50.0f, 25.5f},
        {KiteText::kAlignCenter, 100, 50.0f, 25.0f},
        {KiteText::kAlignCenter, 100, 49.6f, 25.2f},
        {KiteText::kAlignCenter, 100, 51.0f, 25.0f},
        {KiteText::kAlignCenter, 40, 50.0f, 0.0f},
        {KiteText::kAlignRight, 100, 60.0f, 40.0f},
        {KiteText::kAlignJustified, 100, 60.0f, 0.0f},
        {KiteText::kAlignJustified, 100, 99.5f, 0.0f},
        {static_cast<KiteText::TextAlignment>(9), 100, 10.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        KiteText::alignment = c.alignment;
        KiteText::alignWidth = c.alignWidth;
        verts->Clear();
        for (float x : {0.0f, 0.0f, 10.0f, 10.0f, 10.0f, 10.0f, 20.0f, 20.0f})
            verts->Add(Vector3(x, 0.0f, 0.0f));
        KiteText::AlignLine(verts.Get(), 0, c.printed, 4);
        EXPECT_FLOAT_EQ(V(0).x, c.shift) << c.alignment << " " << c.alignWidth << " " << c.printed;
        EXPECT_FLOAT_EQ(V(7).x, 20.0f + c.shift) << c.alignment << " " << c.alignWidth << " " << c.printed;
    }
}

TEST_F(KiteTextPrint, JustifiedLinesSpreadTheirCharactersToTheWidth)
{
    KiteText::alignment = KiteText::kAlignJustified;
    KiteText::alignWidth = 40;
    KiteText::RefreshSettings();
    Print("aaa");
    ASSERT_EQ(verts->count, 12);
    EXPECT_EQ(V(0).x, 0.0f) << "the first character stays";
    EXPECT_EQ(V(4).x, 15.0f);
    EXPECT_EQ(V(6).x, 25.0f);
    EXPECT_EQ(V(11).x, 40.0f) << "the last ends at the width";
}
} // namespace
} // namespace Game
