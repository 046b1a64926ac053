#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/CrashLog/BoundedQueue.h"
#include "managed/engine/CrashLog/CrashRecord.h"

namespace TessalyEngine::CrashLog
{
class DeviceInfo;
class ICoroutineRunner;
class IRemoteConfig;
class ReportSender;

// Keeps the reported log messages, folds repeats of a queued one, and uploads one record per pass of its
// loop while the network answers and the service address is known.
class CrashReportDispatcher : public pravix::Object
{
    PRAVIX_OBJECT(CrashReportDispatcher, pravix::Object)
public:
    CrashReportDispatcher(ICoroutineRunner* coroutines, IRemoteConfig* config, ReportSender* sender, DeviceInfo* device,
                          pravix::String* appId, pravix::String* version, pravix::String* platform);

    // The one log type that is reported.
    static constexpr pravix::TextConstant<"Exception"> ReportedLogType{};
    static constexpr pravix::TextConstant<"crashlog_url"> ServiceAddressKey{};
    static constexpr pravix::TextConstant<"crashlog_format"> FormatVersionKey{};
    static constexpr pravix::TextConstant<"crashlog_interval"> UploadIntervalKey{};
    static constexpr pravix::TextConstant<"crashlog_max_reports"> MaxReportsKey{};
    // Appended to the service address; the app id goes in once, as a path segment.
    static constexpr pravix::TextConstant<"/api/projects/"> ReportPathPrefix{};
    static constexpr pravix::TextConstant<"/reports"> ReportPathSuffix{};
    static constexpr pravix::TextConstant<"CrashLog: the service address is not an http or https address: ">
        RefusedAddressText{};

    void OnLogMessage(pravix::String* message, pravix::String* stackTrace, pravix::String* logType);
    void OnReachability(bool reachable);
    void ProcessQueue();
    void SendReport(CrashRecord* record);
    void OnServiceAddress(pravix::String* value);
    void OnUploadInterval(pravix::String* value);
    void OnMaxReports(pravix::String* value);
    // The report document: ten text members in a fixed order.
    pravix::String* WriteReport(CrashRecord* record);

    pravix::Ref<BoundedQueue<pravix::Ref<CrashRecord>>> queue;
    // The queued records by record: a repeat finds its queued copy, a different message never does.
    pravix::Ref<pravix::Dictionary<pravix::Ref<CrashRecord>, pravix::Ref<CrashRecord>>> pending;
    pravix::Ref<pravix::Object> coroutines;
    pravix::Ref<pravix::Object> config;
    pravix::Ref<ReportSender> sender;
    pravix::Ref<DeviceInfo> device;
    pravix::Ref<pravix::String> appId;
    pravix::Ref<pravix::String> version;
    pravix::Ref<pravix::String> platform;
    pravix::Ref<pravix::String> reportUrl;
    int32_t sentCount = 0;
    int64_t uploadInterval = 5;
    int64_t maxReports = 100;

private:
    pravix::Routine UploadLoop();
    void StartUploadLoop();
    // A decimal 64-bit integer with optional white space and sign; anything else raises FormatException.
    static int64_t ParseSetting(pravix::String* value);
};
} // namespace TessalyEngine::CrashLog
