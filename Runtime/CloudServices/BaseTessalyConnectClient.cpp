#include "Runtime/CloudServices/BaseTessalyConnectClient.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <set>

#include "Platform/iOS/UserDefaults.h"
#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/AssetBundles/BackgroundWorkers.h"
#include "Runtime/CloudServices/ApplicationIdentity.h"
#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/CloudServiceEvent.h"
#include "Runtime/CloudServices/CloudServiceHandler.h"
#include "Runtime/CloudServices/CloudUserId.h"
#include "Runtime/CloudServices/ConnectEvents.h"
#include "Runtime/CloudServices/PersistentValues.h"
#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Settings/BuildSettings.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
constexpr const char* kConfigFile = "config";
constexpr const char* kValuesFile = "values";
constexpr const char* kValuesPreference = "tessaly.analytics_values";

// The clients alive, main thread only: a client destroyed before its posted answer ran must not get it.
std::set<const void*>& LiveClients()
{
    static std::set<const void*> clients;
    return clients;
}

uint64_t CurrentTimeMilliseconds()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return milliseconds > 0 ? static_cast<uint64_t>(milliseconds) : 0;
}

bool IsDebugBuild()
{
    const BuildSettings* settings = GetBuildSettings();
    return settings != nullptr && settings->isDebugBuild;
}

// Which state a request leads to from the current one; kStateNone for a refused one.
BaseTessalyConnectClient::State ResolveTransition(BaseTessalyConnectClient::State current,
                                                  BaseTessalyConnectClient::State requested, bool serviceEnabled,
                                                  bool configArrived, bool sessionChanged)
{
    using Client = BaseTessalyConnectClient;
    if (current == requested)
        return Client::kStateNone;
    switch (current)
    {
    case Client::kStateNone:
    case Client::kStateStopped:
        return requested == Client::kStateInitialized ? requested : Client::kStateNone;
    case Client::kStateInitialized:
        if (requested == Client::kStatePaused)
            return Client::kStateNone;
        return requested == Client::kStateStarted ? Client::kStateReady : requested;
    case Client::kStateReady:
        if (requested == Client::kStateStarted)
            return serviceEnabled ? Client::kStateStarted : Client::kStatePaused;
        return requested;
    case Client::kStatePaused:
        if (requested == Client::kStateStarted)
            return configArrived && !sessionChanged ? Client::kStateStarted : Client::kStateReady;
        return requested;
    default:
        return requested;
    }
}
} // namespace

const char* GetPlatformName()
{
    return "iPhonePlayer";
}

BaseTessalyConnectClient::BaseTessalyConnectClient(PersistentValues& values, ios::UserDefaults& defaults)
    : m_Registry(RemoteConfigRegistry::Create()), m_Values(&values), m_Defaults(defaults)
{
    LiveClients().insert(this);
}

BaseTessalyConnectClient::~BaseTessalyConnectClient()
{
    LiveClients().erase(this);
    ReleasePendingEvents();
    m_Registry->Release();
}

void BaseTessalyConnectClient::Start(const EngineString& cloudProjectId, const EngineString& localProjectId,
                                     int32_t resetFlags)
{
    m_ApplicationId = cloudProjectId.empty() ? EngineString("local.") + localProjectId : cloudProjectId;
    m_CloudProjectId = cloudProjectId;
    m_LocalProjectId = localProjectId;
    m_ResetFlags = resetFlags;
    RequestState(kStateInitialized);
}

bool BaseTessalyConnectClient::RequestState(State target)
{
    if (m_TransitionInProgress)
        return false;
    m_TransitionInProgress = true;
    const State current = GetState();
    const State resolved = ResolveTransition(current, target, m_ServiceEnabled, m_ConfigArrived, m_SessionChanged);
    switch (resolved)
    {
    case kStateInitialized:
        OnInitialize();
        break;
    case kStateReady:
        OnReady(current);
        break;
    case kStateStarted:
        OnStart();
        break;
    case kStatePaused:
        OnPause();
        break;
    case kStateStopped:
        OnStop();
        break;
    case kStateNone:
        break;
    }
    m_TransitionInProgress = false;
    return resolved != kStateNone;
}

void BaseTessalyConnectClient::Shutdown()
{
    if (GetState() == kStateNone || m_ServiceHandler == nullptr || m_TransitionInProgress)
        return;
    RequestState(kStateStopped);
    m_ConnectConfig.Unregister(*m_Registry);
    m_ServiceHandler->Release();
    m_ServiceHandler = nullptr;
}

void BaseTessalyConnectClient::SetSession(uint64_t sessionId, uint64_t elapsedMilliseconds)
{
    m_SessionChanged = sessionId != m_SessionId;
    m_SessionId = sessionId;
    m_SessionElapsedTime = elapsedMilliseconds;
}

size_t BaseTessalyConnectClient::GetPendingEventCount()
{
    ScopedMutexLock lock(m_PendingLock);
    return m_PendingEvents.size();
}

void BaseTessalyConnectClient::ReleasePendingEvents()
{
    ScopedMutexLock lock(m_PendingLock);
    for (CloudEventRecord* record : m_PendingEvents)
        record->Release();
    m_PendingEvents.clear();
}

bool BaseTessalyConnectClient::QueueEvent(CloudServiceEvent& event, bool deliverNow)
{
    CloudEventRecord* record = CloudEventRecord::Create();
    event.SetTimestamp(CurrentTimeMilliseconds());
    CloudServiceEvent::WriteEnvelope(event, *record, static_cast<uint32_t>(m_ProtocolVersion), m_ServiceName);
    record->flags = event.GetFlags();
    if (m_ServiceHandler != nullptr && (deliverNow || GetState() == kStateStarted))
    {
        const bool queued = m_ServiceHandler->QueueEvent(*record);
        record->Release();
        return queued;
    }
    ScopedMutexLock lock(m_PendingLock);
    m_PendingEvents.push_back(record);
    return true;
}

void BaseTessalyConnectClient::OnInitialize()
{
    SetState(kStateInitialized);
    m_ConfigArrived = false;
    m_CommonHeader.appId = m_ApplicationId;
    m_CommonHeader.userId = GetCloudUserId(GetTessalyConnectSettings(), m_Defaults, m_CloudProjectId);
    m_CommonHeader.sdkVersion = EngineString("t") + GetBuildVersionText();
    m_CommonHeader.platform = GetPlatformName();
    m_CommonHeader.platformId = kRuntimePlatformCode;
    m_CommonHeader.localProjectId = m_LocalProjectId;
    const char* deviceId = GetDeviceUniqueIdentifier();
    m_CommonHeader.deviceId = deviceId != nullptr ? deviceId : "";
    m_ValuesInFile = !GetPersistentDataPath().empty();
    if (m_ServiceHandler == nullptr)
    {
        m_ServiceHandler = CreateServiceHandler();
        if (m_ServiceHandler != nullptr)
            m_ServiceHandler->AddRef();
    }
    m_ConnectConfig.Register(*m_Registry);
    if (m_ServiceHandler == nullptr)
        return;
    m_ServiceHandler->Initialize(m_ApplicationId.c_str(), static_cast<uint32_t>(m_ResetFlags));
    m_ServiceHandler->SetListener(this);
}

void BaseTessalyConnectClient::OnReady(State previous)
{
    SetState(kStateReady);
    if (previous == kStatePaused && !m_ConfigArrived)
        return;
    m_ConfigArrived = false;
    if (m_ServiceHandler == nullptr)
        return;
    if (!m_ConfigRequested.load())
        m_ServiceHandler->ReadFileAsync(kConfigFile);
    else
        RequestRemoteConfig();
}

void BaseTessalyConnectClient::OnStart()
{
    // Reached only from the ready state, which waits for a configuration the handler brought.
    SetState(kStateStarted);
    const bool newSession = m_SessionChanged || m_SessionId != m_CommonHeader.sessionId;
    if (newSession)
    {
        m_ServiceHandler->ResetDispatchRetry();
        m_CommonHeader.sessionId = m_SessionId;
    }
    const bool debugBuild = IsDebugBuild();
    m_CommonHeader.debugDevice = debugBuild;
    const ConnectConfig& config = m_ConnectConfig.config;
    const GroupingConfig& grouping = config.session.grouping;
    m_ServiceHandler->StartSession(m_CommonHeader.ToJsonText(), static_cast<int32_t>(grouping.maxNumInQueue),
                                   static_cast<int32_t>(grouping.maxTimeoutSeconds));

    WWWRestHeaderMap headers;
    if (debugBuild)
        headers[EngineString("debug_device")] = EngineString("true");
    m_DispatchConfig.format =
        m_ProtocolVersion != 0 ? CloudDispatchConfig::kNewlineDelimited : CloudDispatchConfig::kJsonObject;
    m_DispatchConfig.maxRecordsPerRequest = grouping.maxNumInGroup;
    m_DispatchConfig.sessionExpirySeconds = grouping.archivedSessionExpirySeconds;
    m_DispatchConfig.maxContinuousRequests = grouping.maxContinuousRequest;
    m_DispatchConfig.continuousPauseSeconds = grouping.maxContinuousRequestTimeoutSeconds;
    m_DispatchConfig.firstEndpoint = m_EventsUrlOverride.empty() ? config.eventsEndpoint : m_EventsUrlOverride;
    m_DispatchConfig.secondEndpoint =
        m_SecondEventsUrlOverride.empty() ? config.secondEventsEndpoint : m_SecondEventsUrlOverride;
    m_DispatchConfig.retryIntervals = config.session.dispatchRetrySeconds;
    m_ServiceHandler->SetDispatchConfig(m_DispatchConfig, headers);

    const bool installed = m_Values->m_AppInstalled;
    if (newSession)
    {
        Connect::AppStartEvent start;
        QueueEvent(start, true);
        if (!installed)
        {
            Connect::AppInstallEvent install;
            install.m_EngineVersion = GetBuildVersionText();
            install.m_AppVersion = GetApplicationVersion();
            QueueEvent(install, true);
            m_Values->m_AppInstalled = true;
        }
    }
    CheckDeviceInfo(installed);
    SaveValues();
    {
        ScopedMutexLock lock(m_PendingLock);
        for (CloudEventRecord* record : m_PendingEvents)
        {
            m_ServiceHandler->QueueEvent(*record);
            record->Release();
        }
        m_PendingEvents.clear();
    }
    m_SessionChanged = false;
}

void BaseTessalyConnectClient::CheckDeviceInfo(bool installed)
{
    Connect::DeviceInfoEvent device;
    const uint32_t stored = m_Values->m_AppInfoHash;
    DeviceInfoSnapshot& seen = m_DeviceInfoSeen;
    const bool unchanged = seen.osVersion == device.m_OsVersion && seen.appVersion == device.m_AppVersion &&
                           seen.engineVersion == device.m_EngineVersion &&
                           seen.rootedJailbroken == device.m_RootedJailbroken && seen.debugBuild == device.m_DebugBuild;
    seen = {device.m_OsVersion, device.m_AppVersion, device.m_EngineVersion, device.m_RootedJailbroken,
            device.m_DebugBuild};
    uint32_t result = stored;
    if (!unchanged && device.m_DeviceInfoHash != stored)
    {
        device.CompleteDeviceInfo();
        result = device.m_DeviceInfoHash;
    }
    if (result == stored)
        return;

    m_Values->m_AppInfoHash = result;
    const EngineString engineVersion(GetBuildVersionText());
    const EngineString appVersion = GetApplicationVersion();
    bool updateSent = false;
    if (installed)
    {
        Connect::AppUpdateEvent update;
        if (m_Values->m_EngineVersion != engineVersion)
            update.m_EngineVersion = engineVersion;
        if (m_Values->m_AppVersion != appVersion)
            update.m_AppVersion = appVersion;
        if (!update.m_EngineVersion.empty() || !update.m_AppVersion.empty())
        {
            QueueEvent(update, true);
            updateSent = true;
        }
    }
    QueueEvent(device, true);
    if (updateSent || !installed)
    {
        m_Values->m_EngineVersion = engineVersion;
        m_Values->m_AppVersion = appVersion;
    }
}

void BaseTessalyConnectClient::SaveState()
{
    SendAppRunning();
    SaveValues();
}

void BaseTessalyConnectClient::OnPause()
{
    SaveState();
    SetState(kStatePaused);
    if (m_ServiceHandler == nullptr)
        return;
    m_ServiceHandler->Flush();
    m_ServiceHandler->PauseSession(true);
}

void BaseTessalyConnectClient::OnStop()
{
    if (GetState() == kStateStarted)
        SaveState();
    Connect::AppStopEvent stop;
    QueueEvent(stop, true);
    if (m_ServiceHandler != nullptr)
        m_ServiceHandler->Flush();
    SetState(kStateStopped);
    if (m_ServiceHandler == nullptr)
        return;
    m_ServiceHandler->StopSession();
    m_ServiceHandler->StopDispatch();
}

void BaseTessalyConnectClient::SendAppRunning()
{
    const uint32_t seconds = static_cast<uint32_t>(m_SessionElapsedTime / 1000);
    if (seconds == 0)
        return;
    Connect::AppRunningEvent running(seconds, 0, 0, 0);
    running.m_LocalTimeOffset = Connect::LocalTimeOffsetMilliseconds(std::time(nullptr));
    QueueEvent(running, false);
}

void BaseTessalyConnectClient::RequestRemoteConfig()
{
    const ConnectConfig& config = m_ConnectConfig.config;
    if (m_ConfigUrl.empty())
        m_ConfigUrl = config.configEndpoint;
    const EngineString url =
        !m_CloudProjectId.empty() ? m_ConfigUrl + "/" + m_ApplicationId + ".json" : m_ConfigUrl + "/localproject.json";
    char number[24];
    WWWRestHeaderMap headers;
    headers[EngineString("platform")] = EngineString(GetPlatformName());
    headers[EngineString("clouduserid")] = m_CommonHeader.cloudUserId;
    std::snprintf(number, sizeof(number), "%u", kRuntimePlatformCode);
    headers[EngineString("platformid")] = EngineString(number);
    headers[EngineString("deviceid")] = m_CommonHeader.deviceId;
    headers[EngineString("sdk_ver")] = m_CommonHeader.sdkVersion;
    headers[EngineString("localprojectid")] = m_LocalProjectId;
    headers[EngineString("appid")] = m_ApplicationId;
    std::snprintf(number, sizeof(number), "%" PRIu64, m_SessionId);
    headers[EngineString("sessionid")] = EngineString(number);
    if (!m_Values->m_ConfigEtag.empty())
        headers[EngineString("If-None-Match")] = m_Values->m_ConfigEtag;
    m_ServiceHandler->DownloadFile(url.c_str(), kConfigFile, &headers);
}

void BaseTessalyConnectClient::OnFileDownloaded(const EngineString&, const EngineString& etag, bool, int32_t)
{
    if (GetState() == kStateStopped)
        return;
    if (!etag.empty())
        m_Values->m_ConfigEtag = etag;
    m_ServiceHandler->ReadFileAsync(kConfigFile);
}

void BaseTessalyConnectClient::OnFileRead(const EngineString&, const EngineString& content, bool success)
{
    if (GetState() == kStateStopped)
        return;
    if (success)
        m_Registry->Dispatch(content.c_str());
    // Everything after the readers touches the handler's queues and the values the main thread
    // walks: it runs there.
    const bool firstRead = !m_ConfigRequested.exchange(true);
    GetBackgroundWorkers().PostMainThreadCallback(firstRead ? &FirstConfigReadOnMainThread : &ConfigAppliedOnMainThread,
                                                  this);
}

void BaseTessalyConnectClient::FirstConfigReadOnMainThread(void* client)
{
    if (LiveClients().count(client) != 0)
        static_cast<BaseTessalyConnectClient*>(client)->OnConfigReadOnMainThread(true);
}

void BaseTessalyConnectClient::ConfigAppliedOnMainThread(void* client)
{
    if (LiveClients().count(client) != 0)
        static_cast<BaseTessalyConnectClient*>(client)->OnConfigReadOnMainThread(false);
}

void BaseTessalyConnectClient::OnConfigReadOnMainThread(bool firstRead)
{
    if (GetState() == kStateStopped || m_ServiceHandler == nullptr)
        return;
    if (!firstRead)
    {
        OnConfigApplied();
        return;
    }
    LoadValues();
    RequestRemoteConfig();
}

void BaseTessalyConnectClient::OnConfigApplied()
{
    const ConnectConfig& config = m_ConnectConfig.config;
    m_ServiceEnabled = config.enabled;
    if (!m_ServiceEnabled)
        ReleasePendingEvents();
    if (config.protocolVersion >= 0)
        m_ProtocolVersion = config.protocolVersion;
    m_ConfigArrived = true;
    if (GetState() == kStateReady)
        RequestState(kStateStarted);
}

void BaseTessalyConnectClient::LoadValues()
{
    EngineString text;
    if (m_ValuesInFile)
    {
        if (m_ServiceHandler->ReadFile(kValuesFile, text))
            m_Values->FromJsonText(text.c_str());
        return;
    }
    const std::optional<ios::DefaultsValue> stored = m_Defaults.ValueForKey(kValuesPreference);
    if (stored && stored->IsString() && !stored->text.empty())
        m_Values->FromJsonText(stored->text.c_str());
}

void BaseTessalyConnectClient::SaveValues()
{
    if (m_ValuesInFile && m_ServiceHandler == nullptr)
        return;
    const EngineString text = m_Values->ToJsonText();
    if (m_ValuesInFile)
        m_ServiceHandler->WriteFile(kValuesFile, text);
    else
        m_Defaults.SetString(kValuesPreference, text.c_str());
}
} // namespace TessalyEngine::CloudWebService
