#include "Runtime/CloudServices/CrashReportUploader.h"

#include "Runtime/CloudServices/HardwareStatsSources.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/WebRequest/TessalyWebRequest.h"
#include "Runtime/WebRequest/UploadHandlerRaw.h"
#include "Runtime/WebRequest/WebRequestObject.h"

namespace TessalyEngine::CloudWebService
{
CrashReportUploader::CrashReportUploader(const EngineString& eventUrl, const EngineString& projectId)
    : m_UploadUrl(FormatToString("%s/%s", eventUrl.c_str(), projectId.c_str()).c_str()), m_ProjectId(projectId)
{
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    callbacks.playerQuitting.Register(nullptr, &QuitCallback, this);
    callbacks.logMessage.Register(nullptr, &LogMessageCallback, this);
}

CrashReportUploader::~CrashReportUploader()
{
    Stop();
}

void CrashReportUploader::LogMessageCallback(void* uploader, const std::string& message, const std::string& stackTrace,
                                             int logType, bool)
{
    static_cast<CrashReportUploader*>(uploader)->OnLogMessage(message, stackTrace, logType);
}

void CrashReportUploader::QuitCallback(void* uploader)
{
    static_cast<CrashReportUploader*>(uploader)->Flush();
}

CrashReportRecord CrashReportUploader::NewRecord(const std::string& message, const std::string& stackTrace) const
{
    CrashReportRecord record;
    record.projectId = m_ProjectId;
    record.SetMessageAndStackTrace(EngineString(message.data(), message.size()),
                                   EngineString(stackTrace.data(), stackTrace.size()));
    if (const PlayerSettings* player = GetPlayerSettings())
        record.version = player->bundleVersion;
    const char* systemName = GetSystemName();
    const char* systemVersion = GetSystemVersion();
    record.os =
        FormatToString("%s %s", systemName != nullptr ? systemName : "", systemVersion != nullptr ? systemVersion : "")
            .c_str();
    record.cpu = ProcessorArchitecture();
    if (const GraphicsCaps* caps = GraphicsCapsInstance())
        record.gfx = caps->rendererName;
    record.counter = 1;
    return record;
}

void CrashReportUploader::OnLogMessage(const std::string& message, const std::string& stackTrace, int logType)
{
    if (logType != kExceptionLogType)
        return;
    ScopedMutexLock lock(m_Lock);
    if (!m_Capturing)
        return;
    const CrashReportKey key(EngineString(message.data(), message.size()),
                             EngineString(stackTrace.data(), stackTrace.size()));
    const auto found = m_Pending.find(key);
    if (found == m_Pending.end())
    {
        CrashReportRecord record = NewRecord(message, stackTrace);
        SendReport(record);
        record.counter = 0;
        m_Pending.emplace(key, std::move(record));
        if (m_Pending.size() > kMaxPendingReports)
            Stop();
        return;
    }
    found->second.counter++;
    if (found->second.counter > static_cast<uint32_t>(kMaxRepeats) || m_Pending.size() > kMaxPendingReports)
        Stop();
}

size_t CrashReportUploader::Flush()
{
    ScopedMutexLock lock(m_Lock);
    size_t sent = 0;
    for (auto& [key, record] : m_Pending)
    {
        if (record.counter == 0)
            continue;
        SendReport(record);
        record.counter = 0;
        sent++;
    }
    m_Pending.clear();
    return sent;
}

void CrashReportUploader::Stop()
{
    ScopedMutexLock lock(m_Lock);
    if (!m_Capturing)
        return;
    m_Capturing = false;
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    callbacks.playerQuitting.Unregister(&QuitCallback, this);
    callbacks.logMessage.Unregister(&LogMessageCallback, this);
    Flush();
}

void CrashReportUploader::SendReport(const CrashReportRecord& record)
{
    const EngineString body = CrashReport::ToJsonText(record);
    UploadHandlerRaw* upload = NewWebRequestObject<UploadHandlerRaw>(body.data(), body.size());
    upload->SetContentType("application/json");
    TessalyWebRequest* request = TessalyWebRequest::Create();
    if (request == nullptr)
    {
        upload->Release();
        return;
    }
    request->SetUrl(m_UploadUrl.c_str());
    request->SetMethod(kWebRequestPost, "");
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetUploadHandler(upload);
    upload->Release();
    request->BeginSend();
    request->Release();
}
} // namespace TessalyEngine::CloudWebService
