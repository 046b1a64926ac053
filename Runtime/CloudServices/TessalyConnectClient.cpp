#include "Runtime/CloudServices/TessalyConnectClient.h"

#include <cstdio>

#include "Platform/iOS/UserDefaults.h"
#include "Runtime/CloudServices/CloudUserId.h"
#include "Runtime/CloudServices/CloudWebServicesManager.h"
#include "Runtime/CloudServices/ConnectEvents.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
TessalyConnectClient::InteractiveSessionQuery s_InteractiveSession = nullptr;
TessalyConnectClient* s_Instance = nullptr;
} // namespace

TessalyConnectClient::InteractiveSessionQuery
TessalyConnectClient::SetInteractiveSessionQuery(InteractiveSessionQuery query)
{
    const InteractiveSessionQuery previous = s_InteractiveSession;
    s_InteractiveSession = query;
    return previous;
}

bool TessalyConnectClient::IsInteractiveSession()
{
    return s_InteractiveSession != nullptr && s_InteractiveSession();
}

TessalyConnectClient::TessalyConnectClient(ios::UserDefaults& defaults)
    : BaseTessalyConnectClient(m_PersistentValues, defaults)
{
    SetServiceName("analytics");
    m_CallbacksRegistered = true;
    EngineCallbacks::Get().playerSessionChanged.Register(nullptr, &OnSessionChanged, this);
    m_RemoteSettings.Register(m_Registry);
}

TessalyConnectClient::~TessalyConnectClient()
{
    if (m_CallbacksRegistered)
    {
        m_CallbacksRegistered = false;
        EngineCallbacks::Get().playerSessionChanged.Unregister(&OnSessionChanged, this);
        m_RemoteSettings.Unregister(m_Registry);
    }
    Shutdown();
}

void TessalyConnectClient::OnSessionChanged(void* client, const PlayerSessionValues& values)
{
    static_cast<TessalyConnectClient*>(client)->OnPlayerSessionStateChanged(values);
}

void TessalyConnectClient::OnPlayerSessionStateChanged(const PlayerSessionValues& values)
{
    SetSession(values.sessionId, static_cast<uint64_t>(values.elapsedTime));
    switch (values.state)
    {
    case TessalyConnectService::kSessionPaused:
        RequestState(kStatePaused);
        return;
    case TessalyConnectService::kSessionStopped:
        Shutdown();
        return;
    default:
        break;
    }
    const State state = GetState();
    if ((state == kStateNone || state == kStateStopped) && !InitializeFromSettings())
        return;
    // The table tells a resume within the session from a new one; only a new one asks for the
    // advertising identifier.
    const bool sameSession = values.state == TessalyConnectService::kSessionResumed && !m_SessionChanged;
    if (RequestState(kStateStarted) && !sameSession)
        RequestAdvertisingIdentifier();
}

bool TessalyConnectClient::InitializeFromSettings()
{
    TessalyConnectSettings* settings = GetTessalyConnectSettings();
    if (settings == nullptr)
        return false;
    if (settings->m_TestMode)
    {
        if (!settings->m_TestConfigUrl.empty())
            SetConfigUrl(settings->m_TestConfigUrl);
        if (!settings->m_TestEventUrl.empty())
            SetEventsUrlOverride(settings->m_TestEventUrl);
    }
    else if (s_InteractiveSession == nullptr || !s_InteractiveSession())
    {
        return false;
    }
    EngineString cloudProjectId;
    uint8_t guid[16] = {};
    if (const PlayerSettings* player = GetPlayerSettings())
    {
        cloudProjectId = player->cloudProjectId;
        for (int word = 0; word < 4; word++)
        {
            for (int byte = 0; byte < 4; byte++)
                guid[word * 4 + byte] = static_cast<uint8_t>(player->productGUID.data[word] >> (8 * byte));
        }
    }
    Start(cloudProjectId, GuidToString(guid), 0);
    return true;
}

void TessalyConnectClient::RequestAdvertisingIdentifier()
{
    TessalyConnectSettings* settings = GetTessalyConnectSettings();
    const bool adsEnabled = settings != nullptr && settings->GetAdsSettings().m_Enabled;
    if (adsEnabled && s_InteractiveSession != nullptr && s_InteractiveSession())
        GetAdvertisingIdProvider().Request(this);
}

void TessalyConnectClient::OnAdvertisingId(const std::string& identifier, bool trackingEnabled,
                                           const std::string& errorText)
{
    if (!errorText.empty() || identifier.empty())
        return;
    Connect::DeviceInfoEvent event(EngineString(identifier.c_str()), trackingEnabled);
    QueueEvent(event, false);
}

CloudServiceHandler* TessalyConnectClient::CreateServiceHandler()
{
    CloudWebServicesManager* manager = CloudWebServicesManager::Get();
    return manager != nullptr ? manager->GetOrCreateHandler(kCloudServiceAnalytics) : nullptr;
}

TessalyConnectClient& ConnectClientInstance()
{
    if (s_Instance == nullptr)
        s_Instance = new TessalyConnectClient(ios::UserDefaults::Standard());
    return *s_Instance;
}

void DestroyConnectClientInstance()
{
    delete s_Instance;
    s_Instance = nullptr;
}
} // namespace TessalyEngine::CloudWebService
