#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/String.h"
#include "Platform/Pravix/StringView.h"
#include "Platform/Pravix/Unicode.h"

namespace
{
struct Utf16Case
{
    const char* name;
    std::u16string source;
    pravix::ConversionFlags flags;
    pravix::ConversionResult result;
    std::string expected;
};

TEST(UnicodeConversion, UTF16ToUTF8Cases)
{
    const Utf16Case cases[] = {
        {"ascii", u"abc", pravix::kLenientConversion, pravix::kConversionOK, "abc"},
        {"last one-byte", u"\u007f", pravix::kLenientConversion, pravix::kConversionOK, "\x7f"},
        {"first two-byte", u"\u0080", pravix::kLenientConversion, pravix::kConversionOK, "\xc2\x80"},
        {"last two-byte", u"\u07ff", pravix::kLenientConversion, pravix::kConversionOK, "\xdf\xbf"},
        {"first three-byte", u"\u0800", pravix::kLenientConversion, pravix::kConversionOK, "\xe0\xa0\x80"},
        {"last BMP", u"\uffff", pravix::kLenientConversion, pravix::kConversionOK, "\xef\xbf\xbf"},
        {"surrogate pair", u"\U0001F600", pravix::kLenientConversion, pravix::kConversionOK, "\xf0\x9f\x98\x80"},
        {"highest code point", u"\U0010FFFF", pravix::kLenientConversion, pravix::kConversionOK, "\xf4\x8f\xbf\xbf"},
        {"lone high, lenient", std::u16string{u'a', char16_t(0xD800), u'b'}, pravix::kLenientConversion,
         pravix::kConversionOK,
         "a\xed\xa0\x80"
         "b"},
        {"high at end, lenient", std::u16string{u'a', char16_t(0xDBFF)}, pravix::kLenientConversion,
         pravix::kConversionOK, "a\xed\xaf\xbf"},
        {"lone low, lenient", std::u16string{char16_t(0xDC00)}, pravix::kLenientConversion, pravix::kConversionOK,
         "\xed\xb0\x80"},
        {"lone high, strict", std::u16string{u'a', char16_t(0xD800), u'b'}, pravix::kStrictConversion,
         pravix::kSourceIllegal, "a"},
        {"lone low, strict", std::u16string{char16_t(0xDC00)}, pravix::kStrictConversion, pravix::kSourceIllegal, ""},
    };
    for (const Utf16Case& c : cases)
    {
        char buffer[64];
        size_t written = 99;
        EXPECT_EQ(c.result, pravix::ConvertUTF16ToUTF8(c.source.data(), c.source.size(), buffer, sizeof(buffer),
                                                       &written, c.flags))
            << c.name;
        EXPECT_EQ(c.expected, std::string(buffer, written)) << c.name;
    }
}

TEST(UnicodeConversion, UTF16ToUTF8StopsWhenTheTargetIsFull)
{
    const std::u16string source = u"a\u0800";
    char buffer[3];
    size_t written = 0;
    EXPECT_EQ(pravix::kTargetExhausted, pravix::ConvertUTF16ToUTF8(source.data(), source.size(), buffer, sizeof(buffer),
                                                                   &written, pravix::kLenientConversion));
    EXPECT_EQ(1u, written);
}

struct Utf8Case
{
    const char* name;
    std::string source;
    pravix::ConversionFlags flags;
    pravix::ConversionResult result;
    std::u16string expected;
};

TEST(UnicodeConversion, UTF8ToUTF16Cases)
{
    const Utf8Case cases[] = {
        {"ascii", "abc", pravix::kStrictConversion, pravix::kConversionOK, u"abc"},
        {"two-byte", "\xc3\xa9", pravix::kStrictConversion, pravix::kConversionOK, u"\u00e9"},
        {"three-byte", "\xe2\x82\xac", pravix::kStrictConversion, pravix::kConversionOK, u"\u20ac"},
        {"four-byte becomes U+FFFD", "a\xf0\x9f\x98\x80", pravix::kLenientConversion, pravix::kConversionOK,
         u"a\ufffd"},
        {"highest code point becomes U+FFFD", "\xf4\x8f\xbf\xbf", pravix::kStrictConversion, pravix::kConversionOK,
         u"\ufffd"},
        {"cut sequence", "ab\xe2\x82", pravix::kLenientConversion, pravix::kSourceExhausted, u"ab"},
        {"bad continuation", "a\xc3\x28", pravix::kLenientConversion, pravix::kSourceIllegal, u""},
        {"lead C0", "\xc0\x80", pravix::kLenientConversion, pravix::kSourceIllegal, u""},
        {"lead C1", "\xc1\xbf", pravix::kLenientConversion, pravix::kSourceIllegal, u""},
        {"lead F5", "\xf5\x80\x80\x80", pravix::kLenientConversion, pravix::kSourceIllegal, u""},
        {"lead FF", "\xff", pravix::kLenientConversion, pravix::kSourceIllegal, u""},
        {"overlong E0", "\xe0\x9f\xbf", pravix::kLenientConversion, pravix::kSourceIllegal, u""},
        {"surrogate ED A0", "\xed\xa0\x80", pravix::kLenientConversion, pravix::kSourceIllegal, u""},
        {"overlong F0", "\xf0\x8f\xbf\xbf", pravix::kLenientConversion, pravix::kSourceIllegal, u""},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", pravix::kStrictConversion, pravix::kSourceIllegal, u""},
        {"lone continuation", "\x80", pravix::kStrictConversion, pravix::kSourceIllegal, u""},
    };
    for (const Utf8Case& c : cases)
    {
        char16_t buffer[64];
        size_t units = 99;
        EXPECT_EQ(c.result, pravix::ConvertUTF8ToUTF16(c.source.data(), c.source.size(), buffer, 64, &units, c.flags))
            << c.name;
        EXPECT_EQ(c.expected, std::u16string(buffer, units)) << c.name;
    }
}

TEST(ManagedString, FromUTF8KeepsSupplementaryCharactersAndReplacesIllFormedBytes)
{
    struct Case
    {
        std::string source;
        std::u16string expected;
    };
    const Case cases[] = {
        {"h\xc3\xa9llo", u"h\u00e9llo"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},
        {"a\xff"
         "b",
         u"a\ufffd"
         "b"},
        {"a\xe2\x82", u"a\ufffd"},
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
    };
    for (const Case& c : cases)
    {
        pravix::String* text = pravix::String::FromUTF8(c.source.data(), c.source.size());
        EXPECT_EQ(c.expected, std::u16string(text->View())) << c.source;
        EXPECT_EQ(0, text->Chars()[text->Length()]);
    }
    EXPECT_EQ("h\xc3\xa9llo \xf0\x9f\x98\x80", pravix::Str("h\xc3\xa9llo \xf0\x9f\x98\x80")->ToUTF8());
}
} // namespace
