#include "Platform/iOS/Exception.h"

#include <atomic>
#include <cstdlib>

namespace ios
{
namespace
{
std::atomic<UncaughtExceptionHandler> s_UncaughtExceptionHandler{nullptr};
}

UncaughtExceptionHandler GetUncaughtExceptionHandler()
{
    return s_UncaughtExceptionHandler.load();
}

void SetUncaughtExceptionHandler(UncaughtExceptionHandler handler)
{
    s_UncaughtExceptionHandler.store(handler);
}

void RaiseUncaught(const Exception& exception)
{
    if (UncaughtExceptionHandler handler = s_UncaughtExceptionHandler.load())
        handler(exception);
    std::abort();
}
} // namespace ios
