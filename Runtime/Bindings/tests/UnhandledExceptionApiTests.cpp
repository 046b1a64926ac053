#include <gtest/gtest.h>

#include <thread>

#include "Platform/Pravix/Domain.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/UnhandledExceptionHandler.h"

namespace
{
class UnhandledExceptionApi : public EngineApiTest
{
protected:
    // On a thread of its own: the engine's handler ends the process only on the main thread.
    static void OnRuntimeThread(void (*body)())
    {
        std::thread thread(
            [body]
            {
                ScopedRuntimeThreadAttachment attachment;
                body();
            });
        thread.join();
    }
};
} // namespace

// The scripting manager's set-up registered the catcher (once, however often it runs): an exception
// that leaves a runtime thread is logged, then each of its inner exceptions, and the thread goes on.
TEST_F(UnhandledExceptionApi, AnUnhandledExceptionIsLoggedWithItsInnerExceptionsOnce)
{
    ExpectLoggedLine("InvalidOperationException: the inner cause");
    m_Scripting->AwakeAfterLoad(kDidLoadFromCode);
    LogCapture log;
    OnRuntimeThread(
        []
        {
            auto* inner = pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("the inner cause"));
            pravix::RaiseUnhandledException(
                pravix::NewObject<pravix::ArgumentException>(pravix::Str("the outer failure"), inner));
        });
    // One log entry per exception of the chain, each in the exception log's own text.
    EXPECT_EQ(2u, log.Entries().size());
    EXPECT_EQ(2, log.Count("InvalidOperationException: the inner cause"));

    log.Clear();
    OnRuntimeThread([] { TessalyEngine::UnhandledExceptionHandler::HandleUnhandledException(nullptr); });
    EXPECT_TRUE(log.Entries().empty());
}
