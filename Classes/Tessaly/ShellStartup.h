#pragma once
#include <cstdio>

// The shell's one-time set-up at process entry: the uncaught-exception hook, the system-version flags,
// one newline on standard output, and the system-log copy of the engine console when the output is
// not a seekable file (a terminal or a pipe, where nobody keeps it).
void InitShellOnce();

// The console goes to the system log as well exactly when the stream cannot be positioned.
bool ShouldCopyConsoleToSystemLog(FILE* output);
