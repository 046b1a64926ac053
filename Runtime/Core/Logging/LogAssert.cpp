// The report pipeline. It runs during static initialisation and inside out-of-memory reports, so
// the road through it avoids operator new: texts stay const char* on the stack, and strings are made
// only for a provider or listeners that ask for them.
#include "Runtime/Core/Logging/LogAssert.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Core/Threads/MainThread.h"

namespace logassertdetail
{
// Constant-initialised, so it is valid before any static initialiser logs and needs no teardown.
constinit thread_local bool t_InsideFormatLogMessage = false;

const char* const kStackTraceNotSupported = "Stacktrace is not supported on this platform.";

// The texts the stack trace provider fills for one log line.
struct TraceTexts
{
    std::string stackTrace;
    std::string consoleStackTrace;
    std::string file;
};

// What the log-message listeners are handed.
struct ListenerTexts
{
    std::string message;
    std::string stackTrace;
};

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The message, followed by "\n" and the console stack trace when one was captured. Fits on the stack
// for usual reports; a longer one goes to the C heap.
class ConsoleText
{
public:
    ConsoleText(const char* message, const char* consoleStackTrace)
    {
        m_Text = message;
        if (consoleStackTrace == nullptr)
            return;
        const size_t messageLength = std::strlen(message);
        const size_t traceLength = std::strlen(consoleStackTrace);
        const size_t size = messageLength + 1 + traceLength + 1;
        char* buffer = m_StackBuffer;
        if (size > sizeof(m_StackBuffer))
        {
            m_HeapBuffer = static_cast<char*>(std::malloc(size));
            // Out of memory: the line without its trace is better than no line.
            if (m_HeapBuffer == nullptr)
                return;
            buffer = m_HeapBuffer;
        }
        std::memcpy(buffer, message, messageLength);
        buffer[messageLength] = '\n';
        std::memcpy(buffer + messageLength + 1, consoleStackTrace, traceLength + 1);
        m_Text = buffer;
    }

    ~ConsoleText() { std::free(m_HeapBuffer); }
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

    const char* Get() const { return m_Text; }

private:
    char m_StackBuffer[2048];
    char* m_HeapBuffer = nullptr;
    const char* m_Text;
};

void WriteLine(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

void WriteLine(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteConsoleLine(level, format, args);
    va_end(args);
}

void NotifyListeners(const char* message, const char* stackTrace, LogType logType)
{
    auto& listeners = EngineCallbacks::Get().logMessage;
    if (listeners.Count() == 0)
        return;
    // The thread keeps the texts from line to line, so that a line logged every frame allocates none.
    ThreadScratchLease<ListenerTexts> texts;
    texts->message.assign(message);
    texts->stackTrace.assign(stackTrace);
    listeners.Invoke(texts->message, texts->stackTrace, logType, CurrentThreadIsMainThread());
}

void WriteConsoleText(const LogEntry& entry, const char* message, LogType logType)
{
    const int level = ConsoleLevelFromMode(entry.mode);
    const bool longForm = GetStackTraceKind(logType) != kStackTraceNone ||
                          (entry.mode & (kLogScriptingError | kLogScriptingWarning)) != 0;
    if (!longForm)
    {
        WriteLine(level, "%s\n", message);
        return;
    }

    const ConsoleText text(message, entry.consoleStackTrace);
    const bool multiLine = std::strchr(text.Get(), '\n') != nullptr;
    char errorText[32] = "";
    if (entry.errorNum != 0)
        std::snprintf(errorText, sizeof(errorText), "Error: %i ", entry.errorNum);
    WriteLine(level, "%s %s(%sFilename: %s Line: %i)%s", text.Get(), multiLine ? "\n" : "", errorText,
              TextOrEmpty(entry.file), entry.line, multiLine ? "\n\n" : "\n");
}
} // namespace logassertdetail

void ReportMessage(const char* message, int errorNum, const char* file, int line, uint32_t mode, int instanceID,
                   int identifier, int64_t extra)
{
    const LogEntry entry{message, "", "", errorNum, file, line, mode, instanceID, identifier, extra};
    CaptureLogStackTrace(entry);
}

void CaptureLogStackTrace(const LogEntry& source)
{
    LogEntry entry = source;
    entry.stackTrace = "";
    entry.consoleStackTrace = "";

    const LogType logType = LogTypeFromMode(entry.mode);
    const StackTraceKind kind =
        (entry.mode & kLogDontExtractStacktrace) != 0 ? kStackTraceNone : GetStackTraceKind(logType);
    if (kind == kStackTraceFull)
    {
        entry.stackTrace = logassertdetail::kStackTraceNotSupported;
        entry.consoleStackTrace = logassertdetail::kStackTraceNotSupported;
    }

    const StackTraceProvider provider = kind == kStackTraceScriptOnly ? GetStackTraceProvider() : nullptr;
    if (provider == nullptr)
    {
        FormatLogMessage(entry);
        return;
    }

    // These texts must outlive the FormatLogMessage call below, which reads them through the entry. The
    // thread keeps them from line to line, so that a script logging every frame allocates none of them.
    ThreadScratchLease<logassertdetail::TraceTexts> texts;
    std::string& stackTrace = texts->stackTrace;
    std::string& consoleStackTrace = texts->consoleStackTrace;
    std::string& file = texts->file;
    stackTrace.clear();
    consoleStackTrace.clear();
    file.assign(logassertdetail::TextOrEmpty(entry.file));
    int line = entry.line;
    provider(logassertdetail::TextOrEmpty(entry.message), stackTrace, consoleStackTrace, entry.errorNum, file, line,
             entry.mode, entry.instanceID);
    entry.stackTrace = stackTrace.c_str();
    entry.consoleStackTrace = consoleStackTrace.c_str();
    entry.file = file.c_str();
    entry.line = line;
    FormatLogMessage(entry);
}

void FormatLogMessage(const LogEntry& entry)
{
    if (logassertdetail::t_InsideFormatLogMessage)
        return;
    logassertdetail::t_InsideFormatLogMessage = true;

    const char* message = logassertdetail::TextOrEmpty(entry.message);
    const LogType logType = LogTypeFromMode(entry.mode);
    logassertdetail::NotifyListeners(message, logassertdetail::TextOrEmpty(entry.stackTrace), logType);
    logassertdetail::WriteConsoleText(entry, message, logType);

    logassertdetail::t_InsideFormatLogMessage = false;
}
