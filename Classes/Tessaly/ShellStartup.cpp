#include "Classes/Tessaly/ShellStartup.h"

#include "Classes/Tessaly/SystemVersion.h"
#include "Platform/iOS/Device.h"
#include "Runtime/Player/ExceptionHook.h"
#include "Runtime/Player/SystemLogHook.h"

bool ShouldCopyConsoleToSystemLog(FILE* output)
{
    return std::ftell(output) < 0;
}

void InitShellOnce()
{
    InstallUncaughtExceptionHook();
    InitSystemVersionFlags(ios::Device::SystemVersion());
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (ShouldCopyConsoleToSystemLog(stdout))
        EngineSetLogPrintHook(SystemLogConsoleHook, nullptr);
}
