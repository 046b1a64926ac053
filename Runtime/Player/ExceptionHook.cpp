#include "Runtime/Player/ExceptionHook.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/iOS/Exception.h"
#include "Platform/iOS/SystemLog.h"
#include "Runtime/Core/Threads/MainThread.h"

namespace exceptionhookdetail
{
ios::UncaughtExceptionHandler s_PreviousHandler = nullptr;
}

void InstallUncaughtExceptionHook()
{
    // Installed again, the hook would keep itself as the earlier handler and call itself for ever.
    if (ios::GetUncaughtExceptionHandler() == UncaughtExceptionHook)
        return;
    exceptionhookdetail::s_PreviousHandler = ios::GetUncaughtExceptionHandler();
    ios::SetUncaughtExceptionHandler(UncaughtExceptionHook);
}

void UncaughtExceptionHook(const ios::Exception& exception)
{
    // The stack as the system prints a list: one entry per line, comma-separated, in parentheses.
    std::string stack = "(";
    for (size_t i = 0; i < exception.callStackSymbols.size(); i++)
        stack += (i == 0 ? "\n    " : ",\n    ") + exception.callStackSymbols[i];
    stack += "\n)";
    ios::Log("Uncaught exception: %s: %s\n%s", exception.name.c_str(), exception.reason.c_str(), stack.c_str());
    // The engine's console never sees this line, so the terminal gets it beside the system log.
    std::fprintf(stderr, "Uncaught exception: %s: %s\n%s\n", exception.name.c_str(), exception.reason.c_str(),
                 stack.c_str());
    if (exceptionhookdetail::s_PreviousHandler != nullptr)
        exceptionhookdetail::s_PreviousHandler(exception);
}

void StopOnUnhandledManagedException()
{
    std::abort();
}

void NativeUnhandledExceptionHandler()
{
    if (CurrentThreadIsMainThread())
        StopOnUnhandledManagedException();
}
