#pragma once
#include <cstdarg>
#include <string>

namespace ios
{
// The system log, the device console's stand-in: one line per message, with the time, the process name,
// its pid and thread, appended to system.log in the application's XDG state folder. Standard output and
// standard error stay the program's own. Lines are dropped when the file cannot be written.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogV(const char* format, va_list args);

// Where the next line goes; empty without a home folder.
std::string SystemLogPath();
} // namespace ios
