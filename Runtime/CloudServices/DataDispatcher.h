#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <set>

#include "Runtime/CloudServices/IDataProducerListener.h"
#include "Runtime/CloudServices/RestDownloader.h"
#include "Runtime/CloudServices/SessionContainer.h"
#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
struct CloudDispatchConfig;
class ICloudJobScheduler;
class IRestClient;
class SessionEventStore;

// Delivers a handler's sessions to the analytics service: takes closed sessions from the store or
// from the archive, posts their records in blocks through the client, removes what was delivered,
// retries with back-off, drops expired sessions, paces long runs and deletes delivered folders.
// One request is in flight at a time. The scheduler's worker finds, takes and sends; the main
// thread polls the client (Tick) and hears the end of each request.
class DataDispatcher : public IDataProducerListener, public IRestDownloaderListener
{
public:
    enum State : uint32_t
    {
        kNotInitialized = 0,
        kRunning = 1,
        kStopped = 3,
    };
    using TimeSource = uint32_t (*)();

    explicit DataDispatcher(IRestClient& client);
    ~DataDispatcher() override = default;
    DataDispatcher(const DataDispatcher&) = delete;
    DataDispatcher& operator=(const DataDispatcher&) = delete;

    bool Init(const char* archiveFolder, char* buffer, size_t bufferSize, ICloudJobScheduler* scheduler);
    bool Start(const CloudDispatchConfig* config);
    bool Stop();
    bool Shutdown();
    void Kick();
    void ResetRetry();
    void Tick();

    void OnSessionOpened(SessionContainer& container) override;
    void OnSessionClosed(SessionContainer& container) override;
    void OnDownloadDone(RestDownloader& downloader) override;

    // Records the store dropped for want of a container are reported with the next block.
    void SetEventStore(SessionEventStore* store) { m_Store = store; }
    void SetTimeSource(TimeSource source) { m_TimeSource = source; }
    State GetState() const { return static_cast<State>(m_State.load()); }
    bool IsIdle() const { return m_Idle.load(); }
    // Seconds until the pending retry; 0 when none is pending.
    uint32_t GetPendingWait() const { return m_Wait.load(); }

private:
    static void DispatchLoopJob(void* dispatcher);
    static void BlockDeliveredJob(void* dispatcher);
    static void RetryJob(void* dispatcher);

    void RunDispatchLoop();
    SessionContainer* FindNextArchivedSession();
    void DeleteSession(SessionContainer& container, const EngineString& name);
    bool TakeContainer(SessionContainer& container);
    size_t SendNextBlock();
    void SetBlockHeaders();
    void SendBlock();
    void OnBlockDelivered();
    bool FinishContainer(bool marking);
    void SendDeleteFailedReport();
    void RetryBlock();
    void ReleaseCurrent();
    bool IsExpired(uint32_t creationTime, uint32_t now) const;
    uint32_t RetryInterval(size_t index) const;
    uint32_t Now() const { return m_TimeSource(); }
    bool IsRunning() const { return m_State.load() == kRunning; }

    std::atomic<uint32_t> m_State{kNotInitialized};
    const CloudDispatchConfig* m_Config = nullptr;
    EngineString m_ArchiveFolder;
    ICloudJobScheduler* m_Scheduler = nullptr;
    SessionEventStore* m_Store = nullptr;
    EngineString m_OpenSessionName;
    std::atomic<bool> m_Idle{true};
    SessionContainer::ReadBuffer m_ReadBuffer{nullptr, 0};
    uint64_t m_RecordsInRequest = 0;
    uint64_t m_DataRetryCount = 0;
    size_t m_RetryIndex = 0;
    std::atomic<uint32_t> m_LastFailureTime{0};
    std::atomic<uint32_t> m_Wait{0};
    uint32_t m_ContinuousRequests = 0;
    uint32_t m_ExpiredDropped = 0;
    IRestClient& m_Client;
    RestDownloader m_Downloader;
    EngineString m_RequestBody;
    std::atomic<SessionContainer*> m_Current{nullptr};
    SessionContainer m_Reading;
    std::set<EngineString> m_DeleteFailed;
    TimeSource m_TimeSource = CloudSystemTimeSeconds;
};
} // namespace TessalyEngine::CloudWebService
