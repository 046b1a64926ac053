#include "Runtime/Bindings/UnhandledExceptionHandlerBindings.h"

#include <cstdlib>

#include "Runtime/Core/Threads/MainThread.h"

void UnhandledExceptionHandlerNativeUnhandledExceptionHandler()
{
    if (CurrentThreadIsMainThread())
        std::abort();
}
