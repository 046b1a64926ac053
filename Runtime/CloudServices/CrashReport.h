#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
constexpr size_t kCrashReportMessageBytes = 255;
constexpr size_t kCrashReportStackTraceBytes = 65535;
constexpr size_t kCrashReportKeyStackTraceBytes = 4096;

// One reported exception, as the crash report uploader posts it.
struct CrashReportRecord
{
    EngineString projectId;
    EngineString message;
    EngineString stackTrace;
    EngineString version;
    EngineString os;
    EngineString cpu;
    EngineString gfx;
    uint32_t counter = 1;

    // The message cut to 255 bytes, at the last whole UTF-8 character; the stack trace cut to 65535 bytes.
    void SetMessageAndStackTrace(const EngineString& fullMessage, const EngineString& fullStackTrace);
};

// Repeats of an exception are told by the first 255 bytes of its message and the first 4096 of its stack
// trace, each hashed with SpookyHash128 from zero seeds (the first word kept).
struct CrashReportKey
{
    uint64_t messageHash = 0;
    uint64_t stackTraceHash = 0;

    CrashReportKey(const EngineString& message, const EngineString& stackTrace);
    bool operator==(const CrashReportKey& other) const = default;
    bool operator<(const CrashReportKey& other) const
    {
        return messageHash != other.messageHash ? messageHash < other.messageHash
                                                : stackTraceHash < other.stackTraceHash;
    }
};

namespace CrashReport
{
// One object: "project_id", "message", "stack_trace", "version", "os", "cpu", "gfx", "counter". Bytes
// that are not UTF-8 are sent as U+FFFD, so that any exception text makes a body the service can read.
EngineString ToJsonText(const CrashReportRecord& record);
} // namespace CrashReport

// The text with each byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD.
EngineString ValidUtf8Text(const EngineString& text);

// The longest prefix of at most limit bytes that does not end inside a UTF-8 sequence.
size_t Utf8PrefixLength(const char* text, size_t length, size_t limit);
} // namespace TessalyEngine::CloudWebService
