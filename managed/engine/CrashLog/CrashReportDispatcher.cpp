#include "managed/engine/CrashLog/CrashReportDispatcher.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include <charconv>
#include <string>
#include <string_view>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/CrashLog/CoroutineHost.h"
#include "managed/engine/CrashLog/DeviceInfo.h"
#include "managed/engine/CrashLog/JsonCodec.h"
#include "managed/engine/CrashLog/OrderedMap.h"
#include "managed/engine/CrashLog/RemoteConfigFetcher.h"
#include "managed/engine/CrashLog/ReportRequest.h"
#include "managed/engine/CrashLog/ReportSender.h"
#include "managed/engine/Debug.h"
#include "managed/engine/YieldInstructions.h"

CRASHLOG_CLASS(CrashReportDispatcher, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
namespace
{
bool IsWebAddress(pravix::String* address)
{
    const std::u16string_view text = address->View();
    auto startsWith = [&](std::u16string_view prefix)
    {
        if (text.size() < prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); i++)
        {
            const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? char16_t(text[i] + 32) : text[i];
            if (c != prefix[i])
                return false;
        }
        return true;
    };
    return startsWith(u"http://") || startsWith(u"https://");
}
} // namespace

CrashReportDispatcher::CrashReportDispatcher(ICoroutineRunner* runner, IRemoteConfig* remoteConfig,
                                             ReportSender* reportSender, DeviceInfo* deviceInfo, pravix::String* id,
                                             pravix::String* versionText, pravix::String* platformText)
    : queue(pravix::NewObject<BoundedQueue<pravix::Ref<CrashRecord>>>()),
      pending(pravix::NewObject<pravix::Dictionary<pravix::Ref<CrashRecord>, pravix::Ref<CrashRecord>>>()),
      coroutines(dynamic_cast<pravix::Object*>(runner)), config(dynamic_cast<pravix::Object*>(remoteConfig)),
      sender(reportSender), device(deviceInfo), appId(id), version(versionText), platform(platformText),
      reportUrl(pravix::String::Empty())
{
    sender->CheckReachability(ReachabilityCallback::Create(this, &CrashReportDispatcher::OnReachability));
    StartUploadLoop();
}

void CrashReportDispatcher::OnLogMessage(pravix::String* message, pravix::String* stackTrace, pravix::String* logType)
{
    if (logType == nullptr || logType->View() != ReportedLogType()->View() || sentCount >= maxReports)
        return;
    CrashRecord* record = pravix::NewObject<CrashRecord>(message, stackTrace, logType);
    pravix::Ref<CrashRecord> queued;
    if (pending->TryGetValue(record, queued))
    {
        queued->occurrences++;
        return;
    }
    // Offline the queue would grow without end: it holds no more than one run may send.
    if (queue->Count() >= maxReports)
        return;
    queue->Enqueue(record);
    pending->Add(record, record);
}

void CrashReportDispatcher::StartUploadLoop()
{
    pravix::Cast<ICoroutineRunner>(coroutines.Get())->StartCoroutine(UploadLoop().Get());
}

pravix::Routine CrashReportDispatcher::UploadLoop()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(static_cast<float>(uploadInterval));
    ProcessQueue();
    StartUploadLoop();
}

void CrashReportDispatcher::ProcessQueue()
{
    if (queue->Count() > 0)
        sender->CheckReachability(ReachabilityCallback::Create(this, &CrashReportDispatcher::OnReachability));
}

void CrashReportDispatcher::OnReachability(bool reachable)
{
    if (reportUrl->Length() == 0)
    {
        pravix::Cast<IRemoteConfig>(config.Get())
            ->Get(ServiceAddressKey(), ValueCallback::Create(this, &CrashReportDispatcher::OnServiceAddress));
        return;
    }
    if (!reachable || queue->Count() == 0 || sentCount >= maxReports)
        return;
    pravix::Ref<CrashRecord> record = queue->Dequeue();
    SendReport(record);
    pending->Remove(record);
}

void CrashReportDispatcher::OnServiceAddress(pravix::String* value)
{
    // The address comes from outside: it is never used as a format pattern, and only web addresses serve.
    if (value == nullptr || !IsWebAddress(value))
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(RefusedAddressText(), value));
        return;
    }
    reportUrl = pravix::String::Concat(
        pravix::String::Concat(value, ReportPathPrefix()),
        pravix::String::Concat(appId ? appId.Get() : pravix::String::Empty(), ReportPathSuffix()));
    IRemoteConfig* remote = pravix::Cast<IRemoteConfig>(config.Get());
    remote->Get(FormatVersionKey(), ValueCallback::Create([](pravix::String* text) { ParseSetting(text); }));
    remote->Get(UploadIntervalKey(), ValueCallback::Create(this, &CrashReportDispatcher::OnUploadInterval));
    remote->Get(MaxReportsKey(), ValueCallback::Create(this, &CrashReportDispatcher::OnMaxReports));
}

void CrashReportDispatcher::OnUploadInterval(pravix::String* value)
{
    // An interval of 0 or less would restart the loop every frame.
    if (const int64_t seconds = ParseSetting(value); seconds > 0)
        uploadInterval = seconds;
}

void CrashReportDispatcher::OnMaxReports(pravix::String* value)
{
    if (const int64_t limit = ParseSetting(value); limit > 0)
        maxReports = limit;
}

int64_t CrashReportDispatcher::ParseSetting(pravix::String* value)
{
    if (value == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("s")));
    std::string digits;
    for (const char16_t c : value->Trim()->View())
        digits.push_back(c < 128 ? static_cast<char>(c) : '?');
    const char* first = digits.data();
    if (!digits.empty() && digits[0] == '+')
        first++;
    int64_t result = 0;
    const auto [end, error] = std::from_chars(first, digits.data() + digits.size(), result);
    if (error == std::errc::result_out_of_range)
        pravix::Throw(pravix::NewObject<pravix::OverflowException>(
            pravix::Str("Value was either too large or too small for an Int64.")));
    if (error != std::errc{} || end != digits.data() + digits.size() || first == digits.data() + digits.size())
        pravix::Throw(
            pravix::NewObject<pravix::FormatException>(pravix::Str("Input string was not in a correct format.")));
    return result;
}

pravix::String* CrashReportDispatcher::WriteReport(CrashRecord* record)
{
    OrderedMap* report = pravix::NewObject<OrderedMap>();
    report->Add(pravix::Str("platform"), platform);
    report->Add(pravix::Str("message"), record->message);
    report->Add(pravix::Str("stackTrace"), record->stackTrace);
    report->Add(pravix::Str("logType"), record->logType);
    report->Add(pravix::Str("operatingSystem"), device->operatingSystem);
    report->Add(pravix::Str("deviceModel"), device->deviceModel);
    report->Add(pravix::Str("deviceType"), device->deviceType);
    report->Add(pravix::Str("graphicsDevice"), device->graphicsDeviceId);
    report->Add(pravix::Str("version"), version);
    report->Add(pravix::Str("occurrences"), pravix::Str(std::to_string(record->occurrences).c_str()));
    return JsonCodec::Write(report);
}

void CrashReportDispatcher::SendReport(CrashRecord* record)
{
    ReportRequest* request = pravix::NewObject<ReportRequest>();
    request->url = reportUrl;
    request->body = WriteReport(record);
    request->kind = RequestKind::Post;
    sender->Send(request);
    sentCount++;
}
} // namespace TessalyEngine::CrashLog
