#include "managed/engine/UnhandledExceptionHandler.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/UnhandledExceptionHandlerCalls.h"

ENGINE_CLASS(UnhandledExceptionHandler, pravix::Object)
{
    using TessalyEngine::UnhandledExceptionHandler;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.StaticField("s_Handler", &UnhandledExceptionHandler::s_Handler, pravix::kFieldPrivate);
}

namespace TessalyEngine
{
void UnhandledExceptionHandler::RegisterUECatcher()
{
    if (s_Handler)
        return;
    s_Handler = pravix::UnhandledExceptionHandler::Create(&HandleUnhandledException);
    pravix::AddUnhandledExceptionHandler(s_Handler);
}

void UnhandledExceptionHandler::HandleUnhandledException(pravix::Exception* exception)
{
    if (exception != nullptr)
        PrintException(exception);
    InternalCalls::UnhandledExceptionHandlerNativeUnhandledExceptionHandler();
}

void UnhandledExceptionHandler::PrintException(pravix::Exception* exception)
{
    for (pravix::Exception* current = exception; current != nullptr; current = current->GetInnerException())
        Debug::WriteException(current);
}
} // namespace TessalyEngine
