#pragma once
#include <cstdint>

// The managed LogType enumeration uses the same numbers 0 to 4.
enum LogType : int32_t
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Index 5 of the stack-trace table and the console level of plain prints; no entry has this type.
constexpr int32_t kLogTypePlainPrint = 5;
constexpr int kLogTypeTableSize = 6;

// Exception overrides error, which overrides assert, which overrides warning.
constexpr LogType LogTypeFromMode(uint32_t mode)
{
    if (mode & 0x20000u)
        return kLogTypeException;
    if (mode & 0x102951u)
        return kLogTypeError;
    if (mode & 0x200002u)
        return kLogTypeAssert;
    if (mode & 0x1280u)
        return kLogTypeWarning;
    return kLogTypeLog;
}

// Chosen independently of the log type: a warning may well print at the message level.
constexpr int ConsoleLevelFromMode(uint32_t mode)
{
    if (mode & 0x404u)
        return 3;
    if (mode & 0x280u)
        return 2;
    if (mode & 0x200002u)
        return 1;
    return 0;
}
