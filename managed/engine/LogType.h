#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.LogType: the kinds of log message, as the engine numbers them.
enum LogType : int32_t
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// TessalyEngine.Application/LogCallback: (message, stack trace, type). A combined delegate calls its
// earlier subscribers first.
using LogCallback = pravix::Delegate<void(pravix::String*, pravix::String*, LogType)>;
} // namespace TessalyEngine
