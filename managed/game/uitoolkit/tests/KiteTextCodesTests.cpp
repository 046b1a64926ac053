#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;

pravix::String* S(const char* text)
{
    return pravix::String::FromUTF8(text);
}

struct Pass
{
    KiteText::ColorStack* colors = pravix::NewObject<KiteText::ColorStack>();
    int32_t script = 0;
    bool bold = false, italic = false, underline = false, strike = false, untinted = false;

    explicit Pass(Color start) { colors->Add(start); }
    bool Parse(const char* text, int32_t& index, bool premultiply)
    {
        return KiteText::ParseEmbeddedCode(S(text), index, colors, premultiply, script, bold, italic, underline, strike,
                                           untinted);
    }
    Color Top() { return colors->GetAt(colors->count - 1); }
};

void ExpectColor(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(KiteTextCodes, CodesAreConsumedOrLeftAsText)
{
    struct Case
    {
        const char* text;
        int32_t start;
        int32_t end; // -1: not a code, index unchanged
    };
    const Case cases[] = {
        {"[b]x", 0, 3},      {"x[/i]", 1, 5},       {"[sub]", 0, 5},       {"[/sup]", 0, 6},   {"[/url]", 0, 6},
        {"[ff8000]", 0, 8},  {"[FfA0c3]", 0, 8},    {"[ff800080]", 0, 10}, {"[80]", 0, 4},     {"[8g]", 0, -1},
        {"[gggggg]", 0, -1}, {"[gggggggg]", 0, -1}, {"ab[-", 2, -1},       {"[url=abc", 0, 8}, {"[url=x]link", 0, 7},
        {"[q]", 0, -1},      {"[-]", 0, 3},         {"b]", 0, -1},         {"[ff80]", 0, -1},  {"[ff8000", 0, -1},
    };
    for (const Case& c : cases)
    {
        int32_t index = c.start;
        const bool parsed = KiteText::ParseEmbeddedCode(S(c.text), index);
        EXPECT_EQ(parsed, c.end >= 0) << c.text;
        EXPECT_EQ(index, c.end >= 0 ? c.end : c.start) << c.text;
    }
}

TEST(KiteTextCodes, ColourCodesPushOntoTheStackAndThePopKeepsTheBottom)
{
    Pass plain(Color(1, 1, 1, 0.5f));
    int32_t index = 0;
    ASSERT_TRUE(plain.Parse("[ff8000]", index, false));
    ExpectColor(plain.Top(), Color(1, 0.50196f, 0, 0.5f));

    Pass premultiplied(Color(1, 1, 1, 0.5f));
    index = 0;
    ASSERT_TRUE(premultiplied.Parse("[ff8000]", index, true));
    ExpectColor(premultiplied.Top(), Color(0.5f, 0.25098f, 0, 0.25f));

    index = 0;
    ASSERT_TRUE(premultiplied.Parse("[ff800080]", index, false));
    ExpectColor(premultiplied.Top(), Color(1, 0.50196f, 0, 0.50196f));
    EXPECT_EQ(premultiplied.colors->count, 3);

    for (int pops = 0; pops < 3; pops++)
    {
        index = 0;
        EXPECT_TRUE(premultiplied.Parse("[-]", index, false));
        EXPECT_EQ(index, 3);
    }
    EXPECT_EQ(premultiplied.colors->count, 1);
    ExpectColor(premultiplied.Top(), Color(1, 1, 1, 0.5f));

    // A stack without its start colour has no alpha to lend: the colour stays opaque.
    premultiplied.colors->Clear();
    index = 0;
    ASSERT_TRUE(premultiplied.Parse("[00ff00]", index, true));
    ExpectColor(premultiplied.Top(), Color(0, 1, 0, 1));
}

TEST(KiteTextCodes, SwitchesScriptAndAlphaFollowTheirCodes)
{
    Pass pass(Color(1, 1, 1, 1));
    const char* on[] = {"[b]", "[i]", "[u]", "[s]", "[c]", "[sup]"};
    for (const char* code : on)
    {
        int32_t index = 0;
        ASSERT_TRUE(pass.Parse(code, index, false)) << code;
    }
    EXPECT_TRUE(pass.bold && pass.italic && pass.underline && pass.strike && pass.untinted);
    EXPECT_EQ(pass.script, KiteText::kScriptSuperscript);

    const char* off[] = {"[/b]", "[/u]", "[/c]", "[sub]"};
    for (const char* code : off)
    {
        int32_t index = 0;
        ASSERT_TRUE(pass.Parse(code, index, false)) << code;
    }
    EXPECT_FALSE(pass.bold || pass.underline || pass.untinted);
    EXPECT_TRUE(pass.italic && pass.strike);
    EXPECT_EQ(pass.script, KiteText::kScriptSubscript);

    int32_t index = 0;
    ASSERT_TRUE(KiteText::ParseEmbeddedCode(S("[80]"), index));
    EXPECT_NEAR(KiteText::codeAlpha, 0.50196f, 1e-5f);
    KiteText::codeAlpha = 1.0f;
}

TEST(KiteTextCodes, HexColoursAndAlphaEncodeAndParse)
{
    EXPECT_EQ(KiteText::EncodeAlpha(1.2f)->ToUTF8(), "FF");
    EXPECT_EQ(KiteText::EncodeAlpha(-0.1f)->ToUTF8(), "00");
    EXPECT_EQ(KiteText::EncodeAlpha(0.5f)->ToUTF8(), "80");
    EXPECT_EQ(KiteText::EncodeColor(Color(1, 0.5f, 0, 0.2f))->ToUTF8(), "FF8000");
    EXPECT_EQ(KiteText::EncodeColor32(Color(1, 0.5f, 0, 0.2f))->ToUTF8(), "FF800033");
    ExpectColor(KiteText::ParseHexColor32(S("x00ff8040"), 1), Color(0, 1, 0.50196f, 0.25098f));
    EXPECT_NEAR(KiteText::ParseHexAlpha(S("[c0]"), 0), 0.75294f, 1e-5f);
    EXPECT_TRUE(KiteText::IsHexDigit(u'f') && KiteText::IsHexDigit(u'A') && !KiteText::IsHexDigit(u'g'));

    pravix::String* wrapped = KiteText::WrapInColorCode(S("hi"), Color(0, 0, 1, 1));
    EXPECT_EQ(wrapped->ToUTF8(), "[0000FF]hi[-]");
    EXPECT_EQ(KiteText::StripSymbols(wrapped)->ToUTF8(), "hi");
}

TEST(KiteTextCodes, StrippingRemovesOnlyEmbeddedCodes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a[ff0000]b[-]c", "abc"},
        {"[q]", "[q]"},
        {"[b]bold[/b] [sup]2[/sup]", "bold 2"},
        {"x[url=y]z[/url]", "xz"},
        {"[[b]]", "[]"},
        {"tail [url=open", "tail "},
        {"", ""},
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(KiteText::StripSymbols(S(text))->ToUTF8(), stripped) << text;
    EXPECT_EQ(KiteText::StripSymbols(nullptr), nullptr);
}

TEST(KiteTextCodes, AddressesAndKeywordsBecomeLinks)
{
    pravix::String* text = S("see http://a.org/x and https://b.net/ ok");
    KiteText::LinkifyUrls(text);
    EXPECT_EQ(text->ToUTF8(), "see [url=http://a.org/x]a.org[/url] and [url=https://b.net/]b.net[/url] ok");
    EXPECT_EQ(KiteText::StripSymbols(text)->ToUTF8(), "see a.org and b.net ok");

    pravix::String* bare = S("go http://host");
    int32_t index = 0;
    EXPECT_TRUE(KiteText::LinkifyNextUrl(bare, index, S("http://")));
    EXPECT_EQ(bare->ToUTF8(), "go http://host");
    EXPECT_EQ(index, 3 + 7);
    index = -1;
    EXPECT_FALSE(KiteText::LinkifyNextUrl(bare, index, S("http://")));

    pravix::String* keyed = S("Press START now");
    index = 0;
    EXPECT_TRUE(KiteText::LinkKeyword(keyed, index, S("start"), S("menu")));
    EXPECT_EQ(keyed->ToUTF8(), "Press [url=menu]START[/url] now");
    EXPECT_EQ(index, static_cast<int32_t>(std::string("Press [url=menu]START[/url]").size()));
    EXPECT_FALSE(KiteText::LinkKeyword(keyed, index, S("start"), S("menu")));
}
} // namespace
} // namespace Game
