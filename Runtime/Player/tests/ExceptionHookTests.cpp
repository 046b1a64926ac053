#include <gtest/gtest.h>

#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/wait.h>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/Exception.h"
#include "Platform/iOS/SystemLog.h"
#include "Runtime/Player/ExceptionHook.h"
#include "Runtime/Player/SystemLogHook.h"

namespace
{
// What the system log gained since the object was made.
class SystemLogTail
{
public:
    std::string Added() const { return ios::ReadWholeFile(ios::SystemLogPath()).value_or("").substr(m_Start); }

private:
    size_t m_Start = ios::ReadWholeFile(ios::SystemLogPath()).value_or("").size();
};

// What the handler installed before the hook was given, and what the log held by then.
struct PassedOn
{
    int calls = 0;
    std::string name;
    std::string reason;
    std::string loggedBefore;
    const SystemLogTail* log = nullptr;
};
PassedOn s_PassedOn;

void PreviousHandler(const ios::Exception& exception)
{
    s_PassedOn.calls++;
    s_PassedOn.name = exception.name;
    s_PassedOn.reason = exception.reason;
    if (s_PassedOn.log != nullptr)
        s_PassedOn.loggedBefore = s_PassedOn.log->Added();
}

// Puts back whatever handler was installed before the test.
class ExceptionHookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = ios::GetUncaughtExceptionHandler();
        s_PassedOn = PassedOn();
    }
    void TearDown() override { ios::SetUncaughtExceptionHandler(m_Saved); }
    ios::UncaughtExceptionHandler m_Saved = nullptr;
};

TEST_F(ExceptionHookTest, LogsTheExceptionThenPassesItToTheEarlierHandler)
{
    ios::SetUncaughtExceptionHandler(PreviousHandler);
    InstallUncaughtExceptionHook();
    // A second installation keeps the earlier handler rather than the hook itself, which would call
    // itself for ever.
    InstallUncaughtExceptionHook();
    EXPECT_EQ(ios::GetUncaughtExceptionHandler(), &UncaughtExceptionHook);
    SystemLogTail log;
    s_PassedOn.log = &log;
    testing::internal::CaptureStderr();
    ios::GetUncaughtExceptionHandler()({"NSRangeException", "index 3 beyond bounds", {"frame one", "frame two"}});
    const std::string printed = testing::internal::GetCapturedStderr();
    const std::string expected =
        "Uncaught exception: NSRangeException: index 3 beyond bounds\n(\n    frame one,\n    frame two\n)";
    EXPECT_EQ(printed, expected + "\n");
    EXPECT_EQ(s_PassedOn.calls, 1);
    EXPECT_EQ(s_PassedOn.name, "NSRangeException");
    EXPECT_EQ(s_PassedOn.reason, "index 3 beyond bounds");
    // The line was in the system log before the earlier handler saw the exception.
    EXPECT_NE(s_PassedOn.loggedBefore.find(expected), std::string::npos) << s_PassedOn.loggedBefore;
}

// The handler kept from an earlier installation is not called once the hook is installed over none.
TEST_F(ExceptionHookTest, WithoutAnEarlierHandlerOnlyTheLineIsLogged)
{
    ios::SetUncaughtExceptionHandler(PreviousHandler);
    InstallUncaughtExceptionHook();
    ios::SetUncaughtExceptionHandler(nullptr);
    InstallUncaughtExceptionHook();
    SystemLogTail log;
    testing::internal::CaptureStderr();
    ios::GetUncaughtExceptionHandler()({"Name", "reason", {}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Uncaught exception: Name: reason\n(\n)\n");
    // One message, after the log's own time, process and thread prefix.
    const std::string added = log.Added();
    const size_t prefixEnd = added.find("] ");
    ASSERT_NE(prefixEnd, std::string::npos) << added;
    EXPECT_EQ(added.substr(prefixEnd + 2), "Uncaught exception: Name: reason\n(\n)\n");
    EXPECT_EQ(s_PassedOn.calls, 0);
}

// A crash: killed by a signal, so no exit-time clean-up runs.
bool EndedAsACrash(int status)
{
    return WIFSIGNALED(status) && (WTERMSIG(status) == SIGABRT || WTERMSIG(status) == SIGTRAP);
}

TEST(UnhandledManagedExceptionDeathTest, AWorkerThreadReportReturnsAndTheProcessGoesOn)
{
    // The child starts a thread: run it as a fresh process, not a fork of this threaded one, which
    // ThreadSanitizer refuses.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool returned = false;
            std::thread worker(
                [&]
                {
                    NativeUnhandledExceptionHandler();
                    returned = true;
                });
            worker.join();
            // _Exit: the engine's threads still run, and exit-time leak checks would count their
            // thread-local records.
            std::_Exit(returned ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(UnhandledManagedExceptionDeathTest, AMainThreadReportEndsTheProcessAsACrash)
{
    EXPECT_EXIT(NativeUnhandledExceptionHandler(), EndedAsACrash, "");
}
} // namespace

namespace
{
int PrintThroughHook(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = SystemLogConsoleHook(5, format, args);
    va_end(args);
    return result;
}

TEST(SystemLogConsoleHookTest, ConsoleLinesReachTheSystemLogAndStillTheStream)
{
    SystemLogTail log;
    testing::internal::CaptureStderr();
    EXPECT_EQ(PrintThroughHook("frame %d of %s\n", 3, "five"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string logged = log.Added();
    EXPECT_NE(logged.find("] frame 3 of five\n"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("\n\n"), std::string::npos) << "the line's own break makes no empty line";
}
} // namespace
