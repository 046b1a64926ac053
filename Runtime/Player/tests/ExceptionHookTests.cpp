#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <thread>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/Exception.h"
#include "Platform/iOS/SystemLog.h"
#include "Runtime/Player/ExceptionHook.h"
#include "Runtime/Player/SystemLogHook.h"

namespace
{
int s_PreviousCalls = 0;

// What the system log gained since the object was made.
class SystemLogTail
{
public:
    std::string Added() const { return ios::ReadWholeFile(ios::SystemLogPath()).value_or("").substr(m_Start); }

private:
    size_t m_Start = ios::ReadWholeFile(ios::SystemLogPath()).value_or("").size();
};

void PreviousHandler(const ios::Exception&)
{
    s_PreviousCalls++;
}

// Puts back whatever handler was installed before the test.
class ExceptionHookTest : public testing::Test
{
protected:
    void SetUp() override { m_Saved = ios::GetUncaughtExceptionHandler(); }
    void TearDown() override { ios::SetUncaughtExceptionHandler(m_Saved); }
    ios::UncaughtExceptionHandler m_Saved = nullptr;
};

TEST_F(ExceptionHookTest, LogsTheExceptionThenPassesItToTheEarlierHandler)
{
    s_PreviousCalls = 0;
    ios::SetUncaughtExceptionHandler(PreviousHandler);
    InstallUncaughtExceptionHook();
    // A second installation keeps the earlier handler rather than the hook itself.
    InstallUncaughtExceptionHook();
    EXPECT_EQ(ios::GetUncaughtExceptionHandler(), &UncaughtExceptionHook);
    SystemLogTail log;
    testing::internal::CaptureStderr();
    ios::GetUncaughtExceptionHandler()({"NSRangeException", "index 3 beyond bounds", {"frame one", "frame two"}});
    const std::string printed = testing::internal::GetCapturedStderr();
    const std::string logged = log.Added();
    const std::string expected =
        "Uncaught exception: NSRangeException: index 3 beyond bounds\n(\n    frame one,\n    frame two\n)";
    EXPECT_NE(logged.find(expected), std::string::npos) << logged;
    EXPECT_EQ(printed, expected + "\n");
    EXPECT_EQ(s_PreviousCalls, 1);
}

TEST_F(ExceptionHookTest, WithoutAnEarlierHandlerOnlyTheLineIsLogged)
{
    ios::SetUncaughtExceptionHandler(nullptr);
    InstallUncaughtExceptionHook();
    SystemLogTail log;
    testing::internal::CaptureStderr();
    UncaughtExceptionHook({"Name", "reason", {}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Uncaught exception: Name: reason\n(\n)\n");
    EXPECT_NE(log.Added().find("Uncaught exception: Name: reason"), std::string::npos);
}

TEST(UnhandledManagedExceptionTest, AWorkerThreadReportDoesNotStopTheProcess)
{
    std::thread worker(NativeUnhandledExceptionHandler);
    worker.join();
    SUCCEED();
}

TEST(UnhandledManagedExceptionDeathTest, AMainThreadReportEndsTheProcessAsACrash)
{
    EXPECT_DEATH(NativeUnhandledExceptionHandler(), "");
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
