#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/StringReader.h"

namespace pravixtests
{
enum class Weather : int32_t
{
    Calm = 0,
    Storm = 2,
};
} // namespace pravixtests

PRAVIX_ENUM(pravixtests::Weather)
PRAVIX_DEFINE_ENUM(pravixtests::Weather, "mscorlib.dll", "Tests", "Weather")
{
    c.Literal("Calm", pravixtests::Weather::Calm);
    c.Literal("Storm", pravixtests::Weather::Storm);
}

namespace
{
using pravix::CultureInfo;
using pravix::Str;

std::vector<std::string> Parts(pravix::Array<pravix::Ref<pravix::String>>* parts)
{
    std::vector<std::string> out;
    for (pravix::String* part : *parts)
        out.push_back(part->ToUTF8());
    return out;
}

using Strings = std::vector<std::string>;

TEST(ClassLibraryText, SplitKeepsOrDropsEmptyPartsAndStopsAtTheCount)
{
    EXPECT_EQ((Strings{"a", "", "b", ""}), Parts(Str("a||b|")->Split(u'|')));
    EXPECT_EQ((Strings{""}), Parts(Str("")->Split(u'|')));
    EXPECT_EQ((Strings{"k", "v=w"}), Parts(Str("k=v=w")->Split(u'=', 2)));
    EXPECT_EQ((Strings{"k", "v="}), Parts(Str("=k==v=")->Split(u'=', 2, pravix::kSplitRemoveEmptyEntries)));
    EXPECT_EQ((Strings{"k"}), Parts(Str("k=")->Split(u'=', 2, pravix::kSplitRemoveEmptyEntries)));
    EXPECT_EQ((Strings{}), Parts(Str("==")->Split(u'=', 2, pravix::kSplitRemoveEmptyEntries)));
}

TEST(ClassLibraryText, ReplaceTrimAndLowerCase)
{
    EXPECT_EQ("&lt;", Str("&amp;lt;")->Replace(Str("&amp;"), Str("&"))->ToUTF8());
    EXPECT_EQ("XX", Str("aaaa")->Replace(Str("aa"), Str("X"))->ToUTF8());
    EXPECT_EQ("Xa", Str("aaa")->Replace(Str("aa"), Str("X"))->ToUTF8());
    EXPECT_EQ("bc", Str("abc")->Replace(Str("a"), nullptr)->ToUTF8());
    EXPECT_THROW(Str("abc")->Replace(Str(""), Str("x")), pravix::ArgumentException*);
    EXPECT_EQ("a b", Str(" \t\r\n a b\u3000 ")->Trim()->ToUTF8());

    CultureInfo* turkish = CultureInfo::FromLocaleName("tr_TR.UTF-8");
    EXPECT_EQ("true ıi", Str("TRUE Iİ")->ToLower(turkish)->ToUTF8());
    EXPECT_EQ("true ii", Str("TRUE Iİ")->ToLowerInvariant()->ToUTF8());
    EXPECT_EQ("äöü ÿ éδя", Str("ÄÖÜ Ÿ ÉΔЯ")->ToLowerInvariant()->ToUTF8());
    EXPECT_EQ("TRUE İI", Str("true iı")->ToUpper(turkish)->ToUTF8());
    EXPECT_EQ("TRUE II", Str("true iı")->ToUpperInvariant()->ToUTF8());
    EXPECT_EQ("ÄÖÜ Ÿ ÉΔΣЯЁ ĀĹ", Str("äöü ÿ éδςяё āĺ")->ToUpperInvariant()->ToUTF8());
}

TEST(ClassLibraryText, LinesEndAtEachKindOfBreak)
{
    auto* reader = pravix::NewObject<pravix::StringReader>(Str("a\r\nb\rc\n\nd\n"));
    std::vector<std::string> lines;
    while (pravix::String* line = reader->ReadLine())
        lines.push_back(line->ToUTF8());
    EXPECT_EQ((Strings{"a", "b", "c", "", "d"}), lines);
    EXPECT_EQ(nullptr, pravix::NewObject<pravix::StringReader>(nullptr)->ReadLine());
}

TEST(ClassLibraryText, CultureComesFromTheLocaleName)
{
    struct Case
    {
        const char* locale;
        const char* name;
        const char* language;
        char16_t decimal;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE", "de", u','},
        {"en_US.UTF-8", "en-US", "en", u'.'},
        {"fr_FR@euro", "fr-FR", "fr", u','},
        {"ja_JP", "ja-JP", "ja", u'.'},
        {"C", "", "iv", u'.'},
        {"", "", "iv", u'.'},
        {nullptr, "", "iv", u'.'},
    };
    for (const Case& c : cases)
    {
        CultureInfo* culture = CultureInfo::FromLocaleName(c.locale);
        EXPECT_EQ(c.name, culture->GetName()->ToUTF8()) << (c.locale ? c.locale : "null");
        EXPECT_EQ(c.language, culture->GetTwoLetterISOLanguageName()->ToUTF8());
        EXPECT_EQ(c.decimal, culture->GetNumberDecimalSeparator());
    }
}

TEST(ClassLibraryText, CompareOrdersNamesAsTheInvariantCulture)
{
    struct Case
    {
        const char* a;
        const char* b;
        int32_t expected;
    };
    const Case cases[] = {
        {"apple", "apple", 0},
        {"apple", "Apple", -1},
        {"Apple", "apples", -1},
        {"Apple", "banana", -1},
        {"Zebra", "apple", 1},
        {"Aa", "ab", -1},
        {"aB", "Ab", -1},
        {"icon9", "iconA", -1},
        {"9", "a", -1},
        {"button_red", "button1", -1},
        {"button 2", "button_1", -1},
        {"item10", "item2", -1},
        {"a", "ab", -1},
        {"", "a", -1},
        {"z", "\xc3\xa9", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, pravix::String::Compare(Str(c.a), Str(c.b))) << c.a << " / " << c.b;
        EXPECT_EQ(-c.expected, pravix::String::Compare(Str(c.b), Str(c.a))) << c.b << " / " << c.a;
    }
    EXPECT_EQ(0, pravix::String::Compare(nullptr, nullptr));
    EXPECT_EQ(-1, pravix::String::Compare(nullptr, Str("")));
    EXPECT_EQ(1, pravix::String::Compare(Str(""), nullptr));
}

TEST(ClassLibraryNumbers, Int32ParsesTheIntegerStyle)
{
    struct Case
    {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"+3", true, 3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"1x", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
        {"1.0", false, 0},
    };
    for (const Case& c : cases)
    {
        int32_t value = 99;
        EXPECT_EQ(c.ok, pravix::Int32::TryParse(Str(c.text), value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
    EXPECT_THROW(pravix::Int32::Parse(Str("x")), pravix::FormatException*);
    EXPECT_THROW(pravix::Int32::Parse(Str("99999999999")), pravix::OverflowException*);
    EXPECT_EQ("-12", pravix::Int32::ToString(-12)->ToUTF8());
}

TEST(ClassLibraryNumbers, DoubleParsesInTheGivenCulture)
{
    CultureInfo* invariant = CultureInfo::InvariantCulture();
    CultureInfo* german = CultureInfo::FromLocaleName("de_DE.UTF-8");
    struct Case
    {
        const char* text;
        CultureInfo* culture;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"-1.5e3", invariant, true, -1500},
        {" 0.25 ", invariant, true, 0.25},
        {"1,000.5", invariant, true, 1000.5},
        {".5", invariant, true, 0.5},
        {"5.", invariant, true, 5},
        {"1E+2", invariant, true, 100},
        {"1,5", german, true, 1.5},
        {"1.000,5", german, true, 1000.5},
        {"1x", invariant, false, 0},
        {"", invariant, false, 0},
        {"e5", invariant, false, 0},
        {"1e", invariant, false, 0},
        {"1e999", invariant, true, std::numeric_limits<double>::max()},
        {"-1.e500", invariant, true, -std::numeric_limits<double>::max()},
        {"1.79769313486232E+308", invariant, true, std::numeric_limits<double>::max()},
        {"1e-999", invariant, true, 0},
    };
    for (const Case& c : cases)
    {
        double value = 99;
        EXPECT_EQ(c.ok, pravix::Double::TryParse(Str(c.text), c.culture, value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
    EXPECT_THROW(pravix::Double::Parse(Str("1x"), invariant), pravix::FormatException*);
}

TEST(ClassLibraryNumbers, DoubleWritesTheGeneralFormat)
{
    CultureInfo* invariant = CultureInfo::InvariantCulture();
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1, "1"},
        {-1500, "-1500"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0, "0"},
        {std::nan(""), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, pravix::Double::ToString(c.value, invariant)->ToUTF8()) << c.text;
    EXPECT_EQ("-2,5", pravix::Double::ToString(-2.5, CultureInfo::FromLocaleName("de_DE"))->ToUTF8());
    EXPECT_EQ("0.100000001", pravix::Double::ToString(0.1f, invariant, 9)->ToUTF8());
    EXPECT_EQ("0.6", pravix::Single::ToString(0.6f, invariant)->ToUTF8());
    EXPECT_EQ("1.7", pravix::Single::ToString(1.7f, invariant)->ToUTF8());
    for (float value : {0.1f, 1.7f, 3.4028235e38f, 1e-45f, 0.333333343f, 16777216.0f, -2.5e-7f})
    {
        double back = 0;
        ASSERT_TRUE(pravix::Double::TryParse(pravix::Single::ToString(value, invariant), invariant, back));
        EXPECT_EQ(value, static_cast<float>(back)) << value;
    }
}

TEST(ClassLibraryTime, DatesFormatAndParseExactly)
{
    pravix::DateTime date{};
    ASSERT_TRUE(
        pravix::DateTime::TryParseExact(Str("2024-02-29 13:05:09.1234567"), Str("yyyy-MM-dd HH:mm:ss.fffffff"), date));
    // 2024-02-29 is day 738944 after 0001-01-01.
    EXPECT_EQ(738944 * 864000000000LL + (13 * 3600 + 5 * 60 + 9) * 10000000LL + 1234567, date.ticks);
    EXPECT_EQ("29/02/2024 13h05 123", date.ToString(Str("dd/MM/yyyy HHhmm fff"))->ToUTF8());

    pravix::DateTime origin{};
    ASSERT_TRUE(pravix::DateTime::TryParseExact(Str("0001-01-01"), Str("yyyy-MM-dd"), origin));
    EXPECT_EQ(0, origin.ticks);
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-01-01x", "2024-1-01", ""})
        EXPECT_FALSE(pravix::DateTime::TryParseExact(Str(bad), Str("yyyy-MM-dd"), date)) << bad;

    const pravix::DateTime now = pravix::DateTime::Now();
    pravix::DateTime back{};
    const auto format = Str("yyyyMMddHHmmssfffffff");
    ASSERT_TRUE(pravix::DateTime::TryParseExact(now.ToString(format), format, back));
    EXPECT_EQ(now.ticks, back.ticks);
    EXPECT_GT(pravix::DateTime::UtcNow().ticks, 638000000000000000LL);
}

// A clock of the caller's answers both Now and UtcNow, with no zone offset, until it is taken away.
TEST(ClassLibraryTime, AClockSourceReplacesTheSystemClock)
{
    static int64_t s_Ticks = 0;
    pravix::DateTime::SetClockSource([] { return s_Ticks; });
    for (const int64_t ticks : {int64_t{0}, int64_t{639028224000000000}, int64_t{639028224000000012}})
    {
        s_Ticks = ticks;
        EXPECT_EQ(ticks, pravix::DateTime::Now().ticks);
        EXPECT_EQ(ticks, pravix::DateTime::UtcNow().ticks);
    }
    EXPECT_EQ("2026-01-01 00:00:00",
              pravix::DateTime{639028224000000000LL}.ToString(Str("yyyy-MM-dd HH:mm:ss"))->ToUTF8());
    pravix::DateTime::SetClockSource(nullptr);
    EXPECT_GT(pravix::DateTime::UtcNow().ticks, 638000000000000000LL) << "the system's clock again";
}

TEST(ClassLibraryEnums, NamesOfLiterals)
{
    EXPECT_EQ("Storm", pravix::Enum::GetName(pravixtests::Weather::Storm)->ToUTF8());
    EXPECT_EQ(nullptr, pravix::Enum::GetName(static_cast<pravixtests::Weather>(1)));
    pravixtests::Weather parsed = pravixtests::Weather::Calm;
    EXPECT_TRUE(pravix::Enum::TryParse(Str("Storm"), parsed));
    EXPECT_EQ(pravixtests::Weather::Storm, parsed);
    EXPECT_FALSE(pravix::Enum::TryParse(Str("storm"), parsed));
}
} // namespace
