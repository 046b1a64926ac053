#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/CloudServices/SessionContainer.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"

namespace TessalyEngine::CloudWebService
{
class CloudEventRecord;
class ICloudJobScheduler;
class IDataProducerListener;

// Gathers queued event records into sessions of at most four open containers, archives closed
// sessions (and, on request, open ones) and offers closed ones to the listener. The main thread
// queues records and runs the timer; the scheduler's worker adds records and does every file
// operation, one job at a time.
class SessionEventStore
{
public:
    enum State : uint32_t
    {
        kNotInitialized = 0,
        kRunning = 1,
        kPaused = 2,
        kStopped = 3,
    };
    static constexpr uint32_t kContainerCount = 4;
    static constexpr uint32_t kNoContainer = kContainerCount;
    using TimeSource = uint32_t (*)();

    SessionEventStore() = default;
    SessionEventStore(const SessionEventStore&) = delete;
    SessionEventStore& operator=(const SessionEventStore&) = delete;

    bool Init(const char* archiveFolder, ICloudJobScheduler* scheduler);
    // Also resumes a paused store, taking the new values.
    bool Start(const EngineString& header, int32_t maximumPerContainer, int32_t timeLimitSeconds);
    bool Pause(bool flush);
    // The records already queued still land; the session still open is closed after them.
    bool Stop();
    void Shutdown() { m_State.store(kNotInitialized); }
    bool QueueEvent(CloudEventRecord& record);
    bool Flush();
    // Closes an armed session once it has been open for the time limit. Main thread, every frame.
    void Tick();

    void SetListener(IDataProducerListener* listener) { m_Listener = listener; }
    // Seconds since 1970 for session ids and the timer; a test clock replaces the system's.
    void SetTimeSource(TimeSource source) { m_TimeSource = source; }
    uint32_t NowSeconds() const { return m_TimeSource(); }

    State GetState() const { return static_cast<State>(m_State.load()); }
    SessionContainer& GetContainer(uint32_t index) { return m_Containers[index]; }
    // kNoContainer when none is open.
    uint32_t GetCurrentIndex() const { return m_Current.load(); }
    // Records that found every container in use; the dispatcher reports and clears the count.
    uint32_t TakeDroppedCount() { return m_Dropped.exchange(0); }

private:
    static void AddEventJob(void* record);
    static void FlushCurrentJob(void* store);
    static void TimedCloseJob(void* container);

    void AddEvent(CloudEventRecord& record);
    SessionContainer* TakeContainer();
    void CloseContainer(SessionContainer& container);
    void FlushCurrent();
    bool IsActive() const
    {
        const uint32_t state = m_State.load();
        return state == kRunning || state == kPaused;
    }
    static EngineString GroupKeyOf(const CloudEventRecord& record);

    std::atomic<uint32_t> m_State{kNotInitialized};
    std::atomic<int32_t> m_MaximumPerContainer{0};
    std::atomic<int32_t> m_TimeLimit{0};
    EngineString m_Header;
    EngineMutex m_HeaderMutex;
    ICloudJobScheduler* m_Scheduler = nullptr;
    IDataProducerListener* m_Listener = nullptr;
    SessionContainer m_Containers[kContainerCount];
    std::atomic<uint32_t> m_Current{kNoContainer};
    std::atomic<int32_t> m_PendingAdds{0};
    std::atomic<uint32_t> m_TimerActive{0};
    // Index in the low 16 bits, creation time in the upper 32.
    std::atomic<uint64_t> m_ArmedToken{0};
    uint64_t m_SeenToken = 0;
    int32_t m_SeenTime = 0;
    std::atomic<uint32_t> m_Dropped{0};
    TimeSource m_TimeSource = CloudSystemTimeSeconds;
};
} // namespace TessalyEngine::CloudWebService
