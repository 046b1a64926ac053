#include "Runtime/Core/Utilities/LogMessageSet.h"

namespace logmessagesetdetail
{
RegisteredGlobalSet<LogMessageSet>
    s_LogMessages("LogMessages", "", RegisteredGlobalSet<LogMessageSet>::kCreateAtInitialization, 0, kMemUtility, 16);
}

RegisteredGlobalSet<LogMessageSet>& LogMessages()
{
    return logmessagesetdetail::s_LogMessages;
}
