#pragma once
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Test support: fails every test that logs an error, an assertion or an exception it did not declare, naming
// each such line with the stack it was logged with, and every declared line that never came. A test that
// checks an error declares the exact message it expects with ExpectLoggedLine. Lines logged between tests
// (an environment's set-up) are not checked. The test support of every binary that runs managed code
// installs it, so an exception that a coroutine or a message handler swallows into the log fails the test.
class LoggedLineCheck : public testing::EmptyTestEventListener
{
public:
    LoggedLineCheck();
    ~LoggedLineCheck() override;
    LoggedLineCheck(const LoggedLineCheck&) = delete;
    LoggedLineCheck& operator=(const LoggedLineCheck&) = delete;

    // Adds the check to every test of this binary; once, however many test supports ask for it.
    static void Install();
    // The installed check, else null.
    static LoggedLineCheck* Installed();

    // Starts checking afresh: nothing logged, nothing expected.
    void Begin();
    // Every logged line of that exact message counts as expected; at least one must come.
    void Expect(std::string_view message);
    // Stops checking and answers one text for each unexpected line and each expected line that never came.
    std::vector<std::string> End();

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    struct Line
    {
        std::string message;
        std::string stackTrace;
        int logType;
    };

    static void OnLog(void* self, const std::string& message, const std::string& stackTrace, int logType,
                      bool isMainThread);

    std::mutex m_Mutex;
    bool m_Checking = false;
    std::vector<Line> m_Lines;
    std::vector<std::string> m_Expected;
};

// Declares that the running test logs this exact message as an error, an assertion or an exception. Fails the
// test where no check is installed, since the declaration would then assert nothing.
void ExpectLoggedLine(std::string_view message);
