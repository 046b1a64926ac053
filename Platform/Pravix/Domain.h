#pragma once
#include <string>

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Exceptions.h"

namespace pravix
{
// The one application domain: its name, and the folders the host gave for the runtime's
// configuration and for its assemblies. Set up before managed code runs, read-only after.
struct AppDomain
{
    std::string friendlyName;
    std::string configDirectory;
    std::string assembliesDirectory;
};
AppDomain* CurrentDomain();

// The application domain's unhandled-exception event: handlers receive the exception that left a
// thread the runtime runs (the finalizer thread, for one) without being caught.
using UnhandledExceptionHandler = Delegate<void(Exception*)>;

void AddUnhandledExceptionHandler(UnhandledExceptionHandler* handler);
void RemoveUnhandledExceptionHandler(UnhandledExceptionHandler* handler);
void RaiseUnhandledException(Exception* exception);
} // namespace pravix
