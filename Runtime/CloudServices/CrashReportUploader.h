#pragma once
#include <cstddef>
#include <map>
#include <string>

#include "Runtime/CloudServices/CrashReport.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"

namespace TessalyEngine::CloudWebService
{
// Posts every distinct exception the engine logs, once, as JSON through a web request, and counts its
// repeats until the next flush sends them. Log messages arrive on whichever thread logs; the flushes
// come from the main thread. The lock is recursive: a message may stop the uploader, which flushes.
class CrashReportUploader
{
public:
    static constexpr size_t kMaxPendingReports = 100;
    static constexpr int32_t kMaxRepeats = 10000;
    static constexpr int kExceptionLogType = 4;

    // Listens to the log and to the player's quit from here on.
    CrashReportUploader(const EngineString& eventUrl, const EngineString& projectId);
    // Stops, which sends what is still counted.
    ~CrashReportUploader();
    CrashReportUploader(const CrashReportUploader&) = delete;
    CrashReportUploader& operator=(const CrashReportUploader&) = delete;

    void OnLogMessage(const std::string& message, const std::string& stackTrace, int logType);
    // Sends every record with repeats since its last send, then forgets them all; returns how many went.
    size_t Flush();
    // Ends listening and flushes; a stopped uploader ignores the log until it is destroyed.
    void Stop();

    bool IsCapturing() const { return m_Capturing; }
    const EngineString& GetUploadUrl() const { return m_UploadUrl; }

private:
    void SendReport(const CrashReportRecord& record);
    CrashReportRecord NewRecord(const std::string& message, const std::string& stackTrace) const;

    static void LogMessageCallback(void* uploader, const std::string& message, const std::string& stackTrace,
                                   int logType, bool);
    static void QuitCallback(void* uploader);

    bool m_Capturing = true;
    EngineString m_UploadUrl;
    EngineString m_ProjectId;
    EngineMutex m_Lock;
    std::map<CrashReportKey, CrashReportRecord> m_Pending;
};
} // namespace TessalyEngine::CloudWebService
