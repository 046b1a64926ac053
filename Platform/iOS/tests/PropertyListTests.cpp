#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform/iOS/PropertyList.h"

namespace
{
using ios::ParsePropertyList;
using ios::PropertyListValue;
using Kind = PropertyListValue::Kind;

std::string Wrap(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//X//DTD PLIST 1.0//EN\" "
           "\"x.dtd\">\n<plist version=\"1.0\">" +
           body + "</plist>";
}

TEST(PropertyList, ReadsEveryKindOfValue)
{
    const std::optional<PropertyListValue> list =
        ParsePropertyList("garbage\x01\x02" +
                          Wrap("<dict><!-- note --><key>Name</key><string>a &lt;b&gt; &amp; &#233;&#x41;</string>"
                               "<key>Count</key><integer>-12</integer><key>Ratio</key><real>2.5</real>"
                               "<key>On</key><true/><key>Off</key><false></false><key>Empty</key><string/>"
                               "<key>When</key><date>2026-01-01T00:00:00Z</date><key>Blob</key><data>AAEC</data>"
                               "<key>List</key><array><string>x</string><dict/><array/></array>"
                               "<key>Name</key><string>second</string></dict>") +
                          "\x03tail");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->GetKind(), Kind::kDictionary);
    EXPECT_EQ(list->Count(), 10u);
    EXPECT_EQ(list->Find("Name")->GetText(), "second");
    EXPECT_TRUE(list->Find("Count")->BoolValue());
    EXPECT_EQ(list->Find("Count")->GetKind(), Kind::kInteger);
    EXPECT_EQ(list->Find("Ratio")->GetKind(), Kind::kReal);
    EXPECT_TRUE(list->Find("On")->BoolValue());
    EXPECT_FALSE(list->Find("Off")->BoolValue());
    EXPECT_EQ(list->Find("Empty")->GetText(), "");
    EXPECT_EQ(list->Find("When")->GetKind(), Kind::kDate);
    EXPECT_EQ(list->Find("Blob")->GetText(), "AAEC");
    EXPECT_EQ(list->Find("List")->Count(), 3u);
    EXPECT_EQ(list->Find("List")->Find("x"), nullptr);
    EXPECT_EQ(list->Find("Missing"), nullptr);
    EXPECT_EQ(list->Find("Off")->Count(), 0u);

    const std::optional<PropertyListValue> first = ParsePropertyList(Wrap("<dict><key>Name</key><string>a &lt;b&gt; "
                                                                          "&amp; &#233;&#x41;</string></dict>"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Find("Name")->GetText(), "a <b> & \xC3\xA9"
                                              "A");
}

TEST(PropertyList, RefusesWhatIsNoWellFormedList)
{
    for (const std::string& text :
         {std::string("no list here"), std::string("<plist version=\"1.0\">"), Wrap(""), Wrap("<dict>"),
          Wrap("<dict><string>no key</string></dict>"), Wrap("<dict><key>k</key></dict>"),
          Wrap("<integer>12x</integer>"), Wrap("<integer>99999999999999999999</integer>"), Wrap("<real></real>"),
          Wrap("<string>&bogus;</string>"), Wrap("<string>&#0;</string>"), Wrap("<string>&#xD800;</string>"),
          Wrap("<string>a</strong>"), Wrap("<array></dict>"), Wrap("<unknown/>"),
          Wrap("<string>a</string><string>b</string>"), std::string("<plist><string>a</string>")})
    {
        EXPECT_FALSE(ParsePropertyList(text).has_value()) << text;
    }
}

TEST(PropertyList, NestingIsBounded)
{
    std::string deep;
    std::string shallow;
    for (int i = 0; i < ios::kMaxPropertyListDepth + 1; i++)
        deep = "<array>" + deep + "</array>";
    for (int i = 0; i < ios::kMaxPropertyListDepth; i++)
        shallow = "<array>" + shallow + "</array>";
    EXPECT_FALSE(ParsePropertyList(Wrap(deep)).has_value());
    EXPECT_TRUE(ParsePropertyList(Wrap(shallow)).has_value());
    std::string unclosed;
    for (int i = 0; i < 100000; i++)
        unclosed += "<array>";
    EXPECT_FALSE(ParsePropertyList(Wrap(unclosed)).has_value());
}

TEST(PropertyList, BoolValueFollowsTextRules)
{
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {{"YES", true}, {"true", true}, {"  +007", true}, {"0", false}, {"-0", false},
                 {"no", false}, {"", false},    {"Tx", true},     {"  ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(PropertyListValue::String(c.text).BoolValue(), c.expected) << c.text;
}

TEST(PropertyList, WrittenListsReadBack)
{
    PropertyListValue info = PropertyListValue::Dictionary();
    info.Add("CFBundleIdentifier", PropertyListValue::String("org.tessaly.<sample>&co"));
    info.Add("CFBundleVersion", PropertyListValue::String(""));
    const std::optional<PropertyListValue> read = ParsePropertyList(ios::WritePropertyList(info));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Find("CFBundleIdentifier")->GetText(), "org.tessaly.<sample>&co");
    EXPECT_EQ(read->Find("CFBundleVersion")->GetText(), "");
    EXPECT_EQ(ios::Latin1ToUtf8("a\xE9\xFF"), "a\xC3\xA9\xC3\xBF");
}
} // namespace
