#include "managed/engine/CrashLog/DeviceInfo.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::CrashLog::DeviceInfo, pravix::Object, "TessalyEngine.CrashLog.dll",
                    "TessalyEngine.CrashLog", "DeviceInfo")
{
}
