#include "Runtime/Core/Logging/ConsoleOutput.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogTypes.h"

namespace consoleoutputdetail
{
constinit std::atomic<ConsoleOutputHook> s_Hook{nullptr};
constinit std::atomic<FILE*> s_Stream{nullptr};

constexpr int kDefaultMaxLineLength = 1023;

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

const char* SkipLineBreaks(const char* p)
{
    while (IsLineBreak(*p))
        p++;
    return p;
}
} // namespace consoleoutputdetail

void SetConsoleOutputHook(ConsoleOutputHook hook)
{
    consoleoutputdetail::s_Hook.store(hook, std::memory_order_relaxed);
}

void SetConsoleOutputStream(FILE* stream)
{
    consoleoutputdetail::s_Stream.store(stream, std::memory_order_relaxed);
}

void WriteConsoleLine(int level, const char* format, va_list args)
{
    // The hook consumes its own copy, so the stream still gets the untouched arguments.
    if (ConsoleOutputHook hook = consoleoutputdetail::s_Hook.load(std::memory_order_relaxed))
    {
        va_list hookArgs;
        va_copy(hookArgs, args);
        const int result = hook(level, format, hookArgs);
        va_end(hookArgs);
        if ((result & 1) == 0)
            return;
    }

    FILE* stream = consoleoutputdetail::s_Stream.load(std::memory_order_relaxed);
    if (stream == nullptr)
        stream = stdout;
    if (stream == nullptr)
        return;

    va_list streamArgs;
    va_copy(streamArgs, args);
    std::vfprintf(stream, format, streamArgs);
    va_end(streamArgs);
    std::fflush(stream);
}

void PrintToConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteConsoleLine(kLogTypePlainPrint, format, args);
    va_end(args);
}

void PrintTextInLines(const char* text, int maxLineLength)
{
    if (text == nullptr)
        return;
    // A maximum below 1 could never make progress through the text.
    const size_t maxLength =
        maxLineLength > 0 ? static_cast<size_t>(maxLineLength) : consoleoutputdetail::kDefaultMaxLineLength;

    // Pieces are printed with "%s", so each needs its own terminated copy; the usual maximum fits on
    // the stack.
    char stackBuffer[consoleoutputdetail::kDefaultMaxLineLength + 1];
    char* buffer = stackBuffer;
    if (maxLength > consoleoutputdetail::kDefaultMaxLineLength)
    {
        buffer = static_cast<char*>(std::malloc(maxLength + 1));
        if (buffer == nullptr)
            return;
    }

    const char* p = consoleoutputdetail::SkipLineBreaks(text);
    while (*p != '\0')
    {
        size_t length = std::strcspn(p, "\r\n");
        const bool cut = length > maxLength;
        if (cut)
            length = maxLength;
        std::memcpy(buffer, p, length);
        buffer[length] = '\0';
        PrintToConsole("%s\n", buffer);
        p += length;
        if (!cut)
            p = consoleoutputdetail::SkipLineBreaks(p);
    }

    if (buffer != stackBuffer)
        std::free(buffer);
}
