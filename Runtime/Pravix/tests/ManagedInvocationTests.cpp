#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Runtime/Core/Logging/LogEntry.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Pravix/tests/FakeEngineAssembly.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace invocationtest
{
class Script : public pravix::Object
{
    PRAVIX_OBJECT(Script, pravix::Object)
public:
    Script() = default;
    void Fail() { pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("script broke"))); }
    bool FailBoolean()
    {
        Fail();
        return true;
    }
    int32_t FailInt()
    {
        Fail();
        return 1;
    }
    void Count() { calls++; }
    static int32_t Twice(int32_t value) { return value * 2; }
    int32_t calls = 0;
};

struct Counter
{
    PRAVIX_VALUE_TYPE(Counter)
    int32_t value;
    void Bump(int32_t by) { value += by; }
};
} // namespace invocationtest

PRAVIX_DEFINE_CLASS(invocationtest::Script, pravix::Object, "Game.dll", "InvocationTest", "Script")
{
    c.Method("Fail", &invocationtest::Script::Fail);
    c.Method("FailBoolean", &invocationtest::Script::FailBoolean);
    c.Method("FailInt", &invocationtest::Script::FailInt);
    c.Method("Count", &invocationtest::Script::Count);
    c.Method("Twice", &invocationtest::Script::Twice);
}

PRAVIX_DEFINE_VALUE_TYPE(invocationtest::Counter, "Game.dll", "InvocationTest", "Counter")
{
    c.Field("value", &invocationtest::Counter::value);
    c.Method("Bump", &invocationtest::Counter::Bump);
}

namespace
{
struct CapturedEntry
{
    std::string message;
    std::string stackTrace;
    std::string rawStackTrace;
    std::string file;
    int line;
    uint32_t mode;
    int instanceID;
    int extractionErrorsBefore;
};

std::vector<CapturedEntry> g_Entries;
LogCapture* g_Log = nullptr;

void Capture(const LogEntry& entry)
{
    const int errors = g_Log != nullptr ? g_Log->Count("Couldn't extract exception string from exception") : -1;
    g_Entries.push_back({entry.message, entry.stackTrace, entry.consoleStackTrace, entry.file, entry.line, entry.mode,
                         entry.instanceID, errors});
}

class ManagedInvocationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Entries.clear();
        SetManagedExceptionEntrySink(&Capture);
        script = ManagedObjectNew(scriptClass);
        ManagedObjectRunConstructor(script);
    }
    void TearDown() override { SetManagedExceptionEntrySink(nullptr); }

    fakeengine::ScopedEngineImages images;
    ManagedClassHandle scriptClass = invocationtest::Script::StaticClass();
    ManagedObjectPtr script = nullptr;
    ManagedObjectPtr exception = nullptr;
};

TEST_F(ManagedInvocationTest, AThrowingScriptGivesOneExceptionEntryAgainstTheContextObject)
{
    ManagedInvocation invocation(script, "Fail");
    invocation.contextInstanceID = -1234;
    EXPECT_EQ(nullptr, invocation.Invoke(&exception));
    ASSERT_NE(nullptr, exception);
    EXPECT_STREQ("InvalidOperationException", ManagedClassGetName(ManagedObjectGetClass(exception)));

    ASSERT_EQ(1u, g_Entries.size());
    const CapturedEntry& entry = g_Entries[0];
    EXPECT_EQ("InvalidOperationException: script broke", entry.message);
    EXPECT_EQ(0x20104u, entry.mode);
    EXPECT_EQ(-1234, entry.instanceID);
    EXPECT_EQ("currently not available on pravix", entry.file);
    EXPECT_EQ(-1, entry.line);
    EXPECT_NE(std::string::npos, entry.rawStackTrace.find("at InvocationTest.Script.Fail ()")) << entry.rawStackTrace;
    EXPECT_EQ("[stripped]" + entry.rawStackTrace, entry.stackTrace);
}

TEST_F(ManagedInvocationTest, WithLoggingOffNothingIsLogged)
{
    ManagedInvocation invocation(script, "Fail");
    invocation.logExceptions = 0;
    EXPECT_EQ(nullptr, invocation.Invoke(&exception));
    EXPECT_NE(nullptr, exception);
    EXPECT_TRUE(g_Entries.empty());
}

TEST_F(ManagedInvocationTest, TypedResultsOfAThrowingMethodAreFalseAndZero)
{
    ManagedInvocation boolean(script, "FailBoolean");
    EXPECT_FALSE(boolean.InvokeBoolean(&exception));
    EXPECT_NE(nullptr, exception);
    ManagedInvocation integer(script, "FailInt");
    EXPECT_EQ(0, integer.InvokeInt(&exception));
    EXPECT_NE(nullptr, exception);
    EXPECT_EQ(2u, g_Entries.size());
}

TEST_F(ManagedInvocationTest, ArgumentCountMustMatchUnlessClamped)
{
    ManagedInvocation invocation(script, "Count");
    invocation.AddInt(7);
    EXPECT_EQ(nullptr, invocation.InvokeIfArgumentsMatch(nullptr));
    EXPECT_EQ(0, static_cast<invocationtest::Script*>(script)->calls);
    invocation.ClampArgumentCount();
    EXPECT_EQ(0, invocation.argumentCount);
    invocation.InvokeIfArgumentsMatch(&exception);
    EXPECT_EQ(nullptr, exception);
    EXPECT_EQ(1, static_cast<invocationtest::Script*>(script)->calls);
}

TEST_F(ManagedInvocationTest, StaticAndValueTypeTargets)
{
    ManagedInvocation twice(scriptClass, "Twice");
    twice.AddInt(21);
    EXPECT_EQ(42, twice.InvokeInt(&exception));

    const invocationtest::Counter start{5};
    ManagedObjectPtr box = ManagedValueBox(invocationtest::Counter::StaticClass(), &start);
    ManagedInvocation bump(ManagedObjectUnbox(box),
                           FindManagedMethod(invocationtest::Counter::StaticClass(), "Bump", 1));
    bump.AddInt(3);
    bump.Invoke(&exception);
    EXPECT_EQ(nullptr, exception);
    EXPECT_EQ(8, static_cast<invocationtest::Counter*>(ManagedObjectUnbox(box))->value);
    EXPECT_EQ(16, ManagedFieldGetOffset(ManagedClassGetFieldByName(invocationtest::Counter::StaticClass(), "value")));
}

TEST_F(ManagedInvocationTest, ArgumentsAreStoredByKind)
{
    ManagedInvocation invocation(ManagedMethodHandle{});
    int32_t out = 0;
    invocation.AddBoolean(true);
    invocation.AddFloat(1.5f);
    invocation.AddString("text");
    invocation.AddOutReference(&out);
    invocation.AddInt64(-3);
    ASSERT_EQ(5, invocation.argumentCount);
    const int32_t kinds[] = {0, 2, 4, 12, 9};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(kinds[i], invocation.argumentKinds[i]);
    EXPECT_EQ(1, *static_cast<uint8_t*>(invocation.arguments[0]));
    EXPECT_EQ(1.5f, *static_cast<float*>(invocation.arguments[1]));
    EXPECT_EQ("text", ManagedStringToUTF8(static_cast<ManagedObjectPtr>(invocation.arguments[2])));
    EXPECT_EQ(&out, invocation.arguments[3]);
    EXPECT_EQ(-3, *static_cast<int64_t*>(invocation.arguments[4]));
}

TEST_F(ManagedInvocationTest, AFailingExtractionIsReportedBeforeAnEmptyEntry)
{
    ExpectLoggedLine("Couldn't extract exception string from exception (another exception of class "
                     "'NotSupportedException' was thrown while processing the stack trace)");
    LogCapture log;
    g_Log = &log;
    fakeengine::StackTraceUtility::s_ExtractThrows = true;
    ManagedInvocation invocation(script, "Fail");
    invocation.contextInstanceID = 8;
    invocation.Invoke(&exception);
    ASSERT_EQ(1u, g_Entries.size());
    EXPECT_EQ("", g_Entries[0].message);
    EXPECT_EQ("", g_Entries[0].stackTrace);
    EXPECT_EQ(-1, g_Entries[0].line);
    EXPECT_EQ(8, g_Entries[0].instanceID);
    EXPECT_EQ(1, g_Entries[0].extractionErrorsBefore);
    EXPECT_EQ(1, log.Count("Couldn't extract exception string from exception (another exception of class "
                           "'NotSupportedException' was thrown while processing the stack trace)"));
    g_Log = nullptr;
}
} // namespace
