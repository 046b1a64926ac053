#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Testing/LogCapture.h"

namespace logasserttests
{
// The hook is a plain function, so what it sees is kept here.
struct HookRecord
{
    int result = 1;
    std::vector<int> levels;
    std::vector<std::string> lines;
};
HookRecord s_Hook;

int RecordingHook(int level, const char* format, va_list args)
{
    char buffer[8192];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    s_Hook.levels.push_back(level);
    s_Hook.lines.push_back(buffer);
    return s_Hook.result;
}

// Redirects the console to a temporary file and restores every pipeline setting afterwards.
class LogPipeline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < kLogTypeTableSize; i++)
            m_SavedKinds[i] = GetStackTraceKind(i);
        m_Stream = std::tmpfile();
        ASSERT_NE(m_Stream, nullptr);
        SetConsoleOutputStream(m_Stream);
        s_Hook = HookRecord();
    }

    void TearDown() override
    {
        SetConsoleOutputHook(nullptr);
        SetStackTraceProvider(nullptr);
        SetConsoleOutputStream(nullptr);
        for (int i = 0; i < kLogTypeTableSize; i++)
            SetStackTraceKind(i, m_SavedKinds[i]);
        if (m_Stream != nullptr)
            std::fclose(m_Stream);
    }

    std::string Output()
    {
        std::string text;
        std::fseek(m_Stream, 0, SEEK_SET);
        char buffer[4096];
        size_t read;
        while ((read = std::fread(buffer, 1, sizeof(buffer), m_Stream)) > 0)
            text.append(buffer, read);
        std::fseek(m_Stream, 0, SEEK_END);
        return text;
    }

    FILE* m_Stream = nullptr;
    StackTraceKind m_SavedKinds[kLogTypeTableSize];
};

struct ConsoleCase
{
    const char* name;
    uint32_t mode;
    int errorNum;
    std::optional<StackTraceKind> allKinds;
    const char* expected;
};

const ConsoleCase kConsoleCases[] = {
    {"ErrorLongForm", 0x1, 0, std::nullopt, "Broken\n \n(Filename:  Line: 12)\n\n"},
    {"ErrorNumber", 0x1, 5, std::nullopt, "Broken\n \n(Error: 5 Filename:  Line: 12)\n\n"},
    {"NegativeErrorNumber", 0x11, -3, std::nullopt, "Broken\n \n(Error: -3 Filename:  Line: 12)\n\n"},
    {"MessageShortForm", 0x4, 5, std::nullopt, "Broken\n"},
    {"KindNoneErrorShortForm", 0x1, 0, kStackTraceNone, "Broken\n"},
    {"KindNoneScriptingWarningLongForm", 0x200, 0, kStackTraceNone, "Broken\n \n(Filename:  Line: 12)\n\n"},
    {"KindNoneScriptingErrorLongForm", 0x100, 0, kStackTraceNone, "Broken\n \n(Filename:  Line: 12)\n\n"},
    {"NoStackTraceStillLongForm", 0x40001, 0, std::nullopt, "Broken\n \n(Filename:  Line: 12)\n\n"},
    {"KindFull", 0x1, 0, kStackTraceFull,
     "Broken\nStacktrace is not supported on this platform. \n(Filename:  Line: 12)\n\n"},
    {"KindFullMessageLongForm", 0x4, 0, kStackTraceFull,
     "Broken\nStacktrace is not supported on this platform. \n(Filename:  Line: 12)\n\n"},
};

TEST_F(LogPipeline, ReportWritesConsoleLineByteForByte)
{
    for (const ConsoleCase& c : kConsoleCases)
    {
        SCOPED_TRACE(c.name);
        if (c.allKinds)
            SetAllStackTraceKinds(*c.allKinds);
        ReportMessage("Broken", c.errorNum, "", 12, c.mode, 0);
        EXPECT_EQ(Output(), c.expected);
        std::fclose(m_Stream);
        m_Stream = std::tmpfile();
        SetConsoleOutputStream(m_Stream);
        for (int i = 0; i < kLogTypeTableSize; i++)
            SetStackTraceKind(i, m_SavedKinds[i]);
    }
}

TEST_F(LogPipeline, NullMessageAndFileReadAsEmpty)
{
    ReportMessage(nullptr, 0, nullptr, 1, kLogError, 0);
    EXPECT_EQ(Output(), "\n \n(Filename:  Line: 1)\n\n");
}

TEST_F(LogPipeline, LongMessageKeepsItsTrace)
{
    const std::string message(5000, 'm');
    SetAllStackTraceKinds(kStackTraceFull);
    ReportMessage(message.c_str(), 0, "Big.cpp", 9, kLogError, 0);
    EXPECT_EQ(Output(), message + "\nStacktrace is not supported on this platform. \n(Filename: Big.cpp Line: 9)\n\n");
}

TEST_F(LogPipeline, DirectFormatWithoutConsoleTraceHasNoNewline)
{
    const LogEntry withTrace{"Boom", "at Foo()", "at Foo()", 0, "Foo.cs", 7, 0x20104, 0, 0, 0};
    FormatLogMessage(withTrace);
    EXPECT_EQ(Output(), "Boom\nat Foo() \n(Filename: Foo.cs Line: 7)\n\n");

    const LogEntry withoutTrace{"Boom", nullptr, nullptr, 0, "Foo.cs", 7, 0x20104, 0, 0, 0};
    FormatLogMessage(withoutTrace);
    EXPECT_EQ(Output(), "Boom\nat Foo() \n(Filename: Foo.cs Line: 7)\n\nBoom (Filename: Foo.cs Line: 7)\n");
}

struct TypeCase
{
    uint32_t mode;
    int logType;
    int consoleLevel;
};

const TypeCase kTypeCases[] = {
    {0x0, kLogTypeLog, 0},         {0x1, kLogTypeError, 0},         {0x2, kLogTypeAssert, 1},
    {0x4, kLogTypeLog, 3},         {0x10, kLogTypeError, 0},        {0x40, kLogTypeError, 0},
    {0x80, kLogTypeWarning, 2},    {0x100, kLogTypeError, 0},       {0x200, kLogTypeWarning, 2},
    {0x400, kLogTypeLog, 3},       {0x800, kLogTypeError, 0},       {0x1000, kLogTypeWarning, 0},
    {0x2000, kLogTypeError, 0},    {0x8011, kLogTypeError, 0},      {0x100000, kLogTypeError, 0},
    {0x200000, kLogTypeAssert, 1}, {0x20001, kLogTypeException, 0}, {0x200080, kLogTypeAssert, 2},
    {0x1004, kLogTypeWarning, 3},  {0x804, kLogTypeError, 3},       {0x40001, kLogTypeError, 0},
    {0x4100, kLogTypeError, 0},    {0x204000, kLogTypeAssert, 1},   {0x4200, kLogTypeWarning, 2},
    {0x4400, kLogTypeLog, 3},      {0x24000, kLogTypeException, 0}, {0x20104, kLogTypeException, 3},
};

TEST_F(LogPipeline, ModeChoosesLogTypeAndConsoleLevel)
{
    SetConsoleOutputHook(&RecordingHook);
    for (const TypeCase& c : kTypeCases)
    {
        SCOPED_TRACE(::testing::Message() << "mode 0x" << std::hex << c.mode);
        LogCapture capture;
        s_Hook = HookRecord();
        ReportMessage("typed", 0, "t.cpp", 1, c.mode, 0);
        const std::vector<LogCapture::Entry> entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].logType, c.logType);
        ASSERT_EQ(s_Hook.levels.size(), 1u);
        EXPECT_EQ(s_Hook.levels[0], c.consoleLevel);
    }
}

TEST_F(LogPipeline, ListenersGetMessageTraceAndThread)
{
    LogCapture capture;
    SetAllStackTraceKinds(kStackTraceFull);
    ReportMessage("on main", 0, "a.cpp", 1, kLogError, 0);
    std::thread([] { ReportMessage("on worker", 0, "a.cpp", 2, kLogScriptingWarning, 0); }).join();

    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "on main");
    EXPECT_EQ(entries[0].stackTrace, "Stacktrace is not supported on this platform.");
    EXPECT_TRUE(entries[0].isMainThread);
    EXPECT_EQ(entries[1].message, "on worker");
    EXPECT_EQ(entries[1].logType, kLogTypeWarning);
    EXPECT_FALSE(entries[1].isMainThread);
}

// The provider's view of the last call, and what it hands back.
struct ProviderRecord
{
    int calls = 0;
    std::string message;
    std::string file;
    int line = 0;
    int errorNum = 0;
    uint32_t mode = 0;
    int instanceID = 0;
};
ProviderRecord s_Provider;

void ScriptProvider(const char* message, std::string& stackTrace, std::string& consoleStackTrace, int errorNum,
                    std::string& file, int& line, uint32_t mode, int instanceID)
{
    s_Provider.calls++;
    s_Provider.message = message;
    s_Provider.file = file;
    s_Provider.line = line;
    s_Provider.errorNum = errorNum;
    s_Provider.mode = mode;
    s_Provider.instanceID = instanceID;
    stackTrace = "Player.Update ()";
    consoleStackTrace = "Player.Update () (at Player.cs:42)";
    file = "Assets/Player.cs";
    line = 42;
}

TEST_F(LogPipeline, ProviderFillsTracesAndMovesFileAndLine)
{
    s_Provider = ProviderRecord();
    SetStackTraceProvider(&ScriptProvider);
    LogCapture capture;
    ReportMessage("Missing", 3, "Native.cpp", 7, kLogError, 99);

    EXPECT_EQ(s_Provider.calls, 1);
    EXPECT_EQ(s_Provider.message, "Missing");
    EXPECT_EQ(s_Provider.file, "Native.cpp");
    EXPECT_EQ(s_Provider.line, 7);
    EXPECT_EQ(s_Provider.errorNum, 3);
    EXPECT_EQ(s_Provider.mode, kLogError);
    EXPECT_EQ(s_Provider.instanceID, 99);
    EXPECT_EQ(Output(),
              "Missing\nPlayer.Update () (at Player.cs:42) \n(Error: 3 Filename: Assets/Player.cs Line: 42)\n\n");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].stackTrace, "Player.Update ()");
}

TEST_F(LogPipeline, ProviderNotAskedWhenNoTraceIsWanted)
{
    s_Provider = ProviderRecord();
    SetStackTraceProvider(&ScriptProvider);
    ReportMessage("no trace", 0, "n.cpp", 1, kLogError | kLogDontExtractStacktrace, 0);
    ReportMessage("plain log", 0, "n.cpp", 2, kLogMessage, 0);
    SetAllStackTraceKinds(kStackTraceFull);
    ReportMessage("full", 0, "n.cpp", 3, kLogError, 0);
    SetStackTraceKind(kLogTypeError, static_cast<StackTraceKind>(7));
    ReportMessage("unknown kind", 0, "n.cpp", 4, kLogError, 0);

    EXPECT_EQ(s_Provider.calls, 0);
    EXPECT_EQ(Output(), "no trace\n \n(Filename: n.cpp Line: 1)\n\n"
                        "plain log\n"
                        "full\nStacktrace is not supported on this platform. \n(Filename: n.cpp Line: 3)\n\n"
                        "unknown kind\n \n(Filename: n.cpp Line: 4)\n\n");
}

void ReportAgain(const std::string&, const std::string&, int, bool)
{
    ReportMessage("nested", 0, "r.cpp", 2, kLogError, 0);
}

TEST_F(LogPipeline, ListenerReportingAgainIsDropped)
{
    LogCapture capture;
    EngineCallbacks::Get().logMessage.Register(&ReportAgain);
    ReportMessage("outer", 0, "r.cpp", 1, kLogError, 0);
    EngineCallbacks::Get().logMessage.Unregister(&ReportAgain);
    ReportMessage("after", 0, "r.cpp", 3, kLogError, 0);

    EXPECT_EQ(Output(), "outer\n \n(Filename: r.cpp Line: 1)\n\nafter\n \n(Filename: r.cpp Line: 3)\n\n");
    EXPECT_EQ(capture.Count("nested"), 0);
    EXPECT_EQ(capture.Count("after"), 1);
}

TEST_F(LogPipeline, HookResultGatesTheStream)
{
    SetConsoleOutputHook(&RecordingHook);
    s_Hook.result = 0;
    ReportMessage("hidden", 4, "h.cpp", 5, kLogError, 0);
    EXPECT_EQ(Output(), "");
    s_Hook.result = 1;
    ReportMessage("shown", 0, "h.cpp", 6, kLogScriptingWarning, 0);
    EXPECT_EQ(Output(), "shown\n \n(Filename: h.cpp Line: 6)\n\n");

    const std::vector<std::string> expected = {"hidden\n \n(Error: 4 Filename: h.cpp Line: 5)\n\n",
                                               "shown\n \n(Filename: h.cpp Line: 6)\n\n"};
    EXPECT_EQ(s_Hook.lines, expected);
}

TEST_F(LogPipeline, PrintToConsoleSkipsListenersAtLevelFive)
{
    LogCapture capture;
    SetConsoleOutputHook(&RecordingHook);
    PrintToConsole("%d apples %s\n", 3, "fell");
    EXPECT_EQ(Output(), "3 apples fell\n");
    EXPECT_EQ(s_Hook.levels, std::vector<int>{kLogTypePlainPrint});
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(LogStackTraceSettings, InitialTableCapturesEveryTypeButLog)
{
    const StackTraceKind expected[kLogTypeTableSize] = {kStackTraceScriptOnly, kStackTraceScriptOnly,
                                                        kStackTraceScriptOnly, kStackTraceNone,
                                                        kStackTraceScriptOnly, kStackTraceScriptOnly};
    for (int i = 0; i < kLogTypeTableSize; i++)
        EXPECT_EQ(GetStackTraceKind(i), expected[i]) << "log type " << i;
}

TEST(LogStackTraceSettings, OutOfRangeIndexIsIgnored)
{
    SetStackTraceKind(-1, kStackTraceFull);
    SetStackTraceKind(kLogTypeTableSize, kStackTraceFull);
    EXPECT_EQ(GetStackTraceKind(-1), kStackTraceNone);
    EXPECT_EQ(GetStackTraceKind(kLogTypeTableSize), kStackTraceNone);
    EXPECT_EQ(GetStackTraceKind(kLogTypeLog), kStackTraceNone);
}

class PrintTextInLines : public LogPipeline
{
protected:
    std::vector<std::string> Pieces(const char* text, int maxLineLength)
    {
        s_Hook = HookRecord();
        s_Hook.result = 0;
        SetConsoleOutputHook(&RecordingHook);
        ::PrintTextInLines(text, maxLineLength);
        SetConsoleOutputHook(nullptr);
        return s_Hook.lines;
    }
};

TEST_F(PrintTextInLines, CutsOverLongLinesAtTheDefaultMaximum)
{
    const std::string text(2500, 'x');
    const std::vector<std::string> pieces = Pieces(text.c_str(), -1);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], std::string(1023, 'x') + "\n");
    EXPECT_EQ(pieces[1], std::string(1023, 'x') + "\n");
    EXPECT_EQ(pieces[2], std::string(454, 'x') + "\n");
}

TEST_F(PrintTextInLines, SplitsAtLineBreaks)
{
    struct Case
    {
        const char* text;
        int max;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"\r\n\n\r\r", -1, {}},
        {"", -1, {}},
        {"a\r\n\r\nb", -1, {"a\n", "b\n"}},
        {"\n\nfirst\nsecond\n", -1, {"first\n", "second\n"}},
        {"abcdefg\nhi", 3, {"abc\n", "def\n", "g\n", "hi\n"}},
        {"abc\ndef", 3, {"abc\n", "def\n"}},
        {"abcdef", 0, {"abcdef\n"}},
        {"abcdef", -7, {"abcdef\n"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" max " << c.max);
        EXPECT_EQ(Pieces(c.text, c.max), c.pieces);
    }
}

TEST_F(PrintTextInLines, MaximumAboveDefaultKeepsWholeLines)
{
    const std::string line(3000, 'y');
    const std::string text = line + "\n" + line;
    const std::vector<std::string> expected = {line + "\n", line + "\n"};
    EXPECT_EQ(Pieces(text.c_str(), 4000), expected);
}
} // namespace logasserttests
