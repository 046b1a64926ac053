#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "Classes/Tessaly/ShellStartup.h"
#include "Classes/Tessaly/SystemVersion.h"

namespace
{
TEST(SystemVersion, ReleasesCompareNumberByNumber)
{
    const struct
    {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"10.0", "9.1", 1}, {"9.1", "9.1", 0}, {"9.0.2", "9.1", -1}, {"6.1.0-18-amd64", "7.0", -1}, {"8.10", "8.3", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersionsNumerically(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(SystemVersion, FlagsHoldForEveryReleaseNotAboveTheRunningOne)
{
    InitSystemVersionFlags("9.0.1");
    EXPECT_TRUE(IsSystemVersionAtLeast(kSystemVersion8_3));
    EXPECT_TRUE(IsSystemVersionAtLeast(kSystemVersion9_0));
    EXPECT_FALSE(IsSystemVersionAtLeast(kSystemVersion9_1));
    EXPECT_FALSE(IsSystemVersionAtLeast(kSystemVersion10_0));
}

TEST(ShellStartup, OnlyAnOutputThatCannotBePositionedIsCopiedToTheSystemLog)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(ShouldCopyConsoleToSystemLog(file));
    std::fclose(file);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    FILE* pipeEnd = fdopen(fds[1], "w");
    ASSERT_NE(pipeEnd, nullptr);
    EXPECT_TRUE(ShouldCopyConsoleToSystemLog(pipeEnd));
    std::fclose(pipeEnd);
    close(fds[0]);
}
} // namespace
