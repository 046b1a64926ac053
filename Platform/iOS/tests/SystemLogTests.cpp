#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/SystemLog.h"
#include "Platform/iOS/tests/support/TestFolders.h"

namespace
{
// A line of the log as it is written: "YYYY-MM-DD hh:mm:ss.mmm NAME[PROCESS:THREAD] " and the text.
bool IsStampedLine(const std::string& line, const std::string& text)
{
    const std::string stamp = "####-##-## ##:##:##.### ";
    if (line.size() < stamp.size())
        return false;
    for (size_t i = 0; i < stamp.size(); i++)
    {
        if (stamp[i] == '#' ? line[i] < '0' || line[i] > '9' : line[i] != stamp[i])
            return false;
    }
    const size_t space = line.find(' ', stamp.size());
    if (space == std::string::npos || line.compare(space + 1, std::string::npos, text) != 0 || line[space - 1] != ']')
        return false;
    const size_t open = line.rfind('[', space);
    if (open == std::string::npos || open <= stamp.size())
        return false;
    const std::string ids = line.substr(open + 1, space - 1 - open - 1);
    const size_t colon = ids.find(':');
    return colon != std::string::npos && colon > 0 && colon + 1 < ids.size() &&
           ids.find_first_not_of("0123456789:") == std::string::npos && ids.find(':', colon + 1) == std::string::npos;
}

// Whether the log holds exactly these lines, each stamped and ended.
bool HoldsStampedLines(const std::string& logged, const std::vector<std::string>& texts)
{
    std::istringstream lines(logged);
    std::string line;
    for (const std::string& text : texts)
    {
        if (!std::getline(lines, line) || !IsStampedLine(line, text))
            return false;
    }
    return logged.ends_with('\n') && !std::getline(lines, line);
}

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
    EXPECT_TRUE(HoldsStampedLines(logged, {"first 1", "second", longLine})) << logged;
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
