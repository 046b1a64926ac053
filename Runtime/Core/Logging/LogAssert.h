#pragma once
#include <cstdint>

#include "Runtime/Core/Logging/LogEntry.h"

// Mode bits of a report; the log type and console level derive from them.
enum LogMessageFlags : uint32_t
{
    kLogError = 0x1,
    kLogAssert = 0x2,
    kLogMessage = 0x4,
    kLogFatal = 0x10,
    kLogAssetImportError = 0x40,
    kLogAssetImportWarning = 0x80,
    kLogScriptingError = 0x100,
    kLogScriptingWarning = 0x200,
    kLogScriptingLog = 0x400,
    kLogScriptCompileError = 0x800,
    kLogScriptCompileWarning = 0x1000,
    kLogStickyError = 0x2000,
    kLogMayIgnoreLineNumber = 0x4000,
    kLogReportBug = 0x8000,
    kLogScriptingException = 0x20000,
    kLogDontExtractStacktrace = 0x40000,
    kLogGraphicsError = 0x100000,
    kLogScriptingAssertion = 0x200000,
};

// The one reporting call of engine code: the caller formats the message first.
void ReportMessage(const char* message, int errorNum, const char* file, int line, uint32_t mode, int instanceID,
                   int identifier = 0, int64_t extra = 0);

// Fills the entry's stack traces as the stack-trace kind of its log type demands, then formats it.
void CaptureLogStackTrace(const LogEntry& entry);

// Hands the entry to the log listeners and writes its console line. A report raised on a thread that
// is already inside this call (a listener reporting, say) is dropped.
void FormatLogMessage(const LogEntry& entry);

// Plain printf-style console output: no listeners, no stack trace, no recursion guard.
void PrintToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define ErrorString(message) ReportMessage((message), 0, __FILE__, __LINE__, kLogError, 0)
#define ErrorStringObject(message, instanceID) ReportMessage((message), 0, __FILE__, __LINE__, kLogError, (instanceID))
#define WarningString(message) ReportMessage((message), 0, __FILE__, __LINE__, kLogScriptingWarning, 0)
#define LogString(message) ReportMessage((message), 0, __FILE__, __LINE__, kLogMessage, 0)
