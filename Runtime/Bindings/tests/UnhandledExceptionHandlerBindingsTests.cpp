#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "managed/engine/InternalCalls/UnhandledExceptionHandlerCalls.h"

// An unhandled exception ends the process on the main thread only.
TEST(UnhandledExceptionHandlerBindings, EndsTheProcessOnTheMainThreadAndReturnsElsewhere)
{
    using TessalyEngine::InternalCalls::UnhandledExceptionHandlerNativeUnhandledExceptionHandler;
    RegisterAllInternalCalls();
    SetCurrentThreadAsMain();
    bool returned = false;
    std::thread other(
        [&]
        {
            ScopedRuntimeThreadAttachment attachment;
            UnhandledExceptionHandlerNativeUnhandledExceptionHandler();
            returned = true;
        });
    other.join();
    EXPECT_TRUE(returned);
    EXPECT_DEATH(UnhandledExceptionHandlerNativeUnhandledExceptionHandler(), "");
}
