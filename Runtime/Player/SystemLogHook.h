#pragma once
#include <cstdarg>

#include "Runtime/Core/Logging/ConsoleOutput.h"

// Installs the console printer's hook; the user value is not kept.
void EngineSetLogPrintHook(ConsoleOutputHook hook, void* userValue);

// Passes an engine console line to the system log and answers 1, so that the printer also writes it to
// standard output. Installed at process entry when standard output is not a seekable file.
int SystemLogConsoleHook(int level, const char* format, va_list args);
