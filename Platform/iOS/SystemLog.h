#pragma once
#include <cstdarg>

namespace ios
{
// The system log: one line on standard error with the time, the process name, its pid and thread.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogV(const char* format, va_list args);
} // namespace ios
