#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/CloudServices/CloudDispatchConfig.h"
#include "Runtime/CloudServices/CloudJobScheduler.h"
#include "Runtime/CloudServices/DataDispatcher.h"
#include "Runtime/CloudServices/RestResponse.h"
#include "Runtime/CloudServices/SessionEventStore.h"
#include "Runtime/CloudServices/WWWRestClient.h"
#include "Runtime/Core/Containers/EngineString.h"

class CloudWebServicesManager;

namespace TessalyEngine::CloudWebService
{
class CloudEventRecord;
class ICloudServiceHandlerListener;
class WebFileDownloader;

enum CloudServiceType : int32_t
{
    kCloudServiceUnknown = 0,
    kCloudServiceAnalytics = 1,
    // Initialises like the others but is never updated: its downloads and timers never run.
    kCloudServiceEditor = 2,
    kCloudServiceTypeCount = 3,
};

const char* CloudServiceTypeName(CloudServiceType type);

// One cloud service: its folder on the device, its event store and archive, the dispatcher that sends
// the archive, its configuration downloads and small files. Main thread, but for the jobs of its
// scheduler (the store's, the dispatcher's and ReadFileAsync's). Counted: the manager holds the first
// reference.
class CloudServiceHandler
{
public:
    // Reset flags of Initialize.
    static constexpr uint32_t kResetArchive = 1;
    static constexpr uint32_t kResetServiceFolder = 2;
    static constexpr size_t kReadBufferSize = 2048;

    CloudServiceHandler(CloudWebServicesManager& manager, CloudServiceType type);
    ~CloudServiceHandler();
    CloudServiceHandler(const CloudServiceHandler&) = delete;
    CloudServiceHandler& operator=(const CloudServiceHandler&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // The last release shuts the handler down, takes it out of the manager and destroys it.
    void Release();

    void SetListener(ICloudServiceHandlerListener* listener) { m_Listener = listener; }

    // False when already initialised. The folders are "<data>/Tessaly/<key>/<type name>" and its
    // "ArchivedEvents", below the persistent data folder or, without one, the temporary cache folder.
    bool Initialize(const char* key, uint32_t resetFlags);
    // False when not initialised; jobs already queued still run.
    bool Shutdown();
    // True when the handler should leave the update list.
    bool Update();

    bool StartSession(const EngineString& header, int32_t maximumPerContainer, int32_t timeLimitSeconds);
    bool PauseSession(bool flush);
    bool StopSession();
    bool QueueEvent(CloudEventRecord& record);
    bool SetDispatchConfig(const CloudDispatchConfig& config, const WWWRestHeaderMap& headers);
    bool StopDispatch();
    void ResetDispatchRetry();
    bool Flush();

    // Queued; the first one runs, the next starts when it is reported. headers replace the
    // downloader's request headers when given.
    bool DownloadFile(const char* url, const char* fileName, const WWWRestHeaderMap* headers);
    bool WriteFile(const char* fileName, const void* bytes, size_t length);
    bool WriteFile(const char* fileName, const EngineString& text)
    {
        return WriteFile(fileName, text.data(), text.size());
    }
    // False, with the text unchanged, for a missing or empty file.
    bool ReadFile(const char* fileName, EngineString& text);
    // Reads on the worker and tells the listener there.
    bool ReadFileAsync(const char* fileName);

    CloudServiceType GetType() const { return m_Type; }
    const EngineString& GetTypeName() const { return m_TypeName; }
    const EngineString& GetServiceFolder() const { return m_ServiceFolder; }
    const EngineString& GetArchiveFolder() const { return m_ArchiveFolder; }
    bool IsInitialized() const { return m_Initialized.load(); }
    size_t GetQueuedDownloadCount() const { return m_Downloads.size(); }

private:
    struct ReadJobData;
    static void ReadFileJob(void* data);
    void ProcessDownloads();
    EngineString PathOf(const char* fileName) const;

    CloudWebServicesManager& m_Manager;
    CloudServiceType m_Type;
    EngineString m_Key;
    EngineString m_TypeName;
    EngineString m_ServiceFolder;
    EngineString m_ArchiveFolder;
    CloudDispatchConfig m_DispatchConfig;
    CloudJobScheduler m_Scheduler;
    SessionEventStore m_Store;
    WWWRestClient m_Client;
    DataDispatcher m_Dispatcher{m_Client};
    std::unique_ptr<char[]> m_ReadBuffer;
    std::atomic<bool> m_Initialized{false};
    std::atomic<int32_t> m_RefCount{1};
    std::vector<std::unique_ptr<WebFileDownloader>> m_Downloads;
    ICloudServiceHandlerListener* m_Listener = nullptr;
};
} // namespace TessalyEngine::CloudWebService
