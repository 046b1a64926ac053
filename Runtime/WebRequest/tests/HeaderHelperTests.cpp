#include <gtest/gtest.h>

#include <string>

#include "Runtime/WebRequest/HeaderHelper.h"

namespace
{
struct RequestHeaderCase
{
    const char* name;
    const char* value;
    WebRequestResult expected;
};

class RequestHeaderTest : public ::testing::TestWithParam<RequestHeaderCase>
{
};

TEST_P(RequestHeaderTest, ValidatesNameThenValueThenForbiddenList)
{
    const RequestHeaderCase& c = GetParam();
    HeaderHelper headers;
    EXPECT_EQ(headers.SetRequestHeader(c.name, c.value), c.expected);
    EXPECT_EQ(headers.GetFields().size(), c.expected == kWebRequestOK ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestHeaderTest,
                         ::testing::Values(RequestHeaderCase{"content-length", "1", kWebRequestHeaderNotAllowed},
                                           RequestHeaderCase{"x-tessaly-VERSION", "1", kWebRequestHeaderNotAllowed},
                                           RequestHeaderCase{"TE", "1", kWebRequestHeaderNotAllowed},
                                           RequestHeaderCase{"TEX", "1", kWebRequestOK},
                                           RequestHeaderCase{"With Space", "1", kWebRequestInvalidHeaderName},
                                           RequestHeaderCase{"With\tTab", "1", kWebRequestInvalidHeaderName},
                                           RequestHeaderCase{"With:Colon", "1", kWebRequestInvalidHeaderName},
                                           RequestHeaderCase{"High\x80", "1", kWebRequestInvalidHeaderName},
                                           RequestHeaderCase{"Del\x7f", "1", kWebRequestInvalidHeaderName},
                                           RequestHeaderCase{"", "1", kWebRequestInvalidHeaderName},
                                           RequestHeaderCase{"X-A", "a\r\n b", kWebRequestOK},
                                           RequestHeaderCase{"X-A", "a\r\n\tb", kWebRequestOK},
                                           RequestHeaderCase{"X-A", "a\r\nb", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "a\r", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "a\nb", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "a\tb", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "\"say \\\"hi\\\"\"", kWebRequestOK},
                                           RequestHeaderCase{"X-A", "\"(inside quotes)\"", kWebRequestOK},
                                           RequestHeaderCase{"X-A", "(c)", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "a)", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "a\\b", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "\"open", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "\"ends in \\", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"X-A", "", kWebRequestOK},
                                           RequestHeaderCase{"X-A", "caf\xc3\xa9", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"Content-Length", "(bad)", kWebRequestInvalidHeaderValue},
                                           RequestHeaderCase{"Bad Name", "(bad)", kWebRequestInvalidHeaderName}));

TEST(HeaderHelperTest, KeyKeepsFirstSpellingAndTakesLastRequestValue)
{
    HeaderHelper headers;
    ASSERT_EQ(headers.SetRequestHeader("X-Custom", "first"), kWebRequestOK);
    ASSERT_EQ(headers.SetRequestHeader("x-custom", "second"), kWebRequestOK);
    ASSERT_EQ(headers.GetFields().size(), 1u);
    EXPECT_EQ(headers.GetFields().begin()->first, "X-Custom");
    ASSERT_NE(headers.FindHeader("X-CUSTOM"), nullptr);
    EXPECT_EQ(*headers.FindHeader("X-CUSTOM"), "second");
    EXPECT_EQ(headers.FindHeader("X-Custo"), nullptr);
}

TEST(HeaderHelperTest, SetHeaderWithoutReplaceJoinsWithAComma)
{
    HeaderHelper headers;
    headers.SetHeader("Accept", "a", false);
    headers.SetHeader("accept", "b", false);
    headers.SetHeader("ACCEPT", "", false);
    EXPECT_EQ(*headers.FindHeader("Accept"), "a,b,");
    headers.SetHeader("accept", "c", true);
    EXPECT_EQ(*headers.FindHeader("Accept"), "c");
}

TEST(HeaderHelperTest, ParsesHeaderTextLineByLine)
{
    HeaderHelper headers;
    headers.ParseHeaderText("Status: HTTP/1.1 200 no error\n"
                            "Set-Cookie: a=1\r\n"
                            "\r\n\r\n"
                            "Set-Cookie: b=2\r\n"
                            "X-Empty:   \r\n"
                            "no colon here\n"
                            "Name:value  \r\n"
                            "Spaced :\t v");
    EXPECT_EQ(*headers.FindHeader("Set-Cookie"), "a=1,b=2");
    EXPECT_EQ(*headers.FindHeader("X-Empty"), "");
    EXPECT_EQ(*headers.FindHeader("Name"), "value  ");
    EXPECT_EQ(*headers.FindHeader("Status"), "HTTP/1.1 200 no error");
    // The name is not trimmed.
    EXPECT_EQ(headers.FindHeader("Spaced"), nullptr);
    EXPECT_EQ(*headers.FindHeader("Spaced "), "v");
    EXPECT_EQ(headers.GetFields().size(), 5u);
}

TEST(HeaderHelperTest, EmptyValueReplacesWhatWasThere)
{
    HeaderHelper headers;
    headers.ParseHeaderText("X-A: 1\nX-A: 2\nX-A:\n");
    EXPECT_EQ(*headers.FindHeader("X-A"), "");
}

TEST(HeaderHelperTest, BlankTextAddsNothing)
{
    for (const char* text : {"", " \t\r\n", "\r\n\r\n", "just words"})
    {
        HeaderHelper headers;
        headers.ParseHeaderText(text);
        EXPECT_TRUE(headers.GetFields().empty()) << text;
    }
}

TEST(HeaderHelperTest, HeaderTextFollowsCaseInsensitiveOrder)
{
    HeaderHelper headers;
    EXPECT_EQ(headers.GetHeaderText(), "");
    headers.SetHeader("b", "2", true);
    headers.SetHeader("A", "1", true);
    headers.SetHeader("a-", "3", true);
    EXPECT_EQ(headers.GetHeaderText(), "A: 1\r\na-: 3\r\nb: 2\r\n");
}

TEST(HeaderHelperTest, NameOrderComparesBytesAboveLettersUnsigned)
{
    const HeaderNameLess less;
    // '_' (0x5F) sits between 'Z' and 'a': folded, 'z' (0x7A) is above it.
    EXPECT_TRUE(less("_", "Z"));
    EXPECT_TRUE(less("a", "\x80"));
    EXPECT_FALSE(less("ABC", "abc"));
    EXPECT_FALSE(less("abc", "ABC"));
    EXPECT_TRUE(less("ab", "ABC"));
}
} // namespace
