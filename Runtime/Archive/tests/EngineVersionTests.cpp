#include <gtest/gtest.h>

#include <string>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/Testing/LogCapture.h"

namespace engineversiontests
{
struct ParseCase
{
    const char* text;
    int32_t major, minor, patch, releaseType, number;
    // Empty when the text is well formed.
    const char* error;
};

const ParseCase kParseCases[] = {
    {"", 0, 0, 0, 2, 0, ""},
    {"5", 5, 0, 0, 2, 0, ""},
    {"5.6", 5, 6, 0, 2, 0, ""},
    {"5.6.", 5, 6, 0, 2, 0, ""},
    {"10.0.0f1", 10, 0, 0, 2, 1, ""},
    {"5.6.1a12", 5, 6, 1, 0, 12, ""},
    {"5.6.1B2", 5, 6, 1, 1, 2, ""},
    {"5.6.1p4 trailing", 5, 6, 1, 3, 4, ""},
    {"5.6.1f", 5, 6, 1, 2, 0, ""},
    {"5.6.1X99", 5, 6, 1, 4, 0, ""},
    {"5.6.1x#garbage", 5, 6, 1, 4, 0, ""},
    {"5-6.1f1", 5, 0, 0, 0, 0, "Invalid version provided - separator (.) or end of string expected, got -"},
    {"q", 0, 0, 0, 0, 0, "Invalid version provided - number digit(0 - 9) or end of string expected, got q"},
    {"5.x", 5, 0, 0, 0, 0, "Invalid version provided - number digit(0 - 9) or end of string expected, got x"},
    {"5.6.1q7", 5, 6, 1, 0, 0, "Invalid version provided - release type(a|b|f|p|x) or end of string expected, got q"},
    {"5.6.1f?", 5, 6, 1, 2, 0, "Invalid version provided - number digit(0 - 9) or end of string expected, got ?"},
};

TEST(EngineVersion, Parse_FillsTheFieldsUpToTheFirstError)
{
    for (const ParseCase& c : kParseCases)
    {
        SCOPED_TRACE(c.text);
        LogCapture log;
        const EngineVersion version(c.text);
        EXPECT_EQ(version.major, c.major);
        EXPECT_EQ(version.minor, c.minor);
        EXPECT_EQ(version.patch, c.patch);
        EXPECT_EQ(version.releaseType, c.releaseType);
        EXPECT_EQ(version.number, c.number);
        const std::string error = c.error;
        if (error.empty())
        {
            EXPECT_TRUE(log.Entries().empty());
        }
        else
        {
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].message, error);
        }
    }
}

TEST(EngineVersion, IsOlderThan_TheFirstDifferingFieldDecides)
{
    const struct
    {
        const char* older;
        const char* newer;
    } cases[] = {
        {"4.9.9f9", "5.0.0a1"}, {"5.5.9", "5.6.0"},     {"5.6.0p9", "5.6.1a0"}, {"5.6.1a9", "5.6.1b1"},
        {"5.6.1b9", "5.6.1f1"}, {"5.6.1f9", "5.6.1p1"}, {"5.6.1p9", "5.6.1x"},  {"5.6.1f2", "5.6.1f10"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.older) + " < " + c.newer);
        EXPECT_TRUE(IsOlderThan(EngineVersion(c.older), EngineVersion(c.newer)));
        EXPECT_FALSE(IsOlderThan(EngineVersion(c.newer), EngineVersion(c.older)));
    }
    const EngineVersion same(GetBuildVersionText());
    EXPECT_FALSE(IsOlderThan(same, EngineVersion(GetBuildVersionText())));
    EXPECT_FALSE(IsOlderThan(EngineVersion(), EngineVersion()));
}

// The game's controller profiles apply to engines from 3.0.0 up to 9.0.0, both ends included: a build
// outside them would leave every controller unmapped.
TEST(EngineVersion, TheBuildVersionLiesWhereTheControllerProfilesApply)
{
    const EngineVersion build(GetBuildVersionText());
    EXPECT_FALSE(IsOlderThan(build, EngineVersion("3.0.0"))) << GetBuildVersionText();
    EXPECT_FALSE(IsOlderThan(EngineVersion("9.0.0"), build)) << GetBuildVersionText();
}
} // namespace engineversiontests
