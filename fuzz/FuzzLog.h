#pragma once
#include <cstdarg>

#include "Runtime/Core/Logging/ConsoleOutput.h"

// Refused inputs are the fuzzer's daily bread, and each one reports through the engine log: printing
// those lines (with their source locations) costs more than reading the input. Findings show as
// sanitizer reports and aborts, never as log lines.
namespace fuzzlog
{
inline int DropLine(int, const char*, va_list)
{
    return 0;
}

inline void DropEngineLog()
{
    SetConsoleOutputHook(DropLine);
}
} // namespace fuzzlog
