#pragma once
#include <cstdio>
#include <string>

#include "Runtime/Core/Logging/ConsoleOutput.h"

// Collects what the engine prints on the console while alive.
class ConsoleCapture
{
public:
    ConsoleCapture() : m_File(std::tmpfile()) { SetConsoleOutputStream(m_File); }
    ~ConsoleCapture()
    {
        SetConsoleOutputStream(nullptr);
        std::fclose(m_File);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Text() const
    {
        std::fflush(m_File);
        std::string text;
        std::rewind(m_File);
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), m_File)) > 0;)
            text.append(buffer, n);
        return text;
    }

private:
    FILE* m_File;
};
