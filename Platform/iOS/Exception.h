#pragma once
#include <string>
#include <vector>

namespace ios
{
// What the platform raises for a broken contract: a named exception with a reason and the stack at
// the throw, caught only by the application's last-resort handler.
struct Exception
{
    std::string name;
    std::string reason;
    std::vector<std::string> callStackSymbols;
};

using UncaughtExceptionHandler = void (*)(const Exception& exception);

UncaughtExceptionHandler GetUncaughtExceptionHandler();
void SetUncaughtExceptionHandler(UncaughtExceptionHandler handler);

// Hands an exception that nothing caught to the installed handler, then ends the process as a crash.
[[noreturn]] void RaiseUncaught(const Exception& exception);
} // namespace ios
