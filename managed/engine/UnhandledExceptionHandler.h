#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Domain.h"
#include "Platform/Pravix/Exceptions.h"

namespace TessalyEngine
{
// TessalyEngine.UnhandledExceptionHandler: joins the runtime's unhandled-exception event to the engine's
// log and to the engine's own handler, which ends the process when the exception left the main thread.
class UnhandledExceptionHandler : public pravix::Object
{
    PRAVIX_OBJECT(UnhandledExceptionHandler, pravix::Object)
public:
    // Called by the scripting bridge once the managed images are loaded; the handler is made and added
    // to the event the first time only.
    PRAVIX_STATIC_MESSAGE(void, RegisterUECatcher);
    PRAVIX_STATIC_MESSAGE(void, HandleUnhandledException, pravix::Exception* exception);
    // The exception, then each inner exception in turn, outermost first.
    PRAVIX_STATIC_MESSAGE(void, PrintException, pravix::Exception* exception);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    static inline pravix::Ref<pravix::UnhandledExceptionHandler> s_Handler;
};
} // namespace TessalyEngine
