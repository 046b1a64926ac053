#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace loggedlinechecktests
{
void Log(const char* message, uint32_t mode, const char* stackTrace = "")
{
    FormatLogMessage(LogEntry{message, stackTrace, stackTrace, 0, __FILE__, __LINE__, mode, 0, 0, 0});
}

// This binary installs no check: each test drives one of its own.
TEST(LoggedLineCheck, NamesEveryErrorAssertionAndExceptionLoggedWithItsStackButNoWarningOrMessage)
{
    LoggedLineCheck check;
    check.Begin();
    Log("a warning", kLogScriptingWarning);
    Log("a message", kLogMessage);
    Log("the error", kLogError);
    Log("the assertion", kLogAssert);
    Log("NullReferenceException: Object reference not set to an instance of an object", kLogScriptingException,
        "Game.Walker:Walk ()\nGame.Walker:Update ()\n");
    std::thread([] { Log("the worker's error", kLogError); }).join();
    const std::vector<std::string> faults = check.End();
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "Unexpected error logged: the error",
                          "Unexpected assertion logged: the assertion",
                          "Unexpected exception logged: NullReferenceException: Object reference not set to an "
                          "instance of an object\nGame.Walker:Walk ()\nGame.Walker:Update ()\n",
                          "Unexpected error logged: the worker's error",
                      }));
}

// Declaring a line twice is one expectation.
TEST(LoggedLineCheck, AnExpectedLineCoversEachOfItsExactOccurrencesAndOneThatNeverComesFails)
{
    LoggedLineCheck check;
    check.Begin();
    check.Expect("the error");
    check.Expect("the missing error");
    check.Expect("the error");
    Log("the error", kLogError);
    Log("the error", kLogError);
    Log("the error, longer", kLogError);
    EXPECT_EQ(check.End(), (std::vector<std::string>{"Unexpected error logged: the error, longer",
                                                     "Expected line never logged: the missing error"}));
}

TEST(LoggedLineCheck, OnlyLinesBetweenBeginAndEndCountAndEachBeginForgetsTheLastTest)
{
    LoggedLineCheck check;
    Log("before", kLogError);
    check.Begin();
    check.Expect("never");
    check.Begin();
    Log("during", kLogError);
    EXPECT_EQ(check.End(), (std::vector<std::string>{"Unexpected error logged: during"}));
    Log("after", kLogError);
    check.Begin();
    EXPECT_TRUE(check.End().empty());
}
} // namespace loggedlinechecktests
