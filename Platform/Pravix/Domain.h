#pragma once
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Exceptions.h"

namespace pravix
{
// The one application domain.
struct AppDomain
{
    const char* friendlyName;
};
AppDomain* CurrentDomain();

// The application domain's unhandled-exception event: handlers receive the exception that left a
// thread the runtime runs (the finalizer thread, for one) without being caught.
using UnhandledExceptionHandler = Delegate<void(Exception*)>;

void AddUnhandledExceptionHandler(UnhandledExceptionHandler* handler);
void RemoveUnhandledExceptionHandler(UnhandledExceptionHandler* handler);
void RaiseUnhandledException(Exception* exception);
}
