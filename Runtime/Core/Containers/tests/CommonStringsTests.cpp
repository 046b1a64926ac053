#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/CommonStrings.h"

TEST(CommonStrings, BlockHoldsTheNamesInOrderEndingWithTheEmptyString)
{
    const char* block = CommonStringsBlock();
    std::vector<std::string> names;
    for (const char* text = block; text < block + CommonStringsBlockSize(); text += std::strlen(text) + 1)
        names.emplace_back(text);
    ASSERT_EQ(names.size(), 101u);
    EXPECT_EQ(names.front(), "AABB");
    EXPECT_EQ(names[44], "m_Name");
    EXPECT_EQ(names[99], "Gradient");
    EXPECT_EQ(names.back(), "");
    EXPECT_EQ(CommonStringsBlockSize(), 1062u);
    EXPECT_EQ(CommonStringsEmpty(), block + 1061);
    EXPECT_EQ(std::strcmp(block + 433, "m_Name"), 0);
}

TEST(CommonStrings, HashIsTheElfHashOverSignedCharacters)
{
    struct Case
    {
        const char* text;
        uint32_t hash;
    };
    // Computed independently; the last two fold high bits and take bytes above 0x7f as negative.
    const Case cases[] = {
        {"", 0x00000000u},
        {"AABB", 0x00045562u},
        {"m_Name", 0x07344835u},
        {"PPtr<PravixBehaviour>", 0x00a3ca4eu},
        {"m_ScriptingClassIdentifier", 0x03761a22u},
        {"abcdefghijklmnopqrstuvwxyz", 0x08d1e00au},
        {"\xc3\xa9t\xc3\xa9", 0x0f23fe29u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonStringHash(c.text), c.hash) << c.text;
    EXPECT_EQ(CommonStringHash("AABB") % CommonStringsTable::kBucketCount, 2u);
}

TEST(CommonStrings, TableFindsEveryBlockStringAndNothingElse)
{
    CommonStringsTable table;
    const char* block = CommonStringsBlock();
    for (const char* text = block; text < block + CommonStringsBlockSize(); text += std::strlen(text) + 1)
    {
        const std::string copy(text);
        EXPECT_EQ(table.Lookup(copy.c_str()), text) << '"' << text << '"';
    }
    EXPECT_EQ(table.Lookup(nullptr), nullptr);
    EXPECT_EQ(table.Lookup("m_name"), nullptr);
    EXPECT_EQ(table.Lookup("m_Name "), nullptr);
    EXPECT_EQ(table.Lookup("NotACommonName"), nullptr);
    // A pointer into the block is taken as it stands.
    EXPECT_EQ(table.Lookup(block + 435), block + 435);
}
