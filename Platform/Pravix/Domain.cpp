#include "Platform/Pravix/Domain.h"

#include <mutex>

namespace pravix
{
namespace domaindetail
{
std::mutex g_Mutex;
// A static: the collector scans the data segment, so the handlers stay alive.
Ref<UnhandledExceptionHandler> g_Handlers;
} // namespace domaindetail

AppDomain* CurrentDomain()
{
    static AppDomain& domain = *new AppDomain{"Pravix Root Domain", "", ""};
    return &domain;
}

void AddUnhandledExceptionHandler(UnhandledExceptionHandler* handler)
{
    std::lock_guard<std::mutex> lock(domaindetail::g_Mutex);
    domaindetail::g_Handlers = UnhandledExceptionHandler::Combine(domaindetail::g_Handlers, handler);
}

void RemoveUnhandledExceptionHandler(UnhandledExceptionHandler* handler)
{
    std::lock_guard<std::mutex> lock(domaindetail::g_Mutex);
    domaindetail::g_Handlers = UnhandledExceptionHandler::Remove(domaindetail::g_Handlers, handler);
}

void RaiseUnhandledException(Exception* exception)
{
    Ref<UnhandledExceptionHandler> handlers;
    {
        std::lock_guard<std::mutex> lock(domaindetail::g_Mutex);
        handlers = domaindetail::g_Handlers;
    }
    if (!handlers)
        return;
    try
    {
        handlers->Invoke(exception);
    }
    catch (Exception*)
    {
        // A failing handler must not take the thread down with it.
    }
}
} // namespace pravix
