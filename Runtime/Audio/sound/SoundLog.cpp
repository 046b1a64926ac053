#include "Runtime/Audio/sound/SoundLog.h"

#include "Runtime/Core/Logging/LogAssert.h"

void SoundWarningAt(const std::string& message, int32_t clipInstanceID, const char* file, int line)
{
    ReportMessage(message.c_str(), 0, file, line, kLogScriptingWarning, clipInstanceID);
}

void SoundErrorAt(const std::string& message, int32_t clipInstanceID, const char* file, int line)
{
    ReportMessage(message.c_str(), 0, file, line, kLogError, clipInstanceID);
}
