#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/LogType.h"

namespace TessalyEngine::CrashLog
{
class CrashReportDispatcher;
class DeviceInfo;

// The crash-report client's start and its log handler. Started once; the host object it makes survives
// scene loads and the upload loop runs for the rest of the run. Main thread only.
class CrashReporterClient : public pravix::Object
{
    PRAVIX_OBJECT(CrashReporterClient, pravix::Object)
public:
    static constexpr pravix::TextConstant<"CrashReporterClient: already started; the first start's settings stay.">
        AlreadyStartedText{};

    // A second call logs an error and changes nothing.
    PRAVIX_STATIC_MESSAGE(void, Init, pravix::String* appId, pravix::String* version, pravix::String* platform);
    static void HandleLog(pravix::String* message, pravix::String* stackTrace, TessalyEngine::LogType type);
    static DeviceInfo* CollectDeviceInfo();
    static pravix::String* LogTypeName(TessalyEngine::LogType type);
    static CrashReportDispatcher* Dispatcher() { return s_Dispatcher; }

    static inline pravix::Ref<CrashReportDispatcher> s_Dispatcher;
};
} // namespace TessalyEngine::CrashLog
