#include "Runtime/CloudServices/TessalyConnectService.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Platform/iOS/SystemClock.h"
#include "Platform/iOS/UserDefaults.h"
#include "Runtime/CloudServices/CloudUserId.h"
#include "Runtime/CloudServices/HardwareStats.h"
#include "Runtime/CloudServices/HardwareStatsReport.h"
#include "Runtime/CloudServices/HardwareStatsSources.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/WebRequest/WWW.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
constexpr const char* kSessionIdKey = "tessaly.player_sessionid";
constexpr const char* kElapsedTimeKey = "tessaly.player_session_elapsed_time";
constexpr const char* kBackgroundTimeKey = "tessaly.player_session_background_time";

// The first scene's load at player start, and the load that starts play mode.
constexpr int kFirstSceneLoadMode = 2;
constexpr int kPlayModeSceneLoadMode = 4;
} // namespace

PlayerSessionClock PlayerSessionClock::System()
{
    return PlayerSessionClock{&ios::SystemClock::DateMilliseconds, &ios::SystemClock::UptimeNanoseconds};
}

uint64_t NewPlayerSessionId(uint32_t t)
{
    const uint32_t w = t * 0x6AB51B9Du + 0x714ACB3Fu;
    const uint32_t u = t ^ (t << 11);
    const uint32_t r = w ^ u ^ (u >> 8) ^ (w >> 19);
    return (static_cast<uint64_t>(r & 0x7FFFFFFFu) << 32) | r;
}

TessalyConnectService::TessalyConnectService(ios::UserDefaults& defaults, PlayerSessionClock clock)
    : m_Defaults(defaults), m_Clock(clock), m_HardwareStatsServiceUrl(kDefaultHardwareStatsServiceUrl)
{
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    callbacks.integratedScene.Register(nullptr, &OnSceneLoaded, this);
    callbacks.applicationPauseChanged.Register(nullptr, &OnPauseChanged, this);
    callbacks.playerQuitting.Register(nullptr, &OnPlayerQuitting, this);
    m_CallbacksRegistered = true;
}

TessalyConnectService::~TessalyConnectService()
{
    if (m_HardwareStatsUpdate != nullptr)
        ReleaseWWW(m_HardwareStatsUpdate);
    if (!m_CallbacksRegistered)
        return;
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    callbacks.integratedScene.Unregister(&OnSceneLoaded, this);
    callbacks.applicationPauseChanged.Unregister(&OnPauseChanged, this);
    callbacks.playerQuitting.Unregister(&OnPlayerQuitting, this);
    m_CallbacksRegistered = false;
}

void TessalyConnectService::OnSceneLoaded(void* service, int32_t, LoadSceneOperationData*, int loadMode)
{
    if (loadMode == kFirstSceneLoadMode || loadMode == kPlayModeSceneLoadMode)
        static_cast<TessalyConnectService*>(service)->SetSessionState(kSessionStarted);
}

void TessalyConnectService::OnPauseChanged(void* service, bool paused)
{
    static_cast<TessalyConnectService*>(service)->SetSessionState(paused ? kSessionPaused : kSessionResumed);
}

void TessalyConnectService::OnPlayerQuitting(void* service)
{
    static_cast<TessalyConnectService*>(service)->SetSessionState(kSessionStopped);
}

uint64_t TessalyConnectService::ReadPreference(const char* key) const
{
    const std::optional<ios::DefaultsValue> value = m_Defaults.ValueForKey(key);
    if (!value || !value->IsString())
        return 0;
    return std::strtoull(value->text.c_str(), nullptr, 10);
}

void TessalyConnectService::WritePreference(const char* key, uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%" PRIu64, value);
    m_Defaults.SetString(key, text);
}

void TessalyConnectService::SetSessionState(SessionState state)
{
    if (state == m_SessionState || (m_SessionState == kSessionStopped && state != kSessionStarted))
        return;
    const uint64_t now = m_Clock.wallMilliseconds();
    m_SessionState = state;

    if (state == kSessionStarted || state == kSessionResumed)
    {
        if (state == kSessionStarted)
        {
            m_SessionId = ReadPreference(kSessionIdKey);
            m_ElapsedTime = static_cast<int64_t>(ReadPreference(kElapsedTimeKey));
            m_BackgroundTime = ReadPreference(kBackgroundTimeKey);
        }
        m_StartTime = now;
        // Signed: a clock set back since the pause must not read as a long absence.
        const int64_t away = static_cast<int64_t>(now - m_BackgroundTime);
        if (m_SessionId == 0 || away > kSessionResumeTimeoutMilliseconds || m_ElapsedTime == 0)
        {
            m_ElapsedTime = 0;
            m_SessionId = NewPlayerSessionId(static_cast<uint32_t>(m_Clock.bootNanoseconds()));
            WritePreference(kSessionIdKey, m_SessionId);
            WritePreference(kElapsedTimeKey, 0);
        }
    }
    else
    {
        m_ElapsedTime += static_cast<int64_t>(now - m_StartTime);
        m_BackgroundTime = now;
        WritePreference(kElapsedTimeKey, static_cast<uint64_t>(m_ElapsedTime));
        WritePreference(kBackgroundTimeKey, m_BackgroundTime);
    }

    if (state == kSessionResumed)
        CheckHardwareStatsUpdate();

    const PlayerSessionValues values{m_SessionState, m_SessionId, m_ElapsedTime};
    EngineCallbacks::Get().playerSessionChanged.Invoke(values);
}

void TessalyConnectService::CheckHardwareStatsUpdate()
{
    if (!IsHardwareStatsAllowed(TessalyConnectClient::IsInteractiveSession()))
        return;
    const uint64_t nowSeconds = m_Clock.wallMilliseconds() / 1000;
    if (static_cast<int64_t>(nowSeconds - m_BackgroundTime / 1000) < 1801)
        return;
    m_BackgroundTime = 0;
    SendHardwareStatsUpdate();
}

void TessalyConnectService::SendHardwareStatsUpdate()
{
    TessalyConnectSettings* settings = GetTessalyConnectSettings();
    // What arrives is kept for the next update.
    if (settings != nullptr && settings->GetAdsSettings().m_Enabled)
        GetAdvertisingIdProvider().Request(this);

    HardwareStatsValues values = CollectHardwareStatsValues();
    if (settings != nullptr)
        values.cloudUserId = GetCloudUserId(settings, m_Defaults, values.cloudProjectId);
    const EngineString body =
        HardwareStatsUpdateBody(values, m_AdvertisingId, m_AdvertisingTracking, GetPlayerSettings() != nullptr);
    if (m_HardwareStatsUpdate != nullptr)
        ReleaseWWW(m_HardwareStatsUpdate);
    m_HardwareStatsUpdate = PostHardwareStatsForm(m_HardwareStatsServiceUrl, "/HWStatsUpdate.cgi", body);
}

void TessalyConnectService::OnAdvertisingId(const std::string& identifier, bool trackingEnabled, const std::string&)
{
    m_AdvertisingId = EngineString(identifier.c_str());
    m_AdvertisingTracking = trackingEnabled;
}
} // namespace TessalyEngine::CloudWebService
