#include <gtest/gtest.h>
#include <string_view>

#include <string>

#include "Platform/Pravix/StringView.h"
#include "managed/game/uitoolkit/tests/KiteTextTestFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace Game
{
namespace
{
// One unit per character: each glyph, the space and the dot advance 1, and a line is 20 high.
class KiteTextWrap : public KiteTextTest
{
protected:
    KiteTextWrap()
    {
        KiteText::fontSize = 20;
        UseFont(MakeBitmapFont(u"abcdefghijklmnopqrstuvwxyz\u4e00\u4e8c", 1, 20));
    }
    struct Wrapped
    {
        std::string text;
        bool fits;
    };
    static Wrapped Wrap(const char* text, bool keepCharCount = false, bool useEllipsis = false)
    {
        pravix::String* result = nullptr;
        const bool fits = KiteText::WrapText(pravix::String::FromUTF8(text), result, keepCharCount, false, useEllipsis);
        return {result->ToUTF8(), fits};
    }
};

TEST_F(KiteTextWrap, TheLineLimitComesFromTheHeightAndTheCount)
{
    struct Case
    {
        int32_t wrapHeight;
        float spacingY;
        int32_t maxLines;
        const char* expected;
        bool fits;
    };
    // Line height 20 in 100 allows five lines; 33.34 allows three (2.9994 + 0.01).
    const Case cases[] = {
        {100, 0.0f, 0, "a\nb\nc\nd\ne", false},
        {100, 13.34f, 0, "a\nb\nc", false},
        // Cut at a line feed within the line count: the count alone decides.
        {100, 0.0f, 2, "a\nb", true},
        {120, 0.0f, 6, "a\nb\nc\nd\ne\nf", true},
        {10, 0.0f, 0, "", false},
    };
    KiteText::wrapWidth = 1;
    for (const Case& c : cases)
    {
        KiteText::wrapHeight = c.wrapHeight;
        KiteText::spacingY = c.spacingY;
        KiteText::maxLines = c.maxLines;
        KiteText::RefreshSettings();
        const Wrapped w = Wrap("a\nb\nc\nd\ne\nf");
        EXPECT_EQ(w.text, c.expected) << c.wrapHeight << " " << c.spacingY << " " << c.maxLines;
        EXPECT_EQ(w.fits, c.fits) << c.wrapHeight << " " << c.spacingY << " " << c.maxLines;
    }
}

TEST_F(KiteTextWrap, BreaksAtSpacesWithinWordsAndAtTheLineLimit)
{
    struct Case
    {
        const char* text;
        int32_t width;
        int32_t maxLines;
        bool keepCharCount;
        bool ellipsis;
        const char* expected;
        bool fits;
    };
    const Case cases[] = {
        {"aaa bbb", 5, 0, false, false, "aaa\nbbb", true},
        {"aaa bbb", 5, 0, true, false, "aaa\nbbb", true},
        {"aaaaaaa", 5, 0, false, false, "aaaaa\naa", false},
        {"aaaaaaa", 5, 0, true, false, "aaaaaaa", false},
        {"aaa bbb ccc", 3, 2, false, false, "aaa\nbbb", false},
        {"aaaa bbbb cccc", 6, 2, false, true, "aaaa\nbbb...", false},
        // Three dots are not narrower than a line of 3: no ellipsis is tried.
        {"aaa bbb ccc", 3, 2, false, true, "aaa\nbbb", false},
        {"aaaaaaa", 5, 1, false, false, "aaaaa", false},
        {"ab\ncd\nef", 10, 2, false, false, "ab\ncd", true},
        {"", 5, 0, false, false, "", true},
        {"ab", 5, 0, false, false, "ab", true},
    };
    for (const Case& c : cases)
    {
        KiteText::wrapWidth = c.width;
        KiteText::maxLines = c.maxLines;
        KiteText::RefreshSettings();
        const Wrapped w = Wrap(c.text, c.keepCharCount, c.ellipsis);
        EXPECT_EQ(w.text, c.expected) << c.text << " at " << c.width;
        EXPECT_EQ(w.fits, c.fits) << c.text << " at " << c.width;
    }
}

TEST_F(KiteTextWrap, AWideScriptBreaksAtTheOverflowingCharacterAndFits)
{
    KiteText::wrapWidth = 3;
    KiteText::RefreshSettings();
    pravix::String* result = nullptr;
    pravix::String* text = pravix::String::FromUTF16(u"\u4e00\u4e8c \u4e00\u4e8c\u4e00");
    EXPECT_TRUE(KiteText::WrapText(text, result, false));
    EXPECT_EQ(result->View(), std::u16string_view(u"\u4e00\u4e8c\n\u4e00\u4e8c\u4e00"));
}

TEST_F(KiteTextWrap, ColourCodesAreClosedAndReopenedAcrossBreaks)
{
    UIFont* font = KiteText::bitmapFont.Get();
    font->DefineSymbol(pravix::Str("zz"), pravix::Str("icon"));
    KiteText::embeddedCodes = true;
    KiteText::symbolMode = KiteText::kSymbolsColored;
    KiteText::tintColor = TessalyEngine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    KiteText::wrapWidth = 3;
    KiteText::RefreshSettings();
    ASSERT_TRUE(KiteText::symbolsActive);
    pravix::String* result = nullptr;
    EXPECT_TRUE(KiteText::WrapText(pravix::Str("[00ff00]aa bb"), result, true));
    EXPECT_EQ(result->ToUTF8(), "[FF0000][00ff00]aa[-][-]\n[FF0000][00FF00]bb[-]");
    EXPECT_EQ(KiteText::colorStack->count, 0);
}

TEST_F(KiteTextWrap, MeasuringCountsAdvancesSpacingAndLines)
{
    KiteText::spacingX = 2.0f;
    KiteText::RefreshSettings();
    EXPECT_EQ(KiteText::MeasureText(pravix::Str("")).x, 0.0f);
    EXPECT_EQ(KiteText::MeasureText(nullptr).y, 0.0f);
    const TessalyEngine::Vector2 one = KiteText::MeasureText(pravix::Str("a"));
    EXPECT_EQ(one.x, 1.0f);
    EXPECT_EQ(one.y, 20.0f);
    const TessalyEngine::Vector2 two = KiteText::MeasureText(pravix::Str("ab\n"));
    EXPECT_EQ(two.x, 1.0f + 1.0f + 2.0f * 2.0f);
    EXPECT_EQ(two.y, 40.0f);
    KiteText::wrapWidth = 6;
    const TessalyEngine::Vector2 wrapped = KiteText::MeasureText(pravix::Str("abcd"));
    EXPECT_EQ(wrapped.y, 40.0f) << "the third character passes the wrap width";
}

TEST_F(KiteTextWrap, TheTailThatFitsCountsCharactersWithoutGlyphsToo)
{
    UseFont(MakeBitmapFont(u"a", 10));
    struct Case
    {
        const char16_t* text;
        int32_t width;
        int32_t offset;
    };
    const Case cases[] = {
        {u"aaa", 25, 1},
        {u"aaa", 20, 1},
        {u"aaa", 30, 0},
        {u"aaa", 5, 3},
        // The character without a glyph keeps its place: the tail starts after it.
        {u"a\u0001aa", 20, 2},
        {u"", 20, 0},
    };
    for (const Case& c : cases)
    {
        KiteText::wrapWidth = c.width;
        pravix::String* text = pravix::String::FromUTF16(c.text);
        EXPECT_EQ(KiteText::FitTailOffset(text), c.offset) << c.width;
        EXPECT_EQ(KiteText::widthScratch->count, 0);
    }
    KiteText::wrapWidth = 20;
    EXPECT_EQ(KiteText::TailThatFits(pravix::String::FromUTF16(u"a\u0001aa"))->ToUTF8(), "aa");
}
} // namespace
} // namespace Game
