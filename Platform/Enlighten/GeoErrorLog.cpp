#include "Platform/Enlighten/GeoErrorLog.h"

#include <atomic>

namespace Geo
{
namespace
{
std::atomic<ErrorLogHandler> g_Handler{nullptr};
}

void SetErrorLogHandler(ErrorLogHandler handler)
{
    g_Handler.store(handler);
}

void LogError(const char* message)
{
    if (ErrorLogHandler handler = g_Handler.load())
        handler(message);
}
} // namespace Geo
