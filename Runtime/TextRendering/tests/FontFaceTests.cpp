#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/TextRendering/FontFace.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"

TEST(FontFace, RejectsDataFreeTypeCannotReadAndMissingFiles)
{
    LogCapture log;
    const uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    EXPECT_EQ(FontFace::FromMemory(garbage, sizeof(garbage)), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load font: FreeType cannot read the font data"));
    EXPECT_EQ(FontFace::FromFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load font: cannot open '/nonexistent/font.ttf'"));
}

TEST(FontFace, AnswersCharactersAndRendersFreeTypesCoverage)
{
    const auto face = FontFace::FromFile(TESSALY_TEST_FONT);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->HasCharacter('A'));
    EXPECT_FALSE(face->HasCharacter(0xFFFF));

    for (FontStyle style : {kStyleNormal, kStyleBold, kStyleItalic, kStyleBoldAndItalic})
    {
        SCOPED_TRACE(style);
        GlyphBitmap glyph;
        ASSERT_TRUE(face->RenderGlyph('g', 32, style, glyph));
        const FreeTypeReference expected = RenderWithFreeType(TESSALY_TEST_FONT, 'g', 32, style);
        EXPECT_EQ(glyph.width, expected.width);
        EXPECT_EQ(glyph.rows, expected.rows);
        EXPECT_EQ(glyph.left, expected.left);
        EXPECT_EQ(glyph.top, expected.top);
        EXPECT_EQ(glyph.advance, expected.advance);
        EXPECT_EQ(glyph.coverage, expected.coverage);
    }

    GlyphBitmap untouched;
    EXPECT_FALSE(face->RenderGlyph(0xFFFF, 32, kStyleNormal, untouched));
    EXPECT_FALSE(face->RenderGlyph('A', 0, kStyleNormal, untouched));
    EXPECT_TRUE(untouched.coverage.empty());
}
