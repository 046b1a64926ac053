#pragma once
#include <cstdarg>
#include <cstdio>

// Installed by the platform layer; bit 0 of the result lets the line also reach the output stream.
using ConsoleOutputHook = int (*)(int level, const char* format, va_list args);

// Null removes the hook.
void SetConsoleOutputHook(ConsoleOutputHook hook);

// The stream lines are written to; null (the initial state) means standard output.
void SetConsoleOutputStream(FILE* stream);

// Every console line of the engine goes through here: the hook first, then the stream, flushed.
void WriteConsoleLine(int level, const char* format, va_list args);

// Prints a long text one line at a time, cutting lines longer than the maximum; a maximum of -1
// stands for 1023 characters.
void PrintTextInLines(const char* text, int maxLineLength = -1);
