#include "Runtime/Networking/NetworkLog.h"

#include <cstdarg>
#include <string>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Networking/NetworkManager.h"

namespace
{
enum NetworkLogLevel
{
    kNetworkLogErrorLevel = 0,
    kNetworkLogInfoLevel = 1,
    kNetworkLogFullLevel = 2,
};

void Write(NetworkLogLevel level, const Object* object, const char* format, va_list arguments)
{
    const NetworkManager* manager = GetNetworkManager();
    int debugLevel = manager != nullptr ? manager->GetDebugLevel() : 0;
    if (debugLevel < level)
        return;
    std::string message = FormatToStringV(format, arguments);
    ReportMessage(message.c_str(), 0, __FILE__, __LINE__, level == kNetworkLogErrorLevel ? kLogError : kLogMessage,
                  object != nullptr ? object->GetInstanceID() : 0);
}
} // namespace

void NetworkLogError(const Object* object, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Write(kNetworkLogErrorLevel, object, format, arguments);
    va_end(arguments);
}

void NetworkLogInfo(const Object* object, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Write(kNetworkLogInfoLevel, object, format, arguments);
    va_end(arguments);
}

void NetworkLogFull(const Object* object, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Write(kNetworkLogFullLevel, object, format, arguments);
    va_end(arguments);
}
