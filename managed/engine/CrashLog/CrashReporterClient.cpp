#include "managed/engine/CrashLog/CrashReporterClient.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include <string>

#include "managed/engine/Application.h"
#include "managed/engine/CrashLog/CoroutineHost.h"
#include "managed/engine/CrashLog/CrashReportDispatcher.h"
#include "managed/engine/CrashLog/DeviceInfo.h"
#include "managed/engine/CrashLog/RemoteConfigFetcher.h"
#include "managed/engine/CrashLog/ReportSender.h"
#include "managed/engine/CrashLog/WwwResponse.h"
#include "managed/engine/Debug.h"
#include "managed/engine/SystemInfo.h"

CRASHLOG_CLASS(CrashReporterClient, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
void CrashReporterClient::Init(pravix::String* appId, pravix::String* version, pravix::String* platform)
{
    if (s_Dispatcher)
    {
        TessalyEngine::Debug::WriteError(AlreadyStartedText());
        return;
    }
    BehaviourCoroutineHost* host = pravix::NewObject<BehaviourCoroutineHost>();
    RemoteConfigFetcher* config = pravix::NewObject<RemoteConfigFetcher>(host);
    DeviceInfo* device = CollectDeviceInfo();
    WwwRequestFactory* factory = pravix::NewObject<WwwRequestFactory>();
    ReportSender* sender = pravix::NewObject<ReportSender>(host, factory);
    s_Dispatcher = pravix::NewObject<CrashReportDispatcher>(host, config, sender, device, appId, version, platform);
    TessalyEngine::Application::RegisterLogCallback(TessalyEngine::LogCallback::Create(&HandleLog), false);
}

void CrashReporterClient::HandleLog(pravix::String* message, pravix::String* stackTrace, TessalyEngine::LogType type)
{
    if (s_Dispatcher)
        s_Dispatcher->OnLogMessage(message, stackTrace, LogTypeName(type));
}

pravix::String* CrashReporterClient::LogTypeName(TessalyEngine::LogType type)
{
    switch (type)
    {
    case TessalyEngine::kLogTypeError:
        return pravix::Literal<"Error">();
    case TessalyEngine::kLogTypeAssert:
        return pravix::Literal<"Assert">();
    case TessalyEngine::kLogTypeWarning:
        return pravix::Literal<"Warning">();
    case TessalyEngine::kLogTypeLog:
        return pravix::Literal<"Log">();
    case TessalyEngine::kLogTypeException:
        return pravix::Literal<"Exception">();
    }
    return pravix::Str(std::to_string(static_cast<int32_t>(type)).c_str());
}

DeviceInfo* CrashReporterClient::CollectDeviceInfo()
{
    static const char* const kDeviceTypes[] = {"Unknown", "Handheld", "Console", "Desktop"};
    DeviceInfo* info = pravix::NewObject<DeviceInfo>();
    const int32_t deviceType = TessalyEngine::SystemInfo::GetDeviceType();
    info->deviceType = deviceType >= 0 && deviceType < 4 ? pravix::Str(kDeviceTypes[deviceType])
                                                         : pravix::Str(std::to_string(deviceType).c_str());
    info->operatingSystem = TessalyEngine::SystemInfo::GetOperatingSystem();
    info->deviceModel = TessalyEngine::SystemInfo::GetDeviceModel();
    info->graphicsDeviceId = pravix::Str(std::to_string(TessalyEngine::SystemInfo::GetGraphicsDeviceID()).c_str());
    return info;
}
} // namespace TessalyEngine::CrashLog
