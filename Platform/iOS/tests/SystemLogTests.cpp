#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/SystemLog.h"
#include "Platform/iOS/tests/support/TestFolders.h"

namespace
{
TEST(SystemLogTest, LinesGoToTheStateFolderStampedAndNeverToStandardError)
{
    const std::string saved = std::getenv("XDG_STATE_HOME");
    const std::string state = MakeTestFolder("system-log-state");
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    testing::internal::CaptureStderr();
    ios::Log("first %d\n", 1);
    ios::Log("second");
    // A console line copied whole, however long.
    const std::string longLine(10000, 'x');
    ios::Log("%s\n", longLine.c_str());
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string path = ios::SystemLogPath();
    setenv("XDG_STATE_HOME", saved.c_str(), 1);

    EXPECT_EQ(path, state + "/tessaly/system.log");
    EXPECT_EQ(errors, "");
    const std::string logged = ios::ReadWholeFile(path).value_or("");
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [^ ]+\[\d+:\d+\] first 1\n)"
                             R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [^ ]+\[\d+:\d+\] second\n)"
                             R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [^ ]+\[\d+:\d+\] x{10000}\n)");
    EXPECT_TRUE(std::regex_match(logged, stamped)) << logged;
}

// Emptying the state folder under the open log (a fresh start, a cleaner) leaves no line unread.
TEST(SystemLogTest, ALogRemovedWhileOpenIsCreatedAgain)
{
    const std::string saved = std::getenv("XDG_STATE_HOME");
    const std::string state = MakeTestFolder("system-log-removed");
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    ios::Log("before");
    const std::string path = ios::SystemLogPath();
    std::remove(path.c_str());
    ios::Log("after");
    setenv("XDG_STATE_HOME", saved.c_str(), 1);
    const std::string logged = ios::ReadWholeFile(path).value_or("");
    EXPECT_NE(logged.find("] after\n"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("before"), std::string::npos) << logged;
}
} // namespace
