#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/CloudServices/CloudDispatchConfig.h"
#include "Runtime/CloudServices/CommonHeader.h"
#include "Runtime/CloudServices/ConnectConfig.h"
#include "Runtime/CloudServices/ICloudServiceHandlerListener.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"

namespace ios
{
class UserDefaults;
}

namespace TessalyEngine::CloudWebService
{
class CloudEventRecord;
class CloudServiceEvent;
class CloudServiceHandler;
class PersistentValues;
class RemoteConfigRegistry;

// "iPhonePlayer".
const char* GetPlatformName();

// The connect client's run: its service handler, the remote configuration, the event sessions and
// the connect events, driven through a fixed set of states. Main thread, but for OnFileRead, which the
// handler's worker calls.
class BaseTessalyConnectClient : protected ICloudServiceHandlerListener
{
public:
    enum State : int32_t
    {
        kStateNone = 0,
        kStateInitialized = 1,
        // Waiting for the configuration.
        kStateReady = 2,
        kStateStarted = 3,
        kStatePaused = 4,
        kStateStopped = 5,
    };

    static constexpr uint32_t kRuntimePlatformCode = 8;

    BaseTessalyConnectClient(PersistentValues& values, ios::UserDefaults& defaults);
    ~BaseTessalyConnectClient() override;
    BaseTessalyConnectClient(const BaseTessalyConnectClient&) = delete;
    BaseTessalyConnectClient& operator=(const BaseTessalyConnectClient&) = delete;

    // The application id is the cloud project id, or "local." and the local project id without one.
    void Start(const EngineString& cloudProjectId, const EngineString& localProjectId, int32_t resetFlags);
    // Refused while another transition runs, and wherever the state table says so.
    bool RequestState(State target);
    // Stops the session and lets the handler go, unless nothing runs.
    void Shutdown();

    // Stamps the event and writes its envelope; the record goes to the handler when one exists and the
    // client is started (or it is to be delivered now), and waits in the pending list otherwise. The
    // caller keeps its event.
    bool QueueEvent(CloudServiceEvent& event, bool deliverNow);

    // The session as the engine last told it.
    void SetSession(uint64_t sessionId, uint64_t elapsedMilliseconds);
    uint64_t GetSessionId() const { return m_SessionId; }

    // Test mode's addresses; empty keeps the configuration's.
    void SetConfigUrl(const EngineString& url) { m_ConfigUrl = url; }
    void SetEventsUrlOverride(const EngineString& url) { m_EventsUrlOverride = url; }

    State GetState() const { return static_cast<State>(m_State.load()); }
    RemoteConfigRegistry& GetRemoteConfigRegistry() { return *m_Registry; }
    const CommonHeader& GetCommonHeader() const { return m_CommonHeader; }
    const ConnectConfig& GetConnectConfig() const { return m_ConnectConfig.config; }
    const EngineString& GetApplicationId() const { return m_ApplicationId; }
    PersistentValues& GetPersistentValues() { return *m_Values; }
    size_t GetPendingEventCount();
    CloudServiceHandler* GetServiceHandler() const { return m_ServiceHandler; }

protected:
    void OnFileDownloaded(const EngineString& fileName, const EngineString& etag, bool changed,
                          int32_t responseCode) override;
    void OnFileRead(const EngineString& fileName, const EngineString& content, bool success) override;

    virtual CloudServiceHandler* CreateServiceHandler() = 0;
    virtual void OnInitialize();
    virtual void OnReady(State previous);
    virtual void OnStart();
    virtual void SaveState();
    virtual void OnPause();
    virtual void OnStop();
    virtual void SendAppRunning();

    void SetState(State state) { m_State.store(state); }
    void SetServiceName(const char* name) { m_ServiceName = name; }

    // Main thread: takes the read configuration's consequences.
    static void FirstConfigReadOnMainThread(void* client);
    static void ConfigAppliedOnMainThread(void* client);
    void OnConfigReadOnMainThread(bool firstRead);
    void OnConfigApplied();
    void RequestRemoteConfig();
    void LoadValues();
    void SaveValues();
    void CheckDeviceInfo(bool installed);
    void ReleasePendingEvents();

    std::atomic<int32_t> m_State{kStateNone};
    int32_t m_ProtocolVersion = 0;
    const char* m_ServiceName = "";
    EngineString m_ApplicationId;
    EngineString m_CloudProjectId;
    EngineString m_LocalProjectId;
    uint64_t m_SessionId = 0;
    uint64_t m_SessionElapsedTime = 0;
    bool m_SessionChanged = false;
    bool m_ValuesInFile = false;
    bool m_ConfigArrived = false;
    std::atomic<bool> m_ConfigRequested{false};
    bool m_ServiceEnabled = true;
    bool m_TransitionInProgress = false;
    EngineString m_ConfigUrl;
    EngineString m_EventsUrlOverride;
    EngineString m_SecondEventsUrlOverride;
    CloudDispatchConfig m_DispatchConfig;
    CloudServiceHandler* m_ServiceHandler = nullptr;
    EngineMutex m_PendingLock;
    int32_t m_ResetFlags = 0;
    CommonHeader m_CommonHeader;
    RemoteConfigRegistry* m_Registry;
    ConnectConfigBinding m_ConnectConfig;
    PersistentValues* m_Values;
    ios::UserDefaults& m_Defaults;
    std::vector<CloudEventRecord*> m_PendingEvents;
    // The device values the last check saw; a change, or a hash unlike the stored one, sends the device.
    struct DeviceInfoSnapshot
    {
        EngineString osVersion;
        EngineString appVersion;
        EngineString engineVersion;
        bool rootedJailbroken = false;
        bool debugBuild = false;
    };
    DeviceInfoSnapshot m_DeviceInfoSeen;
};
} // namespace TessalyEngine::CloudWebService
