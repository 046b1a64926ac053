#pragma once
#include <cstdint>

// One report on its way through the pipeline. Built on the stack and passed by pointer; it owns none
// of its texts. A null console stack trace means none was captured, which drops the separating
// newline from the console text.
struct LogEntry
{
    const char* message;
    const char* stackTrace;
    const char* consoleStackTrace;
    int32_t errorNum;
    const char* file;
    int32_t line;
    uint32_t mode;
    int32_t instanceID;
    int32_t identifier;
    int64_t extra;
};
