#include "Runtime/Files/ReportMessageOnce.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/LogMessageSet.h"

void ReportMessageOnce(const char* message, uint32_t mode, int instanceID)
{
    const char* text = message != nullptr ? message : "";
    if (LogMessageSet* reported = LogMessages().Get())
    {
        if (!reported->insert(LogMessageKey{EngineString(text), mode, instanceID}).second)
            return;
    }
    ReportMessage(text, 0, "", 0, mode, instanceID, 0, 0);
}

void ClearReportedMessages()
{
    if (LogMessageSet* reported = LogMessages().Get())
        reported->clear();
}
