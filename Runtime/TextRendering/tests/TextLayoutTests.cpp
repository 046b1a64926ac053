#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/TextRendering/TextLayout.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"

namespace
{
class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Face = FontFace::FromFile(TESSALY_TEST_FONT);
        ASSERT_NE(m_Face, nullptr);
    }

    // A box whose top left sits at the origin.
    static TextLayoutSettings TopLeftBox(int32_t size, float width, float height, int32_t overflow)
    {
        TextLayoutSettings settings;
        settings.fontSize = size;
        settings.extents = Vector2f(width, height);
        settings.pivot = Vector2f(0.0f, 1.0f);
        settings.horizontalOverflow = overflow;
        return settings;
    }

    std::unique_ptr<FontFace> m_Face;
};

TEST_F(TextLayoutTest, CursorsAreTheRunningAdvances)
{
    const std::u16string text = u"Tessaly, Ag!";
    const TextLayout layout = LayOutText(*m_Face, text, TopLeftBox(24, 1000.0f, 100.0f, 1));
    const FreeTypeMetrics metrics(24);
    ASSERT_EQ(layout.characters.size(), text.size() + 1);
    float x = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.characters[i].cursorPos, Vector2f(x, 0.0f));
        EXPECT_EQ(layout.characters[i].charWidth, metrics.Advance(text[i]));
        x += metrics.Advance(text[i]);
    }
    EXPECT_EQ(layout.characters.back().cursorPos, Vector2f(x, 0.0f));
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.extents, Rectf(0.0f, -metrics.LineHeight(), x, metrics.LineHeight()));
    EXPECT_EQ(layout.fontSize, 24);
}

TEST_F(TextLayoutTest, NewlinesStartLinesOneLineHeightTimesTheSpacingApart)
{
    for (float spacing : {1.0f, 1.5f})
    {
        SCOPED_TRACE(spacing);
        TextLayoutSettings settings = TopLeftBox(32, 500.0f, 500.0f, 1);
        settings.lineSpacing = spacing;
        const TextLayout layout = LayOutText(*m_Face, u"a\nb", settings);
        const float step = FreeTypeMetrics(32).LineHeight() * spacing;
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[0].startCharIdx, 0);
        EXPECT_EQ(layout.lines[1].startCharIdx, 2);
        EXPECT_EQ(layout.lines[0].height, std::lround(step));
        EXPECT_EQ(layout.lines[1].topY, -step);
        EXPECT_EQ(layout.characters[2].cursorPos, Vector2f(0.0f, -step));
    }
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesInsideTheBox)
{
    const std::u16string text = u"The quick brown fox jumps over the lazy dog";
    const TextLayout wrapped = LayOutText(*m_Face, text, TopLeftBox(16, 100.0f, 400.0f, 0));
    const FreeTypeMetrics metrics(16);
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (size_t i = 0; i < wrapped.lines.size(); ++i)
    {
        SCOPED_TRACE(i);
        const size_t start = static_cast<size_t>(wrapped.lines[i].startCharIdx);
        const size_t end =
            i + 1 < wrapped.lines.size() ? static_cast<size_t>(wrapped.lines[i + 1].startCharIdx) - 1 : text.size();
        if (i > 0)
        {
            EXPECT_EQ(text[start - 1], u' ');
        }
        // The line's words, without the space it breaks at, fit the box.
        float width = 0.0f;
        for (size_t c = start; c < end; ++c)
            width += metrics.Advance(text[c]);
        EXPECT_LE(width, 100.0f);
        EXPECT_EQ(wrapped.characters[start].cursorPos.x, 0.0f);
    }
    EXPECT_LE(wrapped.extents.width, 100.0f);

    const TextLayout overflowing = LayOutText(*m_Face, text, TopLeftBox(16, 100.0f, 400.0f, 1));
    EXPECT_EQ(overflowing.lines.size(), 1u);
    EXPECT_EQ(overflowing.extents.width, metrics.Width(text.c_str()));
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksWhereItPassesIt)
{
    const TextLayout layout = LayOutText(*m_Face, u"WWWWWWWWWW", TopLeftBox(20, 50.0f, 400.0f, 0));
    const float w = FreeTypeMetrics(20).Advance('W');
    const int perLine = static_cast<int>(50.0f / w);
    ASSERT_GE(perLine, 1);
    ASSERT_GT(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[1].startCharIdx, perLine);
}

TEST_F(TextLayoutTest, TheNineAnchorsPlaceTheTextAgainstThePivot)
{
    const FreeTypeMetrics metrics(20);
    const float width = metrics.Width(u"Ag");
    const float height = metrics.LineHeight();
    // A 200 x 100 box centred on the origin.
    const float left = -100.0f;
    const float top = 50.0f;
    const struct
    {
        TextAnchor anchor;
        float x;
        float y;
    } cases[] = {
        {kUpperLeft, left, top},
        {kUpperCenter, left + (200.0f - width) / 2.0f, top},
        {kUpperRight, left + 200.0f - width, top},
        {kMiddleLeft, left, top - (100.0f - height) / 2.0f},
        {kMiddleCenter, left + (200.0f - width) / 2.0f, top - (100.0f - height) / 2.0f},
        {kMiddleRight, left + 200.0f - width, top - (100.0f - height) / 2.0f},
        {kLowerLeft, left, top - (100.0f - height)},
        {kLowerCenter, left + (200.0f - width) / 2.0f, top - (100.0f - height)},
        {kLowerRight, left + 200.0f - width, top - (100.0f - height)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.anchor);
        TextLayoutSettings settings;
        settings.fontSize = 20;
        settings.extents = Vector2f(200.0f, 100.0f);
        settings.pivot = Vector2f(0.5f, 0.5f);
        settings.anchor = c.anchor;
        const TextLayout layout = LayOutText(*m_Face, u"Ag", settings);
        EXPECT_FLOAT_EQ(layout.extents.x, c.x);
        EXPECT_FLOAT_EQ(layout.extents.y + layout.extents.height, c.y);
        EXPECT_FLOAT_EQ(layout.characters[0].cursorPos.x, c.x);
        EXPECT_FLOAT_EQ(layout.characters[0].cursorPos.y, c.y);
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits)
{
    // One word in a 100 x 100 box, without wrapping: the largest size whose width and line height fit.
    int32_t expected = 10;
    for (int32_t size = 10; size <= 60; ++size)
    {
        const FreeTypeMetrics metrics(size);
        if (metrics.Width(u"Wide") <= 100.0f && metrics.LineHeight() <= 100.0f)
            expected = size;
    }
    ASSERT_GT(expected, 10);
    ASSERT_LT(expected, 60);
    TextLayoutSettings settings = TopLeftBox(14, 100.0f, 100.0f, 1);
    settings.bestFit = true;
    settings.bestFitMinSize = 10;
    settings.bestFitMaxSize = 60;
    EXPECT_EQ(LayOutText(*m_Face, u"Wide", settings).fontSize, expected);

    // Nothing fits: the smallest size.
    settings.extents = Vector2f(1.0f, 1.0f);
    EXPECT_EQ(LayOutText(*m_Face, u"Wide", settings).fontSize, 10);
}
TEST_F(TextLayoutTest, CharacterIndexUnderAnOffset)
{
    const FreeTypeMetrics metrics(20);
    const float a = metrics.Advance('A');
    const float g = metrics.Advance('g');
    const struct
    {
        const char16_t* text;
        float offset;
        int32_t index;
    } cases[] = {
        {u"Ag!", 0.0f, 0},          {u"Ag!", a - 0.5f, 0}, {u"Ag!", a, 1}, {u"Ag!", a + g - 0.5f, 1},
        {u"Ag!", a + g, 2},         {u"Ag!", 1000.0f, 3},  {u"", 5.0f, 0}, {u"A\uffffg", a + 1.0f, -1},
        {u"A\uffffg", a - 1.0f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        EXPECT_EQ(GetCharacterIndexAtOffset(*m_Face, c.text, 20, kStyleNormal, c.offset), c.index);
    }
}
} // namespace
