#pragma once
#include <cstdint>
#include <string>

enum StackTraceKind : int32_t
{
    kStackTraceNone = 0,
    kStackTraceScriptOnly = 1,
    kStackTraceFull = 2,
};

// Installed by the scripting layer. Fills the two traces and may move the reported file and line
// to the script's location.
using StackTraceProvider = void (*)(const char* message, std::string& stackTrace, std::string& consoleStackTrace,
                                    int errorNum, std::string& file, int& line, uint32_t mode, int instanceID);

// Null removes the provider.
void SetStackTraceProvider(StackTraceProvider provider);
StackTraceProvider GetStackTraceProvider();

// Indexed by log type, 0 to 5; out-of-range indices are ignored (set) or read as none (get).
void SetAllStackTraceKinds(StackTraceKind kind);
void SetStackTraceKind(int32_t logType, StackTraceKind kind);
StackTraceKind GetStackTraceKind(int32_t logType);
