#pragma once

namespace ios
{
struct Exception;
}

// Installs UncaughtExceptionHook, keeping the handler installed before it. Called first at process entry.
void InstallUncaughtExceptionHook();
// Logs the exception's name, reason and stack, then passes it to the handler kept at installation.
void UncaughtExceptionHook(const ios::Exception& exception);

// Ends the process at once, as a crash, without clean-up.
[[noreturn]] void StopOnUnhandledManagedException();
// The native side of the managed unhandled-exception report: stops the process only on the main
// thread; from any other thread it does nothing.
void NativeUnhandledExceptionHandler();
