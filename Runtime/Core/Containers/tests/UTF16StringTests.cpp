#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Containers/UTF16String.h"

namespace
{
std::vector<uint16_t> Units(const UTF16String& text)
{
    return std::vector<uint16_t>(text.GetCharacters(), text.GetCharacters() + text.GetLength());
}

TEST(UTF16String, DecodesUtf8IntoOwnedCodeUnits)
{
    struct Case
    {
        const char* utf8;
        std::vector<uint16_t> units;
    };
    const Case cases[] = {
        {"A", {0x41}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"a\xFF"
         "b",
         {0x61, 0xFFFD, 0x62}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},
    };
    for (const Case& c : cases)
    {
        UTF16String text(c.utf8);
        EXPECT_TRUE(text.OwnsCharacters()) << c.utf8;
        EXPECT_EQ(Units(text), c.units) << c.utf8;
        EXPECT_EQ(text.GetLabel(), kMemUTF16String);
    }
}

TEST(UTF16String, EmptyTextOwnsNothing)
{
    UTF16String text("");
    EXPECT_EQ(text.GetCharacters(), nullptr);
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_FALSE(text.OwnsCharacters());
    UTF16String copy(text, kMemTempAlloc);
    EXPECT_FALSE(copy.OwnsCharacters());
}

TEST(UTF16String, CopyOwnsItsOwnCharacters)
{
    UTF16String source("copy me");
    UTF16String copy(source, kMemTempAlloc);
    EXPECT_TRUE(copy.OwnsCharacters());
    EXPECT_NE(copy.GetCharacters(), source.GetCharacters());
    EXPECT_EQ(Units(copy), Units(source));
    EXPECT_EQ(copy.GetLabel(), kMemTempAlloc);
}

TEST(UTF16String, ManagedCharactersAreReferredToNotOwned)
{
    uint16_t managed[] = {0x48, 0x69};
    {
        UTF16String text("owned first");
        text.AssignManagedCharacters(managed, 2);
        EXPECT_EQ(text.GetCharacters(), managed);
        EXPECT_EQ(text.GetLength(), 2);
        EXPECT_FALSE(text.OwnsCharacters());
        text.AssignManagedCharacters(managed, 0);
        EXPECT_EQ(text.GetCharacters(), nullptr);
        text.AssignManagedCharacters(managed, 2);
    }
    EXPECT_EQ(managed[0], 0x48) << "destroying the string leaves the managed characters alone";
}
} // namespace
