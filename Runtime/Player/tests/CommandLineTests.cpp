#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Player/CommandLine.h"

namespace
{
// Parses a fresh argument vector and restores the test binary's own command line afterwards.
class CommandLineTest : public testing::Test
{
protected:
    void Parse(std::vector<const char*> arguments)
    {
        m_Arguments = std::move(arguments);
        ParseCommandLine(static_cast<int>(m_Arguments.size()), const_cast<char**>(m_Arguments.data()));
    }

    void TearDown() override
    {
        SetAllStackTraceKinds(kStackTraceScriptOnly);
        SetStackTraceKind(3, kStackTraceNone);
        static const char* kProgramOnly[] = {"tests"};
        ParseCommandLine(1, const_cast<char**>(kProgramOnly));
    }

    std::vector<const char*> m_Arguments;
};

TEST_F(CommandLineTest, OptionsMatchAfterOneDashInAnyLetterCase)
{
    Parse({"player", "-BatchMode"});
    EXPECT_TRUE(CommandLineHasOption("batchmode"));
    EXPECT_TRUE(IsBatchMode());

    Parse({"player", "--batchmode"});
    EXPECT_FALSE(CommandLineHasOption("batchmode"));
    EXPECT_FALSE(IsBatchMode());
}

TEST_F(CommandLineTest, ValuesRunUntilTheNextOptionAndALoneDashIsAValue)
{
    Parse({"player", "-stackTraceLogType", "-", "Full", "-other"});
    const std::vector<EngineString> values = CommandLineOptionValues("stackTraceLogType");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], "-");
    EXPECT_EQ(values[1], "Full");
    EXPECT_EQ(CommandLineFirstOptionValue("stackTraceLogType"), "-");
    EXPECT_EQ(GetStackTraceKind(0), kStackTraceScriptOnly);
}

TEST_F(CommandLineTest, StackTraceLogTypeSetsEveryKindOnlyForKnownValues)
{
    Parse({"player", "-stackTraceLogType", "Full"});
    for (int logType = 0; logType < 6; logType++)
        EXPECT_EQ(GetStackTraceKind(logType), kStackTraceFull);

    Parse({"player", "-stackTraceLogType", "full"});
    EXPECT_EQ(GetStackTraceKind(0), kStackTraceFull);

    Parse({"player", "-stackTraceLogType"});
    EXPECT_EQ(GetStackTraceKind(0), kStackTraceFull);
    EXPECT_TRUE(CommandLineFirstOptionValue("stackTraceLogType").empty());
}

TEST_F(CommandLineTest, OnlyTheFirstOccurrenceGivesValues)
{
    Parse({"player", "-debugallocator", "-x", "-debugallocator", "1"});
    EXPECT_TRUE(CommandLineOptionValues("debugallocator").empty());
}

TEST_F(CommandLineTest, AutomatedRunIsNotInteractive)
{
    Parse({"player"});
    EXPECT_TRUE(IsInteractiveSession());
    Parse({"player", "-automated"});
    EXPECT_FALSE(IsInteractiveSession());
    EXPECT_FALSE(IsBatchMode());
}
} // namespace
