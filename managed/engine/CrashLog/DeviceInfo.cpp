#include "managed/engine/CrashLog/DeviceInfo.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

CRASHLOG_CLASS(DeviceInfo, pravix::Object) {}
