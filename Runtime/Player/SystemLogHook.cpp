#include "Runtime/Player/SystemLogHook.h"

#include "Platform/iOS/SystemLog.h"

void EngineSetLogPrintHook(ConsoleOutputHook hook, void* /*userValue*/)
{
    SetConsoleOutputHook(hook);
}

int SystemLogConsoleHook(int /*level*/, const char* format, va_list args)
{
    ios::LogV(format, args);
    return 1;
}
