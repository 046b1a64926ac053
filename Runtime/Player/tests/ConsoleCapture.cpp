#include "Runtime/Player/tests/ConsoleCapture.h"

#include <cstdio>

#include "Runtime/Core/Logging/ConsoleOutput.h"

namespace
{
std::vector<std::string> s_Lines;

int Capture(int, const char* format, va_list args)
{
    char line[2048];
    std::vsnprintf(line, sizeof(line), format, args);
    s_Lines.emplace_back(line);
    return 0;
}
} // namespace

ConsoleCapture::ConsoleCapture()
{
    s_Lines.clear();
    SetConsoleOutputHook(Capture);
}

ConsoleCapture::~ConsoleCapture()
{
    SetConsoleOutputHook(nullptr);
}

const std::vector<std::string>& ConsoleCapture::Lines() const
{
    return s_Lines;
}
